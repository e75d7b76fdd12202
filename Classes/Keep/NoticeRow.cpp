// NoticeRow: notices built from the notice table.
#include "Keep/NoticeRow.h"

#include <cstdarg>
#include <cstdio>

#include "Base/MyFormat.h"
#include "Base/MySingleton.h"
#include "Base/NoticeData.h"
#include "Data/MyNotifyDataMgr.h"
#include "PreMgr/MyNoticeMgr.h"

namespace NoticeRow {

namespace {

// Push, Title and Text dereference the result at once, so a type passed to them must yield a row.
const NotifyData* Row(int type) {
  return MySingleton<MyNotifyDataMgr>::GetInstance()->GetData(type);
}

// Formats with the one argument of the kind `expected` names ("d", "D" or "s"), or none for "".
std::string Format(const std::string& format, const char* expected, va_list args) {
  char out[kFieldSize];
  va_list copy;
  // Reading from a copy leaves the caller's list where it was; each va_copy needs the va_end
  // below.
  va_copy(copy, args);
  if (expected[0] == '\0') {
    MyFormat::Template(out, sizeof out, format.c_str(), expected);
  } else if (expected[0] == 'd') {  // NOLINT(bugprone-branch-clone): each branch reads its own type
    // The type given to va_arg must match what the caller passed, or the behaviour is undefined.
    // Smaller integers arrive promoted to int, which is why "d" also suits uint16_t arithmetic.
    MyFormat::Template(out, sizeof out, format.c_str(), expected, va_arg(copy, int));
  } else if (expected[0] == 'D') {
    MyFormat::Template(out, sizeof out, format.c_str(), expected, va_arg(copy, long long));
  } else {
    // Any kind other than "", "d" or "D" lands here and is read as a pointer to text.
    MyFormat::Template(out, sizeof out, format.c_str(), expected, va_arg(copy, const char*));
  }
  va_end(copy);
  return out;
}

}  // namespace

void Push(int type) {
  Push(type, nullptr, nullptr);
}

void Push(int type, const char* title, const char* text) {
  const NotifyData* row = Row(type);
  NoticeData notice;
  notice.type_ = row->NotifyType;
  notice.showType_ = row->NotifyShowType;
  // Title and text fall back separately, so a caller can replace one and keep the row's other.
  notice.title_ = title != nullptr ? title : row->Title;
  notice.description_ = text != nullptr ? text : row->Description;
  MySingleton<MyNoticeMgr>::GetInstance()->PushNotice(notice);
}

std::string Title(int type, const char* expected, ...) {
  va_list args;
  va_start(args, expected);
  // The result is complete before va_end, since Format still reads the argument.
  std::string out = Format(Row(type)->Title, expected, args);
  va_end(args);
  return out;
}

std::string Text(int type, const char* expected, ...) {
  va_list args;
  va_start(args, expected);
  std::string out = Format(Row(type)->Description, expected, args);
  va_end(args);
  return out;
}

}  // namespace NoticeRow
