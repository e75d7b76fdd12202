// UrlForm: the name=value text of a URL's query and of a form body
// (application/x-www-form-urlencoded). Everything but the unreserved characters is escaped, so
// an encoded value never changes the shape of the text it goes into.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace vx {

class UrlForm {
 public:
  using Fields = std::vector<std::pair<std::string, std::string>>;

  static std::string Escape(const std::string& text);
  // "a=1&b=x%20y", in the given order.
  static std::string Encode(const Fields& fields);
  // The pairs of a query or form text ('+' is a space); false, with `out` empty, on a broken
  // escape or a NUL.
  static bool Decode(const std::string& text, Fields& out);
  // The first value of `name`, or empty.
  static std::string Find(const Fields& fields, const std::string& name);
};

}  // namespace vx
