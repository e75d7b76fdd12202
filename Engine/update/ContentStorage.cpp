// ContentStorage.
#include "Engine/update/ContentStorage.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "Engine/assets/FileUtils.h"
#include "Engine/base/FileWrite.h"
#include "Engine/base/Log.h"
#include "Engine/update/ContentPath.h"

namespace vx {

namespace fs = std::filesystem;

namespace {

// The staged regular files as paths relative to the staging folder (links are never followed
// and never listed; the staging folder only ever holds what this updater wrote).
std::vector<std::string> StagedFiles(const std::string& staging) {
  // The list is complete before the caller removes or renames anything, so the walk never runs
  // over a folder that is changing.
  std::vector<std::string> files;
  std::error_code ec;
  // symlink_status keeps a staging folder that is itself a link from being walked; a missing
  // folder gives an empty list.
  if (!fs::is_directory(fs::symlink_status(staging, ec))) return files;
  for (fs::recursive_directory_iterator it(staging, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec) || it->is_symlink(ec)) continue;
    // The generic form uses '/' on every system, which lets the callers compare these paths with
    // the ones in a manifest.
    files.push_back(it->path().lexically_relative(staging).generic_string());
  }
  return files;
}

}  // namespace

ContentStorage::ContentStorage(std::string root) : root_(std::move(root)) {
  if (root_.empty() || root_.back() != '/') root_ += '/';
}

bool ContentStorage::ReadManifest(Manifest& out) const {
  std::ifstream file(root_ + kManifest, std::ios::binary);
  if (!file) return false;
  std::ostringstream text;
  text << file.rdbuf();
  std::string error;
  // The false asks for a full manifest and not a version file. A file that opens but does not
  // parse is logged; one that cannot be opened is not.
  if (Manifest::Parse(text.str(), false, out, error)) return true;
  EngineLog(LogPriority::kWarn, "ContentStorage: the stored manifest is unusable (%s)", error.c_str());
  return false;
}

bool ContentStorage::Wipe() {
  return FileUtils::RemoveDirectory(root_) && FileUtils::CreateDirectory(root_);
}

// An empty `keep` removes every staged file, half-written ones included; the emptied folders stay.
void ContentStorage::PruneStaging(const std::set<std::string>& keep) {
  std::error_code ec;
  for (const std::string& path : StagedFiles(Staging()))
    if (keep.count(path) == 0) fs::remove(Staging() + path, ec);
}

// True tells that the mark was found, not that the moves worked. After a failed move PutInPlace
// has emptied the folder, so a following ReadManifest finds nothing.
bool ContentStorage::FinishInterruptedInstall() {
  std::error_code ec;
  if (!fs::is_regular_file(fs::symlink_status(Staging() + kManifest, ec))) return false;
  EngineLog(LogPriority::kInfo, "ContentStorage: completing the release staged in %s", Staging().c_str());
  PutInPlace();
  return true;
}

// Call it only once every asset is staged, because from the moment the mark exists the next start
// will finish the install. If the mark cannot be written, nothing is moved and the installed
// release stays as it was.
bool ContentStorage::Install(const Manifest& manifest) {
  const std::string text = manifest.Write();
  return FileWrite::WriteWhole(Staging() + kManifest, text.data(), text.size()) && PutInPlace();
}

bool ContentStorage::PutInPlace() {
  // The manifest goes last: its rename takes the mark away, and until then an interrupted run can
  // be repeated.
  if (MoveStagedFiles() && std::rename((Staging() + kManifest).c_str(), (root_ + kManifest).c_str()) == 0) {
    FileUtils::RemoveDirectory(Staging());
    return true;
  }
  // Some files of the new release may be in place beside the old one's: keep neither.
  EngineLog(LogPriority::kError,
            "ContentStorage: the release could not be put in place; stored content removed");
  Wipe();
  return false;
}

// Can be run again after an interruption, since files already moved are no longer listed. The root
// is not cleared first: assets that the new release shares with the old one are not staged and
// must stay where they are.
bool ContentStorage::MoveStagedFiles() {
  bool all = true;
  for (const std::string& path : StagedFiles(Staging())) {
    // The mark is left for PutInPlace to move, and partly written files are not content.
    if (path == kManifest || path.ends_with(FileWrite::kPartSuffix)) continue;
    if (!ContentPath::HasNoLinks(root_, path)) {
      EngineLog(LogPriority::kError,
                "ContentStorage: \"%s\" meets a link or a file on its way; not installed", path.c_str());
      all = false;
      // Goes on after a failure so that the log names each file that could not be installed; one
      // failure is enough to make the result false.
      continue;
    }
    const size_t slash = path.rfind('/');
    if (slash != std::string::npos) FileUtils::CreateDirectory(root_ + path.substr(0, slash));
    if (std::rename((Staging() + path).c_str(), (root_ + path).c_str()) != 0) {
      EngineLog(LogPriority::kError, "ContentStorage: \"%s\" could not be moved into place", path.c_str());
      all = false;
    }
  }
  return all;
}

}  // namespace vx
