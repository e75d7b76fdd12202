// ContentRelease.
#include "ContentRelease.h"

#include <zip.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "Engine/base/FileWrite.h"
#include "Engine/update/ContentPath.h"
#include "Engine/update/Manifest.h"
#include "Engine/update/Sha256.h"

namespace vxtool {

namespace {

namespace fs = std::filesystem;

constexpr const char* kPackagedManifest = "projectAndroid.manifest";
// Accepted in place of a web URL by CheckPlaces and written into the manifest addresses as it
// stands.
constexpr const char* kPlaceholder = "{base}";

// Returns false so that a caller can set the message and leave in one statement.
bool Fail(std::string& error, std::string text) {
  error = std::move(text);
  return false;
}

// Binary mode keeps the bytes as they are on disk, which the sizes and hashes in the manifest
// depend on.
std::string ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Looks for a dot at the start of any part of the path: ".cache/a" and "Data/.tmp" are hidden,
// "Data/a.json" is not. The path must not be empty, as front() reads its first character.
bool IsHidden(const std::string& path) {
  return path.front() == '.' || path.find("/.") != std::string::npos;
}

// Every file of `dir` as a release path, in order; links and names the game refuses stop it.
bool ListFiles(const std::string& dir, std::set<std::string>& files, std::string& error) {
  std::error_code ec;
  // The error code overloads report a failed open or step through ec, which ends the loop and is
  // turned into an error after it.
  for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string path = it->path().lexically_relative(dir).generic_string();
    if (IsHidden(path)) continue;
    // Has to come before is_regular_file, which follows links and would accept a link to a file.
    // Hidden entries are skipped earlier, so a hidden link does not stop the release.
    if (it->is_symlink())
      return Fail(error, "\"" + path + "\" is a symbolic link; a release carries files only");
    if (!it->is_regular_file() || path == kPackagedManifest) continue;
    if (!vx::ContentPath::IsSafe(path))
      return Fail(error, "\"" + path + "\" is not a file name the game accepts");
    files.insert(path);
  }
  return ec ? Fail(error, "\"" + dir + "\" cannot be read: " + ec.message()) : true;
}

bool Zip(const std::string& dir, const std::vector<std::string>& paths, const std::string& target,
         std::string& error) {
  int code = 0;
  zip_t* archive = zip_open(target.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  if (archive == nullptr) return Fail(error, "\"" + target + "\" cannot be made");
  for (const std::string& path : paths) {
    std::string file = dir;
    file += '/';
    file += path;
    // libzip reads the source when zip_close runs, so the files must stay in place until then. The
    // length -1 means up to the end of the file.
    zip_source_t* source = zip_source_file(archive, file.c_str(), 0, -1);
    if (source == nullptr || zip_file_add(archive, path.c_str(), source, ZIP_FL_ENC_UTF_8) < 0) {
      // The archive takes over the source once zip_file_add succeeds; after a failure it still
      // belongs to this function and is freed here. zip_discard then drops the archive without
      // writing it.
      zip_source_free(source);
      zip_discard(archive);
      return Fail(error, "\"" + path + "\" cannot be archived");
    }
  }
  return zip_close(archive) == 0 ? true : Fail(error, "\"" + target + "\" cannot be written");
}

bool Put(const std::string& out, const std::string& path, const std::string& bytes, bool compressed,
         vx::Manifest& manifest, std::string& error) {
  std::error_code ec;
  // `out` must end in a slash, since it is joined to the path as plain text.
  fs::create_directories(fs::path(out + path).parent_path(), ec);
  if (!vx::FileWrite::WriteWhole(out + path, bytes.data(), bytes.size()))
    return Fail(error, "\"" + out + path + "\" cannot be written");
  // Set after the write has succeeded. Size and hash describe the bytes as published, so for an
  // archive they are those of the zip, not of the files inside.
  manifest.assets[path] = {bytes.size(), vx::Sha256::Hex(bytes.data(), bytes.size()), compressed};
  return true;
}

bool CheckPlaces(const ReleaseOptions& options, std::string& error) {
  std::error_code ec;
  // weakly_canonical resolves links and dots and also accepts an OUT that does not exist yet.
  const fs::path dir = fs::weakly_canonical(options.dir, ec);
  const fs::path out = fs::weakly_canonical(options.out, ec);
  // The added slash makes the prefix test compare whole folder names: "/w/rel" does not hold
  // "/w/release", but "/w/rel/" does hold "/w/rel/out/". Equal folders are refused too.
  const std::string outText = out.generic_string() + "/";
  const std::string dirText = dir.generic_string() + "/";
  if (outText.starts_with(dirText) || dirText.starts_with(outText))
    return Fail(error, "OUT and DIR must not hold one another");
  // A folder with files is accepted when it has a project.manifest, so a new release can be cut
  // over an earlier one.
  if (fs::exists(out) && !fs::is_empty(out, ec) && !fs::exists(out / "project.manifest")) {
    return Fail(error,
                "\"" + options.out + "\" holds files that are not a release; give an empty or new folder");
  }
  if (!vx::Manifest::IsWebUrl(options.baseUrl) && options.baseUrl != kPlaceholder)
    return Fail(error, "--base-url must be an http or https URL (or {base} for the reference server)");
  return true;
}

// The versions and addresses of the release, assets still empty.
vx::Manifest Head(const ReleaseOptions& options) {
  vx::Manifest manifest;
  std::string base = options.baseUrl;
  // The file names are appended directly, so a URL without a final slash gets one. The placeholder
  // stays unchanged and gives "{base}project.manifest".
  if (base.back() != '/' && base != kPlaceholder) base += '/';
  manifest.packageUrl = base;
  manifest.remoteManifestUrl = base + "project.manifest";
  manifest.remoteVersionUrl = base + "version.manifest";
  manifest.dataVersion = options.dataVersion;
  manifest.groupVersions = options.groups;
  manifest.engineVersion = "vx";
  vx::Manifest packaged;
  std::string ignored;
  // A version given in the options wins. Otherwise it comes from the packaged manifest in DIR;
  // when that does not parse, apkVersion keeps its initial value and the release goes on.
  if (options.hasApkVersion) {
    manifest.apkVersion = options.apkVersion;
  } else if (vx::Manifest::Parse(ReadWhole(options.dir + "/" + kPackagedManifest), false, packaged,
                                 ignored)) {
    manifest.apkVersion = packaged.apkVersion;
  }
  return manifest;
}

}  // namespace

bool CutRelease(const ReleaseOptions& options, ReleaseSummary& summary, std::string& error) {
  // The places and file names are checked before OUT is created, so a refusal at either step
  // leaves the disk as it was.
  if (!CheckPlaces(options, error)) return false;
  std::set<std::string> files;
  if (!ListFiles(options.dir, files, error)) return false;
  vx::Manifest manifest = Head(options);
  // Appending an empty path adds the final slash that Put and the names below rely on.
  const std::string out = (fs::path(options.out) / "").generic_string();
  fs::create_directories(out);

  for (const std::string& folder : options.archives) {
    if (!vx::ContentPath::IsSafe(folder) || !fs::is_directory(options.dir + "/" + folder))
      return Fail(error, "--archive \"" + folder + "\" is not a folder of " + options.dir);
    std::vector<std::string> inside;
    // The set is sorted, so a folder's files lie side by side from lower_bound on. Erasing them
    // keeps them from being published a second time by the loop over loose files. For "Sound", the
    // slash takes "Sound/a.ogg" and leaves "Sounds.json".
    for (auto it = files.lower_bound(folder + "/"); it != files.end() && it->starts_with(folder + "/");)
      inside.push_back(*it), it = files.erase(it);
    // The zip is built under a temporary name, read back and removed whether or not zipping
    // worked; Put then writes the bytes under the final name and records them.
    const std::string zipPath = out + folder + ".zip.part";
    const bool zipped = Zip(options.dir, inside, zipPath, error);
    const std::string bytes = zipped ? ReadWhole(zipPath) : "";
    fs::remove(zipPath);
    if (!zipped || !Put(out, folder + ".zip", bytes, true, manifest, error)) return false;
  }
  for (const std::string& path : files)
    if (!Put(out, path, ReadWhole(options.dir + "/" + path), false, manifest, error)) return false;

  // Must follow both loops, because Put fills in the assets that the manifest lists.
  const std::string whole = manifest.Write();
  const std::string version = manifest.Write(true);
  if (!vx::FileWrite::WriteWhole(out + "project.manifest", whole.data(), whole.size()) ||
      !vx::FileWrite::WriteWhole(out + "version.manifest", version.data(), version.size()))
    return Fail(error, "the manifests cannot be written into \"" + options.out + "\"");
  summary.assets = manifest.assets.size();
  // Adds to what summary.bytes already holds, so the caller has to pass it in at zero. An archive
  // counts with its zipped size.
  for (const auto& [path, asset] : manifest.assets) summary.bytes += asset.size;
  return true;
}

}  // namespace vxtool
