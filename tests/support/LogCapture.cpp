// LogCapture: an observer on the log sink.
#include "support/LogCapture.h"

#include "Engine/base/Log.h"

// Registers an observer that appends the text of each reported line, in arrival order, for
// Contains to search by substring.
LogCapture::LogCapture() {
  vx::LogSink::Get().SetObserver(
      [this](vx::LogPriority, std::string_view, std::string_view text) { lines_.emplace_back(text); });
}

LogCapture::~LogCapture() {
  // Clears the observer, which holds this object's address, before lines_ is destroyed.
  vx::LogSink::Get().SetObserver(nullptr);
}

bool LogCapture::Contains(const std::string& text) const {
  for (const auto& line : lines_)
    if (line.find(text) != std::string::npos) return true;
  return false;
}
