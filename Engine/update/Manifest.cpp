// Manifest: reading checks every member's type and bounds before taking it.
#include "Engine/update/Manifest.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include <algorithm>

#include "Engine/update/ContentPath.h"

namespace vx {

namespace {

using rapidjson::Value;

// The result is false in every case, so a reader can set the message and give up in one return
// statement.
bool Fail(std::string& error, std::string text) {
  error = std::move(text);
  return false;
}

// Upper-case digits are refused, which keeps the text in the same form that Sha256 produces, so
// two checksums can be compared as plain strings.
bool IsHexDigest(const Value& value) {
  if (!value.IsString() || value.GetStringLength() != 64) return false;
  const std::string_view text(value.GetString(), value.GetStringLength());
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// A present member must have the right type; a missing one keeps its default.
bool ReadUrl(const Value& doc, const char* key, std::string& out, std::string& error) {
  const auto member = doc.FindMember(key);
  if (member == doc.MemberEnd()) return true;
  if (!member->value.IsString()) return Fail(error, std::string("\"") + key + "\" is not a string");
  // Copying by length keeps a zero byte inside the JSON string, and IsWebUrl then refuses it as a
  // control character instead of the text being cut short there.
  out.assign(member->value.GetString(), member->value.GetStringLength());
  // An empty string counts as no URL, which lets the text from Write be read back when a URL was
  // not set.
  if (!out.empty() && !Manifest::IsWebUrl(out))
    return Fail(error, std::string("\"") + key + "\" is not an http(s) URL");
  return true;
}

bool ReadVersion(const Value& doc, const char* key, bool required, uint32_t& out, std::string& error) {
  const auto member = doc.FindMember(key);
  if (member == doc.MemberEnd()) return required ? Fail(error, std::string("no \"") + key + "\"") : true;
  // IsUint holds for whole numbers from 0 to 4294967295; -1, 1.5 and 4294967296 all end here
  // instead of wrapping or being rounded.
  if (!member->value.IsUint()) return Fail(error, std::string("\"") + key + "\" is not an unsigned integer");
  out = member->value.GetUint();
  return true;
}

bool ReadGroups(const Value& doc, Manifest& out, std::string& error) {
  const auto member = doc.FindMember("groupVersions");
  if (member == doc.MemberEnd()) return true;
  // The count is taken before the copy into the map, so repeated names count towards the bound as
  // well.
  if (!member->value.IsObject() || member->value.MemberCount() > Manifest::kMaxGroups)
    return Fail(error, "\"groupVersions\" is not an object of at most 256 groups");
  for (const auto& group : member->value.GetObject()) {
    // Lengths are in bytes of UTF-8, not in characters: 33 two-byte letters make 66 and are
    // refused.
    if (!group.value.IsString() || group.value.GetStringLength() > 64 || group.name.GetStringLength() > 64)
      return Fail(error, "a group version is not a string of at most 64 characters");
    out.groupVersions[std::string(group.name.GetString(), group.name.GetStringLength())] =
        std::string(group.value.GetString(), group.value.GetStringLength());
  }
  return true;
}

bool ReadAsset(const std::string& path, const Value& value, ManifestAsset& out, std::string& error) {
  // The path becomes a file name under the storage folder, so it is checked before anything else
  // about the asset.
  if (!ContentPath::IsSafe(path)) return Fail(error, "asset path \"" + path + "\" leaves the storage folder");
  if (!value.IsObject()) return Fail(error, "asset \"" + path + "\" is not an object");
  const auto size = value.FindMember("size");
  // The end test must come first, since the iterator may not be read when the member is missing.
  // Zero is a valid size, and so is 2^53 itself (9007199254740992); negative numbers and fractions
  // fail IsUint64.
  if (size == value.MemberEnd() || !size->value.IsUint64() || size->value.GetUint64() > Manifest::kMaxSize)
    return Fail(error, "asset \"" + path + "\" has no whole \"size\"");
  const auto sum = value.FindMember("sha256");
  if (sum == value.MemberEnd() || !IsHexDigest(sum->value))
    return Fail(error, "asset \"" + path + "\" has no \"sha256\" of 64 hexadecimal digits");
  const auto compressed = value.FindMember("compressed");
  if (compressed != value.MemberEnd() && !compressed->value.IsBool())
    return Fail(error, "asset \"" + path + "\": \"compressed\" is not true or false");
  // All three fields are assigned, and only after every check has passed, so a path named twice
  // ends with the values of its last entry and no mix of both.
  out.size = size->value.GetUint64();
  out.sha256.assign(sum->value.GetString(), sum->value.GetStringLength());
  out.compressed = compressed != value.MemberEnd() && compressed->value.GetBool();
  return true;
}

bool ReadAssets(const Value& doc, bool versionFile, Manifest& out, std::string& error) {
  const auto member = doc.FindMember("assets");
  // A version file may leave the assets out, but if it has them they are read and checked like
  // those of a manifest.
  if (member == doc.MemberEnd()) return versionFile ? true : Fail(error, "no \"assets\"");
  if (!member->value.IsObject() || member->value.MemberCount() > Manifest::kMaxAssets)
    return Fail(error, "\"assets\" is not an object of at most 20000 assets");
  for (const auto& asset : member->value.GetObject()) {
    const std::string path(asset.name.GetString(), asset.name.GetStringLength());
    // The map entry is created before ReadAsset checks it, so after a failure the manifest can
    // hold a blank asset and must not be used.
    if (!ReadAsset(path, asset.value, out.assets[path], error)) return false;
  }
  return true;
}

bool ReadSearchPaths(const Value& doc, Manifest& out, std::string& error) {
  const auto member = doc.FindMember("searchPaths");
  if (member == doc.MemberEnd()) return true;
  if (!member->value.IsArray() || member->value.Size() > Manifest::kMaxSearchPaths)
    return Fail(error, "\"searchPaths\" is not a list of at most 16 paths");
  for (const auto& path : member->value.GetArray()) {
    if (!path.IsString() || !ContentPath::IsSafe(std::string_view(path.GetString(), path.GetStringLength())))
      return Fail(error, "a search path is not a path inside the storage folder");
    // The list keeps the order of the document, and repeated paths stay in it.
    out.searchPaths.emplace_back(path.GetString(), path.GetStringLength());
  }
  return true;
}

}  // namespace

bool Manifest::IsWebUrl(std::string_view url) {
  const bool scheme = url.starts_with("http://") || url.starts_with("https://");
  return scheme && url.size() <= kMaxUrlLength && std::none_of(url.begin(), url.end(), [](char c) {
           // Without the cast, bytes of 128 and more would be negative where char is signed and
           // would count as control characters: 0xC3 would be -61, but is compared as 195 and
           // passes.
           return static_cast<unsigned char>(c) <= ' ' || c == 127;
         });
}

// The output is reset first, so nothing of an earlier release survives in it. On false it may be
// partly filled, and its contents mean nothing.
bool Manifest::Parse(std::string_view text, bool versionFile, Manifest& out, std::string& error) {
  out = Manifest{};
  // The size is tested before parsing, so an oversized text costs no memory for a document tree.
  if (text.size() > kMaxTextBytes) return Fail(error, "larger than 4 MiB");
  // The document owns its strings and ends with this call, which is why the readers copy what they
  // take into the output.
  rapidjson::Document doc;
  // Iterative parsing: nesting depth cannot exhaust the stack.
  doc.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
  if (doc.HasParseError()) {
    return Fail(error, std::string("not JSON (offset ") + std::to_string(doc.GetErrorOffset()) + ": " +
                           rapidjson::GetParseError_En(doc.GetParseError()) + ")");
  }
  if (!doc.IsObject()) return Fail(error, "not a JSON object");
  // The chain stops at the first reader that fails, so its message is not overwritten by a later
  // one. Of these members "dataVersion" is required in both kinds of document, "assets" in a
  // manifest.
  if (!ReadUrl(doc, "remoteManifestUrl", out.remoteManifestUrl, error) ||
      !ReadUrl(doc, "remoteVersionUrl", out.remoteVersionUrl, error) ||
      !ReadUrl(doc, "packageUrl", out.packageUrl, error) ||
      !ReadVersion(doc, "dataVersion", true, out.dataVersion, error) ||
      !ReadVersion(doc, "apkVersion", false, out.apkVersion, error) || !ReadGroups(doc, out, error) ||
      !ReadAssets(doc, versionFile, out, error) || !ReadSearchPaths(doc, out, error))
    return false;
  const auto engine = doc.FindMember("engineVersion");
  if (engine != doc.MemberEnd()) {
    if (!engine->value.IsString()) return Fail(error, "\"engineVersion\" is not a string");
    out.engineVersion.assign(engine->value.GetString(), engine->value.GetStringLength());
  }
  // This can be judged only after both members are read. An empty "assets" object passes without a
  // package URL, since there is nothing to download.
  if (!out.assets.empty() && out.packageUrl.empty()) return Fail(error, "assets without a \"packageUrl\"");
  return true;
}

// Members come in a fixed order and the maps are sorted by key, so equal manifests give identical
// text. A member added here needs its reader in Parse, or it is lost when the text is read back.
std::string Manifest::Write(bool versionFile) const {
  rapidjson::StringBuffer buffer;
  rapidjson::PrettyWriter<rapidjson::StringBuffer> writer(buffer);
  writer.SetIndent(' ', 1);
  writer.StartObject();
  writer.Key("remoteManifestUrl");
  writer.String(remoteManifestUrl.c_str(), static_cast<rapidjson::SizeType>(remoteManifestUrl.size()));
  writer.Key("remoteVersionUrl");
  writer.String(remoteVersionUrl.c_str(), static_cast<rapidjson::SizeType>(remoteVersionUrl.size()));
  writer.Key("dataVersion");
  writer.Uint(dataVersion);
  writer.Key("groupVersions");
  writer.StartObject();
  for (const auto& [name, version] : groupVersions) {
    writer.Key(name.c_str(), static_cast<rapidjson::SizeType>(name.size()));
    writer.String(version.c_str(), static_cast<rapidjson::SizeType>(version.size()));
  }
  writer.EndObject();
  writer.Key("engineVersion");
  writer.String(engineVersion.c_str(), static_cast<rapidjson::SizeType>(engineVersion.size()));
  writer.Key("apkVersion");
  writer.Uint(apkVersion);
  writer.Key("packageUrl");
  writer.String(packageUrl.c_str(), static_cast<rapidjson::SizeType>(packageUrl.size()));
  // The version file ends here, so whatever it must contain has to be written above this point.
  if (versionFile) {
    writer.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize()) + "\n";
  }
  writer.Key("assets");
  writer.StartObject();
  for (const auto& [path, asset] : assets) {
    writer.Key(path.c_str(), static_cast<rapidjson::SizeType>(path.size()));
    writer.StartObject();
    writer.Key("size");
    writer.Uint64(asset.size);
    writer.Key("sha256");
    writer.String(asset.sha256.c_str(), static_cast<rapidjson::SizeType>(asset.sha256.size()));
    // ReadAsset takes a missing "compressed" as false, so the member is written just for archives.
    if (asset.compressed) {
      writer.Key("compressed");
      writer.Bool(true);
    }
    writer.EndObject();
  }
  writer.EndObject();
  writer.Key("searchPaths");
  writer.StartArray();
  for (const std::string& path : searchPaths)
    writer.String(path.c_str(), static_cast<rapidjson::SizeType>(path.size()));
  writer.EndArray();
  writer.EndObject();
  return std::string(buffer.GetString(), buffer.GetSize()) + "\n";
}

bool Manifest::IsUpToDateWith(const Manifest& remote) const {
  // The maps must match in full, so a group added, removed or renumbered on either side calls for
  // an update. Local 7 against remote 6 is up to date if the groups agree, but not if one differs.
  return remote.dataVersion <= dataVersion && remote.groupVersions == groupVersions;
}

}  // namespace vx
