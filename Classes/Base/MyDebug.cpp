// MyDebug: formatting into the shared buffer and the three outputs.
#include "Base/MyDebug.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "Base/MyFormat.h"
#include "Base/MySingleton.h"
#include "Base/NoticeData.h"
#include "Data/MyNotifyDataMgr.h"
#include "Engine/base/Log.h"
#include "Engine/platform/MessageBox.h"
#include "Engine/scene/Director.h"
#include "PreMgr/MyNoticeMgr.h"

namespace {
// The tag the platform log shows for the game's lines.
constexpr const char* kLogTag = "vantorix debug info";
}  // namespace

// Starts with an empty buffer and a mask of -1, which has every bit set, so each log category
// passes.
MyDebug::MyDebug() = default;

void MyDebug::Format(const char* format, va_list args) {
  // At most 1021 characters of text, then one newline, then the terminator.
  int n = std::vsnprintf(buffer_, kMaxLineLength + 1, format, args);
  // A negative result means the formatting failed; the report then becomes an empty line.
  if (n < 0) n = 0;
  // vsnprintf returns the length the full text would have had. For 3000 characters n is cut to
  // 1021, so the newline goes to index 1021 and the terminator to 1022, inside the 1024 bytes.
  if (n > kMaxLineLength) n = kMaxLineLength;
  buffer_[n] = '\n';
  buffer_[n + 1] = '\0';
}

// The mask is tested before formatting, so a line that is filtered out leaves the buffer as it
// was.
void MyDebug::Log(LogType type, const char* format, ...) {
  if (!Passes(type)) return;
  va_list args;
  va_start(args, format);
  Format(format, args);
  va_end(args);
  ToConsole();
}

void MyDebug::Info(LogType type, const char* format, ...) {
  if (!Passes(type)) return;
  va_list args;
  va_start(args, format);
  Format(format, args);
  va_end(args);
  ToServer(0);
}

void MyDebug::Warn(ResultType code, const char* format, ...) {
  va_list args;
  va_start(args, format);
  Format(format, args);
  va_end(args);
  ToConsole();
  ToServer(code);
}

// Not subject to the category mask, as with Warn. The notice carries only the code; the formatted
// text goes to the log.
void MyDebug::Error(ResultType code, const char* format, ...) {
  va_list args;
  va_start(args, format);
  Format(format, args);
  va_end(args);
  ToConsole();
  ToServer(code);
  ToNotify(code);
}

// The returned text ends with the newline that Format adds. Copy it if it must outlive the next
// report.
const char* MyDebug::GetWord(const char* format, ...) {
  va_list args;
  va_start(args, format);
  Format(format, args);
  va_end(args);
  return buffer_;
}

void MyDebug::ToConsole() {
  vx::LogSink::Get().Write(vx::LogPriority::kDebug, kLogTag, buffer_);
}

void MyDebug::ToServer(int code) {
  (void)code;
}

// Builds the notice from table row 16, whose description must hold exactly one int conversion for
// the code to be filled in; otherwise Template copies the description as it stands. Either way it
// is cut to 63 characters.
void MyDebug::ToNotify(int code) {
  const NotifyData* row = MySingleton<MyNotifyDataMgr>::GetInstance()->GetData(16);
  char content[64];
  MyFormat::Template(content, sizeof content, row->Description.c_str(), "d", code);
  NoticeData notice;
  notice.type_ = row->NotifyType;
  notice.showType_ = row->NotifyShowType;
  notice.title_ = row->Title;
  notice.description_ = content;
  MySingleton<MyNoticeMgr>::GetInstance()->PushNotice(notice);
}

// Shows what the last formatting call left in the buffer, so format the message first.
void MyDebug::ToAlert() {
  vx::ShowMessageBox(buffer_, "Error");
  vx::Director::Get().End();
}

void SendLogToWindow(const char* text) {
  (void)text;
}
