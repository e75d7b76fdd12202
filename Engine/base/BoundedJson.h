// BoundedJson: the one nesting bound on JSON that comes from outside (save files, server and
// social replies, settings, layouts, tables). RapidJSON reads, writes and copies nested values
// by recursion, one chain of stack frames per level, so a text of 200,000 opening brackets
// overflows the stack. Every read of outside text goes through Parse here, which refuses a
// document nested deeper than kMaxDepth, or holding a number no double holds, as an ordinary
// parse error; every writer of such a document goes through Write, so nothing built later can
// recurse deeper either.
#pragma once

#include <rapidjson/document.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

namespace vx {

class BoundedJson {
 public:
  // Levels of arrays and objects, the outermost counting 1. The deepest shipped file (a layout)
  // has 17. The bound stays above the 129 levels of a layout at the layout reader's own cut of
  // 64 nested nodes, so that cut keeps its clearer report, and 256 frames of RapidJSON's
  // recursive reader and writer take a few tens of kilobytes of stack.
  static constexpr unsigned kMaxDepth = 256;

  // A SAX handler in front of another that refuses a value nested deeper than kMaxDepth: the
  // reader or the writer then stops with kParseErrorTermination (or Accept answers false).
  template <typename Inner>
  class Handler {
   public:
    explicit Handler(Inner& inner) : inner_(inner) {}
    bool Null() { return inner_.Null(); }
    bool Bool(bool b) { return inner_.Bool(b); }
    bool Int(int i) { return inner_.Int(i); }
    bool Uint(unsigned u) { return inner_.Uint(u); }
    bool Int64(int64_t i) { return inner_.Int64(i); }
    bool Uint64(uint64_t u) { return inner_.Uint64(u); }
    // RapidJSON reads some numbers past the largest double (1.8e308) as infinity instead of
    // refusing them as it does 1e400; no writer can write infinity back, so it is refused here.
    bool Double(double d) {
      if (!std::isfinite(d)) {
        notFinite_ = true;
        return false;
      }
      return inner_.Double(d);
    }
    bool RawNumber(const char* s, rapidjson::SizeType n, bool copy) { return inner_.RawNumber(s, n, copy); }
    bool String(const char* s, rapidjson::SizeType n, bool copy) { return inner_.String(s, n, copy); }
    bool Key(const char* s, rapidjson::SizeType n, bool copy) { return inner_.Key(s, n, copy); }
    bool StartObject() { return Enter() && inner_.StartObject(); }
    bool EndObject(rapidjson::SizeType members) {
      --depth_;
      return inner_.EndObject(members);
    }
    bool StartArray() { return Enter() && inner_.StartArray(); }
    bool EndArray(rapidjson::SizeType elements) {
      --depth_;
      return inner_.EndArray(elements);
    }

    // The stop was a number no double holds, not the depth.
    bool StoppedAtNumber() const { return notFinite_; }

   private:
    bool Enter() { return ++depth_ <= kMaxDepth; }

    Inner& inner_;
    unsigned depth_ = 0;
    bool notFinite_ = false;
  };

  // Parses `size` bytes (they end at the first NUL, as RapidJSON reads text) into `document`.
  // On any error, a too-deep text included, the document is null and the result says where.
  template <unsigned kFlags = rapidjson::kParseDefaultFlags>
  static rapidjson::ParseResult Parse(rapidjson::Document& document, const char* text, size_t size) {
    rapidjson::MemoryStream bytes(text, text == nullptr ? 0 : size);
    rapidjson::EncodedInputStream<rapidjson::UTF8<>, rapidjson::MemoryStream> stream(bytes);
    return ParseStream<kFlags>(document, stream);
  }
  static rapidjson::ParseResult Parse(rapidjson::Document& document, const std::string& text) {
    return Parse(document, text.data(), text.size());
  }
  // In place over a NUL-terminated buffer: the document's strings point into it, so the buffer
  // must outlive the document.
  static rapidjson::ParseResult ParseInsitu(rapidjson::Document& document, char* text) {
    rapidjson::InsituStringStream stream(text);
    return ParseStream<rapidjson::kParseInsituFlag>(document, stream);
  }

  // Serialises `value` into `writer`; false, with the writer's output incomplete, when the value
  // is nested deeper than kMaxDepth.
  template <typename Writer>
  static bool Write(const rapidjson::Value& value, Writer& writer) {
    Handler<Writer> bounded(writer);
    return value.Accept(bounded);
  }

  // The reason of a failed parse in words; a too-deep text says so.
  static std::string Describe(const rapidjson::ParseResult& result);

 private:
  template <unsigned kFlags, typename Stream>
  static rapidjson::ParseResult ParseStream(rapidjson::Document& document, Stream& stream) {
    rapidjson::ParseResult result;
    auto generator = [&](rapidjson::Document& target) {
      Handler<rapidjson::Document> bounded(target);
      rapidjson::Reader reader;
      result = reader.Parse<kFlags>(stream, bounded);
      if (bounded.StoppedAtNumber()) result.Set(rapidjson::kParseErrorNumberTooBig, result.Offset());
      return !result.IsError();
    };
    document.Populate(generator);
    if (result.IsError()) document.SetNull();
    return result;
  }
};

}  // namespace vx
