// ZipUnpacker on libzip.
#include "Engine/update/ZipUnpacker.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <filesystem>
#include <memory>

#include "Engine/base/FileWrite.h"
#include "Engine/update/ContentPath.h"

namespace vx {

namespace {

// The archive is only read, so it is discarded, which closes it without trying to write anything
// back.
struct ArchiveClose {
  void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct EntryClose {
  void operator()(zip_file_t* entry) const { zip_fclose(entry); }
};

bool IsLink(zip_t* archive, zip_uint64_t index) {
  zip_uint8_t system = 0;
  zip_uint32_t attributes = 0;
  // Attributes that cannot be read count as a link, so the entry is refused.
  if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) != 0) return true;
  // Archives made on Unix keep the file mode in the upper 16 bits. For 0xA1FF0000 the shift gives
  // 0xA1FF, and the type mask leaves 0xA000, which is S_IFLNK.
  return system == ZIP_OPSYS_UNIX && ((attributes >> 16) & S_IFMT) == S_IFLNK;
}

// Carries the state of one archive across its entries: the bytes unpacked so far and the files to
// remove if a later entry fails. It keeps references to the root and the limits, so both must
// outlive it. The root must end with a slash, because names are appended to it directly.
class Unpacking {
 public:
  Unpacking(zip_t* archive, const std::string& root, const ZipUnpacker::Limits& limits)
      : archive_(archive), root_(root), limits_(limits) {}

  bool Entry(zip_uint64_t index, std::string& error) {
    const char* raw = zip_get_name(archive_, index, ZIP_FL_ENC_RAW);
    std::string name = raw != nullptr ? raw : "";
    // Zip marks a folder by a trailing slash. It is cut off before the path check, so "ui/icons/"
    // is checked and created as "ui/icons".
    const bool folder = !name.empty() && name.back() == '/';
    if (folder) name.pop_back();
    if (!ContentPath::IsSafe(name)) return Fail(error, "entry \"" + name + "\" leaves the storage folder");
    if (IsLink(archive_, index)) return Fail(error, "entry \"" + name + "\" is a symbolic link");
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive_, index, 0, &stat) != 0)
      return Fail(error, "entry \"" + name + "\" unreadable");
    if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE)
      return Fail(error, "entry \"" + name + "\" is encrypted");
    if (!ContentPath::HasNoLinks(root_, name) && !folder)
      return Fail(error, "entry \"" + name + "\" meets a link or a folder");
    if (folder) return CreateFolder(name, error);
    // A declared size over the bound is refused before anything is written. The size may be
    // missing or untrue, so Extract counts the real bytes again.
    if ((stat.valid & ZIP_STAT_SIZE) && stat.size > limits_.maxEntryBytes)
      return Fail(error, "entry \"" + name + "\" is over the bound of one file");
    return Extract(index, name, error);
  }

  void Undo() {
    // Errors are ignored so that one file that cannot be removed does not stop the rest. Folders
    // are not recorded and stay.
    std::error_code ec;
    for (const std::string& path : created_) std::filesystem::remove(path, ec);
  }

  uint64_t Total() const { return total_; }

 private:
  static bool Fail(std::string& error, std::string text) {
    error = std::move(text);
    return false;
  }

  bool CreateFolder(const std::string& name, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(root_ + name, ec);
    // The result is judged by what is on disk, not by the error code, so a folder that already
    // exists is fine. symlink_status does not follow a link in the last part of the path, so a
    // link to a folder fails here.
    if (!std::filesystem::is_directory(std::filesystem::symlink_status(root_ + name)))
      return Fail(error, "folder \"" + name + "\" cannot be made");
    return true;
  }

  bool Extract(zip_uint64_t index, const std::string& name, std::string& error) {
    const size_t slash = name.rfind('/');
    // An archive need not list its folders: for "ui/icons/a.png" this makes "ui/icons" before the
    // file is opened.
    if (slash != std::string::npos && !CreateFolder(name.substr(0, slash), error)) return false;
    std::unique_ptr<zip_file_t, EntryClose> entry(zip_fopen_index(archive_, index, 0));
    if (entry == nullptr) return Fail(error, "entry \"" + name + "\" cannot be opened");
    // Every return before Commit lets the destructor remove the temporary file.
    FileWrite out(root_ + name);
    if (!out.IsOpen()) return Fail(error, "\"" + name + "\" cannot be written");
    created_.push_back(root_ + name);
    char buffer[64 * 1024];
    uint64_t entryBytes = 0;
    zip_int64_t read = 0;
    while ((read = zip_fread(entry.get(), buffer, sizeof buffer)) > 0) {
      entryBytes += static_cast<uint64_t>(read);
      total_ += static_cast<uint64_t>(read);
      // Both bounds are tested before the piece is written, so an entry that expands enormously is
      // stopped at most one buffer past its bound.
      if (entryBytes > limits_.maxEntryBytes)
        return Fail(error, "entry \"" + name + "\" is over the bound of one file");
      if (total_ > limits_.maxTotalBytes) return Fail(error, "archive unpacks past the bound of a release");
      if (!out.Write(buffer, static_cast<size_t>(read)))
        return Fail(error, "\"" + name + "\" cannot be written");
    }
    // The loop ends on 0 as well as on a negative result; only the latter means damaged data, and
    // it must be caught before Commit puts the file in place.
    if (read < 0) return Fail(error, "entry \"" + name + "\" is damaged");
    if (!out.Commit()) return Fail(error, "\"" + name + "\" cannot be written");
    return true;
  }

  zip_t* archive_;
  const std::string& root_;
  const ZipUnpacker::Limits& limits_;
  std::vector<std::string> created_;
  uint64_t total_ = 0;
};

}  // namespace

bool ZipUnpacker::Unpack(const std::string& zipPath, const std::string& root, const Limits& limits,
                         uint64_t& written, std::string& error) {
  int code = 0;
  // ZIP_CHECKCONS makes libzip run stricter consistency checks on opening and refuse an archive
  // that fails them.
  std::unique_ptr<zip_t, ArchiveClose> archive(zip_open(zipPath.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code));
  if (archive == nullptr) {
    error = "not a zip archive (libzip error " + std::to_string(code) + ")";
    return false;
  }
  const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
  // The sign is tested first, since a negative count would turn into a huge number in the cast.
  if (count < 0 || static_cast<uint64_t>(count) > limits.maxEntries) {
    error = "archive has too many entries";
    return false;
  }
  Unpacking unpacking(archive.get(), root, limits);
  for (zip_int64_t i = 0; i < count; ++i) {
    if (!unpacking.Entry(static_cast<zip_uint64_t>(i), error)) {
      unpacking.Undo();
      return false;
    }
  }
  // Set on success alone; after a failure the caller's value is unchanged.
  written = unpacking.Total();
  return true;
}

}  // namespace vx
