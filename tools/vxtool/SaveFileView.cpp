// SaveFileView: reading a save file for the tools through the game's own reader.
#include "SaveFileView.h"

#include <filesystem>
#include <string>

#include "Engine/base/FileRead.h"
#include "Keep/KeepDataHandle.h"
#include "Keep/KeepReader.h"
#include "Keep/MyRoleKeep.h"
#include "Keep/MySetKeep.h"

namespace vxtool {

// A damaged save still returns true; status and accepted then tell what is wrong with it. False is
// kept for a path that is no regular file or cannot be read.
bool SaveFileView::Open(const std::string& path, std::string& error) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    error = "no such file";
    return false;
  }
  std::string text;
  if (!vx::ReadWholeFile(path, text)) {
    error = "cannot be read";
    return false;
  }
  bytes.assign(text.begin(), text.end());
  status = KeepFile::Unpack(bytes.data(), bytes.size(), image);
  const std::string name = std::filesystem::path(path).filename().string();
  // The payload length counts only if the file was long enough to unpack.
  const bool settingsSized = status != KeepFile::Status::kTooShort && image.length == MySetKeep::kPayloadSize;
  // A known file name decides before the size does: a file with the profile's name stays a profile
  // even at the settings' payload size. Size settles other names.
  kind = name == MySetKeep::kFileName || (name != MyRoleKeep::kFileName && settingsSized) ? Kind::kSettings
                                                                                          : Kind::kProfile;
  if (kind == Kind::kSettings) {
    settings = std::make_unique<MySetKeep>(false);
    accepted = KeepDataHandle::Load(bytes.data(), bytes.size(), *settings, path.c_str());
    WalkSettings();
  } else {
    profile = std::make_unique<MyRoleKeep>(false);
    accepted = KeepDataHandle::Load(bytes.data(), bytes.size(), *profile, path.c_str());
    WalkProfile();
  }
  return true;
}

void SaveFileView::WalkProfile() {
  KeepReader in(image.payload.data(), image.payload.size());
  // The read happens while the arguments are evaluated, so Offset here is already past the block
  // and the difference is its length.
  auto add = [&](const char* name, size_t start, bool ok) {
    blocks.push_back({name, start, in.Offset() - start, ok});
    return ok;
  };
  const uint8_t* bytesAt = nullptr;
  size_t start = in.Offset();
  if (!add("base record", start, in.Take(56, bytesAt))) return;
  for (const char* name : {"account id", "Facebook object id", "Facebook user id", "name"}) {
    start = in.Offset();
    // The length byte counts too: a five-byte name makes a block of 6.
    uint8_t n = 0;
    if (!add(name, start, in.U8(n) && in.Take(n, bytesAt))) return;
  }
  for (const char* name : {"extra record", "role flags", "skill levels"}) {
    start = in.Offset();
    int32_t n = 0;
    if (!add(name, start, in.Length(n) && in.Take(static_cast<size_t>(n), bytesAt))) return;
  }
  // Reached only when all eight blocks were complete; an earlier stop leaves the broken block
  // last.
  unreadBytes = in.Remaining();
}

void SaveFileView::WalkSettings() {
  const size_t n = image.payload.size();
  // A payload of 10 bytes gives an incomplete block of 10, one of 15 a complete block of 12 with 3
  // unread.
  blocks.push_back({"settings", 0, n < 12 ? n : 12, n >= 12});
  unreadBytes = n > 12 ? n - 12 : 0;
}

}  // namespace vxtool
