// Fuzz target of table texts used as format templates: the first byte picks the conversions a
// caller passes, the rest is the template. A template that does not take them is copied, one
// that does is filled; either way the output stays inside its buffer.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Base/MyFormat.h"
#include "Engine/base/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vx::LogSink::Get().SetConsole(false);
  if (size == 0) return 0;
  const std::string format(reinterpret_cast<const char*>(data + 1), size - 1);
  std::string signature;
  MyFormat::Signature(format.c_str(), signature);
  char out[64];
  size_t n = 0;
  switch (data[0] % 6) {
    case 0:
      n = MyFormat::Template(out, sizeof out, format.c_str(), "d", INT32_MIN);
      break;
    case 1:
      n = MyFormat::Template(out, sizeof out, format.c_str(), "dd", 7, -1);
      break;
    case 2:
      n = MyFormat::Template(out, sizeof out, format.c_str(), "D", static_cast<long long>(INT64_MIN));
      break;
    case 3:
      n = MyFormat::Template(out, sizeof out, format.c_str(), "s", "text");
      break;
    case 4:
      n = MyFormat::Template(out, sizeof out, format.c_str(), "f", 1e308);
      break;
    default:
      n = MyFormat::Template(format, "ds", 3, "text").size();
      if (n >= 1024) __builtin_trap();
      return 0;
  }
  if (n >= sizeof out || out[n] != '\0') __builtin_trap();
  return 0;
}
