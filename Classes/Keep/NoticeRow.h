// NoticeRow: builds a message box from a row of the notice table and queues it. The row gives
// the kind, the button layout, the title and the text; callers that fill numbers or names into
// the title or the text pass the formatted results (each cut to 63 characters, as the message
// box's fields hold 64 bytes).
#pragma once

#include <cstdint>
#include <string>

namespace NoticeRow {

inline constexpr size_t kFieldSize = 64;

// The row's title and text as they stand.
void Push(int type);
// The row with its title and/or text replaced (null keeps the row's own).
void Push(int type, const char* title, const char* text);
// The row's title or text used as a template with one int ("d"), one 64-bit integer passed as
// long long ("D"), one text ("s") or nothing ("": the row's own, cut to 63 characters).
std::string Title(int type, const char* expected, ...);
std::string Text(int type, const char* expected, ...);

}  // namespace NoticeRow
