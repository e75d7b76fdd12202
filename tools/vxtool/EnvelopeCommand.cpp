// "vxtool envelope encode [--reply] [--settings FILE] FILE" and "vxtool envelope decode
// [--settings FILE] FILE": protocol bodies for people debugging the game server. Both read
// the check constants from the same settings the game reads.
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "Engine/base/BoundedJson.h"
#include "Engine/base/FileRead.h"
#include "Engine/base/Log.h"
#include "Engine/platform/Settings.h"
#include "Service/GzipCodec.h"
#include "Service/ServiceEnvelope.h"
#include "VxTool.h"

namespace vxtool {

namespace {

// The tool may write and read bodies larger than the game's work buffer, to build and
// inspect oversized replies; decode says when a body would not fit the game's buffer.
constexpr size_t kToolLimit = 64u << 20;

// What the arguments of either command come to. An empty file name means none was given, and
// ParseArgs counts on that to report wrong use.
struct Invocation {
  bool reply = false;
  std::string settingsFile;
  std::string file;
};

// False (with the usage printed) on wrong use.
bool ParseArgs(const Args& args, bool allowReply, const char* usage, Invocation& out) {
  // A "--settings" with nothing after it, a second file name and "--reply" given to decode all end
  // in the last branch.
  for (size_t i = 0; i < args.size(); ++i) {
    if (allowReply && args[i] == "--reply") {
      out.reply = true;
    } else if (args[i] == "--settings" && i + 1 < args.size()) {
      out.settingsFile = args[++i];
    } else if (out.file.empty() && !args[i].empty() && args[i][0] != '-') {
      out.file = args[i];
    } else {
      // Forgetting a file name already taken lets the one emptiness test below cover both a bad
      // argument and a missing file.
      out.file.clear();
      break;
    }
  }
  if (out.file.empty()) std::fprintf(stderr, "usage: vxtool envelope %s\n", usage);
  return !out.file.empty();
}

// Loads into the process-wide settings object and then takes the constants from it, so the order
// is fixed. The two messages tell an unreadable settings file from one whose check-value entries
// cannot be used.
bool LoadConstants(const std::string& settingsFile, CheckConstants& constants) {
  vx::Settings& settings = vx::Settings::Get();
  if (!settings.LoadStandard(settingsFile)) {
    std::fprintf(stderr, "vxtool envelope: cannot read settings \"%s\"\n", settingsFile.c_str());
    return false;
  }
  if (!CheckConstants::FromSettings(settings, constants)) {
    std::fprintf(stderr, "vxtool envelope: the check-value settings are missing or invalid\n");
    return false;
  }
  return true;
}

// Looks the member up before testing its type, because rapidjson's operator[] must not be used for
// a missing key. IsInt holds for whole numbers in the signed 32-bit range, so 3000000000 or 1.0 is
// turned down. The value passed in must already be known to be an object.
bool IsInt(const rapidjson::Value& object, const char* key) {
  const auto member = object.FindMember(key);
  return member != object.MemberEnd() && member->value.IsInt();
}

}  // namespace

// Rebuilds the JSON object from the input file with its own PlayerID and CheckValue, compresses it
// and writes the raw bytes to standard output. Messages go to standard error so that they cannot
// mix with the body. Returns 2 for wrong use and 1 when the input or the output fails.
int EnvelopeEncodeCommand(const Args& args) {
  Invocation call;
  if (!ParseArgs(args, true, "encode [--reply] [--settings FILE] FILE", call)) return 2;
  vx::LogSink::Get().SetConsole(false);
  CheckConstants constants;
  if (!LoadConstants(call.settingsFile, constants)) return 1;
  std::string text;
  if (!vx::ReadWholeFile(call.file, text)) {
    std::fprintf(stderr, "vxtool envelope encode: cannot read \"%s\"\n", call.file.c_str());
    return 1;
  }
  rapidjson::Document input;
  const bool parsed = !vx::BoundedJson::Parse(input, text).IsError();
  // IsObject comes first since the member lookups after it are valid on an object only.
  if (!parsed || !input.IsObject() || !IsInt(input, "SID") || !IsInt(input, "UID") ||
      !input.HasMember("Parameter")) {
    std::fprintf(stderr,
                 "vxtool envelope encode: \"%s\" must be a JSON object with integer \"SID\" and "
                 "\"UID\" and a \"Parameter\"\n",
                 call.file.c_str());
    return 1;
  }
  const int sid = input["SID"].GetInt();
  const int uid = input["UID"].GetInt();
  // A parameter given as an object or array is carried as its compact text, as the game does.
  std::string parameter;
  if (input["Parameter"].IsString()) {
    // The length is passed along so that a parameter holding an escaped NUL character is not cut
    // short there.
    parameter.assign(input["Parameter"].GetString(), input["Parameter"].GetStringLength());
  } else {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    input["Parameter"].Accept(writer);
    // The writer escapes control characters, so this text has no NUL inside and can be taken as a
    // C string. A parameter {"a": 1} becomes the seven characters {"a":1}, which are written below
    // as a JSON string.
    parameter = buffer.GetString();
  }

  rapidjson::StringBuffer out;
  rapidjson::Writer<rapidjson::StringBuffer> writer(out);
  writer.StartObject();
  writer.Key("SID");
  writer.Int(sid);
  writer.Key("UID");
  writer.Int(uid);
  // For a reply, Result goes here, ahead of PlayerID. Without --reply it is not special, and the
  // loop below copies it with the other members.
  if (call.reply && input.HasMember("Result")) {
    writer.Key("Result");
    input["Result"].Accept(writer);
  }
  writer.Key("PlayerID");
  writer.Int(0);
  writer.Key("CheckValue");
  // The direction of the message is carried by the order of the two ids. With SID 7 and UID 42 a
  // request is checked over (7, 42) and a reply over (42, 7); decode tries both orders to tell
  // them apart.
  writer.Int(call.reply ? ServiceEnvelope::CheckValue(uid, sid, constants)
                        : ServiceEnvelope::CheckValue(sid, uid, constants));
  writer.Key("Parameter");
  writer.String(parameter.c_str(), static_cast<rapidjson::SizeType>(parameter.size()));
  // Copies the remaining members in input order. The names skipped were written above, so copying
  // them too would put the same key into the object twice, and a PlayerID or CheckValue from the
  // input would compete with the one set here.
  for (const auto& member : std::as_const(input).GetObject()) {
    const std::string key(member.name.GetString(), member.name.GetStringLength());
    if (key == "SID" || key == "UID" || key == "PlayerID" || key == "CheckValue" || key == "Parameter" ||
        (call.reply && key == "Result")) {
      continue;
    }
    writer.Key(member.name.GetString(), member.name.GetStringLength());
    member.value.Accept(writer);
  }
  writer.EndObject();

  // Text that does not compress comes out slightly larger than it went in, so there is room for
  // half as much again and 1024 bytes more: 1000 bytes of JSON get a buffer of 2524. Compress
  // reports the used part in size.
  std::vector<unsigned char> body(out.GetSize() + out.GetSize() / 2 + 1024);
  size_t size = 0;
  GzipCodec codec;
  if (!codec.Compress(out.GetString(), out.GetSize(), body.data(), body.size(), size)) {
    std::fprintf(stderr, "vxtool envelope encode: compression failed\n");
    return 1;
  }
  // This is a remark and not an error: the oversized body is still written. A reply is not
  // measured here.
  if (!call.reply && size > ServiceEnvelope::kWorkBufferSize) {
    std::fprintf(stderr, "vxtool envelope encode: note: %zu bytes; the game cannot send a body over %zu\n",
                 size, ServiceEnvelope::kWorkBufferSize);
  }
  if (isatty(STDOUT_FILENO)) {
    std::fprintf(stderr, "vxtool envelope encode: not writing a gzip body to a terminal; redirect it\n");
    return 2;
  }
  // The flush is part of the test because standard output is buffered, and a full disk may show up
  // only when the buffer is written out.
  return std::fwrite(body.data(), 1, size, stdout) == size && std::fflush(stdout) == 0 ? 0 : 1;
}

// Prints the unpacked text to standard output and the verdict on its check value to standard
// error. Returns 0 only when the value fits a request or a reply, so a script can rely on the exit
// code.
int EnvelopeDecodeCommand(const Args& args) {
  Invocation call;
  if (!ParseArgs(args, false, "decode [--settings FILE] FILE", call)) return 2;
  vx::LogSink::Get().SetConsole(false);
  CheckConstants constants;
  if (!LoadConstants(call.settingsFile, constants)) return 1;
  std::string body;
  if (!vx::ReadWholeFile(call.file, body)) {
    std::fprintf(stderr, "vxtool envelope decode: cannot read \"%s\"\n", call.file.c_str());
    return 1;
  }
  const auto* bytes = reinterpret_cast<const unsigned char*>(body.data());
  GzipCodec codec;
  // The first try uses a buffer of the game's size; the larger one is made only if that fails.
  std::vector<unsigned char> text(ServiceEnvelope::kWorkBufferSize);
  size_t length = 0;
  if (!codec.Decompress(bytes, body.size(), text.data(), text.size(), length)) {
    // Too long for the game's buffer, or no gzip at all: measured before a buffer is made for it.
    size_t needed = 0;
    if (!codec.InflatedLength(bytes, body.size(), kToolLimit, needed)) {
      std::fprintf(stderr, "vxtool envelope decode: not one complete gzip stream\n");
      return 1;
    }
    // The buffer is sized from the measured length, which kToolLimit bounds at 64 MiB, so a small
    // file cannot ask for unlimited memory.
    text.assign(needed + 1, 0);
    if (!codec.Decompress(bytes, body.size(), text.data(), text.size(), length)) return 1;
    std::fprintf(stderr, "vxtool envelope decode: note: %zu bytes of text; the game reads at most %zu\n",
                 length, ServiceEnvelope::kMaxReplyText);
  }
  const char* json = reinterpret_cast<const char*>(text.data());
  // Written before it is parsed, so that a body that is not valid JSON can still be looked at. The
  // text is counted by length and not ended by a NUL.
  std::fwrite(json, 1, length, stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);  // the text before what is said of it, where both go to one place

  rapidjson::Document document;
  const rapidjson::ParseResult parsed = vx::BoundedJson::Parse(document, json, length);
  if (parsed.IsError()) {
    std::fprintf(stderr, "vxtool envelope decode: not JSON: %s at %zu\n",
                 vx::BoundedJson::Describe(parsed).c_str(), parsed.Offset());
    return 1;
  }
  if (!document.IsObject() || !IsInt(document, "SID") || !IsInt(document, "UID") ||
      !IsInt(document, "CheckValue")) {
    std::fprintf(stderr, "vxtool envelope decode: no integer \"SID\", \"UID\" and \"CheckValue\"\n");
    return 1;
  }
  const int sid = document["SID"].GetInt();
  const int uid = document["UID"].GetInt();
  const int check = document["CheckValue"].GetInt();
  // Both orders are tried on their own, since both can match: with SID and UID both 5 the two
  // calls get the same arguments.
  const bool request = check == ServiceEnvelope::CheckValue(sid, uid, constants);
  const bool reply = check == ServiceEnvelope::CheckValue(uid, sid, constants);
  if (request && reply) {
    std::fprintf(stderr, "check value right for a request and for a reply\n");
  } else if (request || reply) {
    std::fprintf(stderr, "check value right for a %s\n", request ? "request" : "reply");
  } else {
    std::fprintf(stderr, "check value wrong for a request and for a reply\n");
    return 1;
  }
  return 0;
}

}  // namespace vxtool
