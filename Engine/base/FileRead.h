// ReadWholeFile: the bytes of a regular file, for readers of paths people or content hand in. A
// directory, a device or a pipe where a file is expected is refused, not read (reading a
// directory through a stream throws; a pipe may never end), and nothing here throws.
#pragma once

#include <string>

namespace vx {

// The whole file in `out`; false (and `out` empty) when `path` is not a regular file or cannot
// be read to its end.
bool ReadWholeFile(const std::string& path, std::string& out);

}  // namespace vx
