// SafeFile: reading and writing the files of the writable directory so that nothing is lost. A
// write goes to a temporary file beside the real one, is flushed to disk, renamed over the real
// one and the directory flushed (vx::FileWrite), so a crash or power cut at any moment leaves the
// old file or the new one. A file found damaged is moved aside under a dated name before anything replaces
// it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace SafeFile {

// The whole file into `out`; false when it is missing (`exists` false) or unreadable. Reading
// stops past `maxSize` bytes (the caller refuses such a file).
bool ReadAll(const std::string& path, size_t maxSize, std::vector<uint8_t>& out, bool& exists);
// Replaces the file's bytes as described above; false, leaving the old file, when it cannot (the
// step that failed and why are logged).
bool WriteAtomically(const std::string& path, const uint8_t* data, size_t size, bool syncToDisk = true);

// Renames the file to "<path>.damaged-YYYYMMDD-HHMMSS" (UTC; "-01", "-02", ... within one second)
// and keeps only the newest `kept` of those. The new name, or empty with `why` set when the file
// could not be moved.
std::string SetAside(const std::string& path, size_t kept, std::string& why);

}  // namespace SafeFile
