// Helpers of the data tests: point the file utilities at a fixture folder and collect the
// error lines the game reports while a table loads.
#pragma once

#include <string>
#include <vector>

#include "Engine/assets/FileUtils.h"
#include "Engine/base/Log.h"

namespace datatest {

inline std::string Fixture(const std::string& name) {
  return std::string(VX_TEST_FIXTURES) + "/data/" + name;
}

// Content is looked up in `dir` only, for the life of this object.
class UseContent {
 public:
  explicit UseContent(const std::string& dir) : saved_(vx::FileUtils::Get().GetSearchPaths()) {
    vx::FileUtils::Get().SetSearchPaths({dir});
  }
  ~UseContent() { vx::FileUtils::Get().SetSearchPaths(saved_); }
  UseContent(const UseContent&) = delete;
  UseContent& operator=(const UseContent&) = delete;

 private:
  std::vector<std::string> saved_;
};

// The lines logged while this object lives, without their trailing newline.
class LogLines {
 public:
  LogLines() {
    vx::LogSink::Get().SetObserver([this](vx::LogPriority, std::string_view, std::string_view text) {
      while (!text.empty() && text.back() == '\n') text.remove_suffix(1);
      lines_.emplace_back(text);
    });
  }
  ~LogLines() { vx::LogSink::Get().SetObserver(nullptr); }
  LogLines(const LogLines&) = delete;
  LogLines& operator=(const LogLines&) = delete;

  const std::vector<std::string>& Lines() const { return lines_; }
  int Count(const std::string& line) const {
    int n = 0;
    for (const std::string& logged : lines_) n += logged == line ? 1 : 0;
    return n;
  }

 private:
  std::vector<std::string> lines_;
};

}  // namespace datatest
