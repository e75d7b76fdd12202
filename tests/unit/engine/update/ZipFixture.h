// ZipFixture: writes small archives for the tests, hostile ones included (entries that climb
// out, absolute names, symbolic links, a bomb of zeros).
#pragma once

#include <sys/stat.h>
#include <zip.h>

#include <string>
#include <vector>

namespace updatetest {

struct ZipEntry {
  std::string name;
  std::string data;
  bool symlink = false;
};

// True when the archive was written.
inline bool WriteZip(const std::string& path, const std::vector<ZipEntry>& entries) {
  int code = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  if (archive == nullptr) return false;
  for (const ZipEntry& entry : entries) {
    zip_source_t* source = zip_source_buffer(archive, entry.data.data(), entry.data.size(), 0);
    const zip_int64_t index = zip_file_add(archive, entry.name.c_str(), source, ZIP_FL_ENC_RAW);
    if (index < 0) {
      zip_source_free(source);
      zip_discard(archive);
      return false;
    }
    if (entry.symlink)
      zip_file_set_external_attributes(archive, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX,
                                       static_cast<zip_uint32_t>(S_IFLNK | 0777) << 16);
  }
  return zip_close(archive) == 0;
}

}  // namespace updatetest
