// DataReaderCore: parses the bytes of one table file into a JSON document and checks that its
// root is an array of rows. It is the one entry point for table bytes (the game, the content
// linter and the fuzz target all go through it); DataReader adds reading the file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include <rapidjson/document.h>

class DataReaderCore {
 public:
  // Parses `bytes`; on failure logs one 1025 error line naming `path` and stays empty.
  DataReaderCore(const std::string& path, const char* bytes, size_t size);
  DataReaderCore(const DataReaderCore&) = delete;
  DataReaderCore& operator=(const DataReaderCore&) = delete;

  bool IsValid() const { return valid_; }
  // The parser's error code, 0 when the text parsed (even if its root is not an array).
  int GetParseError() const { return parseError_; }
  uint32_t GetCount() const { return count_; }
  // Row `index` of the array; a null value past the end (callers walk 0 .. count - 1).
  const rapidjson::Value& GetRow(uint32_t index) const;

 private:
  std::string text_;  // the parsed copy of the bytes; the document's strings point into it
  rapidjson::Document document_;
  int parseError_ = 0;
  bool valid_ = false;
  uint32_t count_ = 0;
};
