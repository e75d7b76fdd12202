// Shared pieces of the content checks: the findings list, the member kinds of a table's rows,
// and the raw row checks every table goes through before its manager's view is checked.
#pragma once

#include <map>
#include <span>
#include <string>
#include <vector>

#include "Data/DataReader.h"

namespace contentlint {

enum class Kind { kU8, kU16, kU32, kI32, kI64, kNumber, kFlag, kText, kAwards };

struct Field {
  const char* name;
  Kind kind;
};

class Findings {
 public:
  void Add(const char* format, ...) __attribute__((format(printf, 2, 3)));
  std::vector<std::string> Take() { return std::move(lines_); }

 private:
  std::vector<std::string> lines_;
};

// printf into a std::string, for the row descriptions of the findings.
std::string Text(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The raw checks of one table file: rows that are not objects, unknown, missing or mistyped
// members and integers cut to their field. The file is parsed into a document of its own here,
// as the checks look at what the game's reader passes over.
void CheckMembers(const char* path, std::span<const Field> fields, Findings& out);

// Rows whose key, as the manager computes it, repeats an earlier row's.
template <typename Row, typename KeyOf, typename Describe>
void CheckKeys(const DataReader<Row>& reader, const char* path, KeyOf keyOf, Describe describe,
               Findings& out) {
  std::map<decltype(keyOf(Row())), uint32_t> seen;
  const std::vector<Row>& rows = reader.Rows();
  for (uint32_t position = 0; position < rows.size(); ++position) {
    const Row& row = rows[position];
    const auto [it, fresh] = seen.emplace(keyOf(row), position);
    if (!fresh) {
      out.Add("%s[%u]: %s repeats row %u; the later row replaces it", path, position, describe(row).c_str(),
              it->second);
    }
  }
}

template <typename Row, typename KeyOf, typename Describe>
void CheckTable(const char* path, std::span<const Field> fields, KeyOf keyOf, Describe describe,
                Findings& out) {
  CheckMembers(path, fields, out);
  CheckKeys(DataReader<Row>(path), path, keyOf, describe, out);
}

}  // namespace contentlint
