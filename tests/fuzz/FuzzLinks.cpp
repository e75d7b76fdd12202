// Fuzz target of outside links (store and home links from the settings and tables, friends'
// pictures from the social network): only a web link without spaces or control characters is
// ever handed to the system's link opener.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Engine/base/Log.h"
#include "Engine/platform/UrlOpener.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vx::LogSink::Get().SetConsole(false);
  static const bool installed = [] {
    vx::UrlOpener::SetHandler([](const std::string& url) {
      if (url.rfind("http", 0) != 0) __builtin_trap();
      for (unsigned char c : url)
        if (c <= ' ' || c == 0x7f) __builtin_trap();
      return true;
    });
    return true;
  }();
  (void)installed;
  const std::string link(reinterpret_cast<const char*>(data), size);
  if (vx::UrlOpener::Open(link) != vx::UrlOpener::IsWebLink(link)) __builtin_trap();
  return 0;
}
