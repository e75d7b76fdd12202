// UrlOpener: opens an outside link (the store page, the home screen's links) in the system's
// browser. Only http and https links are handed on; on a machine without a browser, or when
// nothing can be started, the link is logged instead. Tests install a handler of their own.
#pragma once

#include <functional>
#include <string>

namespace vx {

class UrlOpener {
 public:
  // Answers whether the link was handed to a browser.
  using Handler = std::function<bool(const std::string& url)>;

  static bool Open(const std::string& url);
  // Replaces the handler (null restores the system one); returns the previous one.
  static Handler SetHandler(Handler handler);
  // The system handler: the desktop's link opener when there is a display, else a log line.
  static bool OpenWithSystem(const std::string& url);
  static bool IsWebLink(const std::string& url);
};

}  // namespace vx
