// KeepDataHandle: the save and read procedures of a record file.
#include "Keep/KeepDataHandle.h"

#include "Base/MyDebug.h"
#include "Base/MySingleton.h"
#include "Keep/KeepData.h"
#include "Keep/KeepFile.h"
#include "Keep/KeepReader.h"
#include "Keep/KeepWriter.h"
#include "Keep/SafeFile.h"

// Moves one record between memory and its file. Save checks the record's guard, encodes the record
// into a complete image in memory and only then hands it to the atomic writer. Read takes the
// whole file, passes it through Load, and moves a file that exists but did not load out of the
// way. Encode and Load touch no file, so they can also work on plain bytes. The record is borrowed
// and must outlive the handle.
KeepDataHandle::KeepDataHandle(std::string path, KeepData* record)
    : path_(std::move(path)), record_(record) {}

std::vector<uint8_t> KeepDataHandle::Encode(KeepData& record) {
  const int size = record.GetMemorySize();
  if (size < 0) return {};
  std::vector<uint8_t> payload(static_cast<size_t>(size), 0);
  KeepWriter cursor(payload.data(), payload.size());
  record.Save(cursor);
  // Both tests are needed: Failed catches a record that writes more than it announced, the offset
  // one that writes less. With 10 bytes announced and 8 written, the offset is 8 and the result is
  // empty. A good image has at least its 12-byte header, so empty can only mean failure.
  if (cursor.Failed() || cursor.Offset() != payload.size()) return {};
  return KeepFile::Pack(payload);
}

bool KeepDataHandle::Save() {
  // The guard is tested before encoding because the payload is taken from the live contents; a
  // changed value would otherwise be written with a valid checksum.
  if (!record_->Check()) {
    MySingleton<MyDebug>::GetInstance()->Error(eResultKeep, "KeepDataHandle::Save check fail");
    return false;
  }
  const std::vector<uint8_t> bytes = Encode(*record_);
  if (bytes.empty()) {
    MySingleton<MyDebug>::GetInstance()->Error(eResultKeep, "KeepDataHandle::Save size mismatch %s",
                                               path_.c_str());
    return false;
  }
  return SafeFile::WriteAtomically(path_, bytes.data(), bytes.size(), syncToDisk_);
}

bool KeepDataHandle::Read() {
  std::vector<uint8_t> bytes;
  bool exists = false;
  bool loaded = false;
  // Reading stops past the largest save file; Load refuses such a file.
  if (SafeFile::ReadAll(path_, KeepFile::kMaxFileSize, bytes, exists)) {
    loaded = Load(bytes.data(), bytes.size(), *record_, path_.c_str());
  } else if (exists) {
    // Load never ran on this path, so the damage is logged here. A missing file skips both
    // branches and stays quiet.
    MySingleton<MyDebug>::GetInstance()->Error(eResultKeep, "[Error] User override save data!");
  }
  // The next save would replace the damaged file; whatever could still be recovered from it
  // is moved out of the way first.
  if (!loaded && exists) SetAside();
  return loaded;
}

void KeepDataHandle::SetAside() const {
  MyDebug* debug = MySingleton<MyDebug>::GetInstance();
  std::string why;
  const std::string target = SafeFile::SetAside(path_, kKeptDamaged, why);
  // An empty name means the move failed and the reason is in why. Read still returns false either
  // way.
  if (target.empty()) {
    debug->Warn(eResultKeep, "KeepDataHandle::Read %s is damaged and could not be set aside: %s",
                path_.c_str(), why.c_str());
    return;
  }
  debug->Warn(eResultKeep, "KeepDataHandle::Read %s is damaged; kept as %s", path_.c_str(), target.c_str());
}

bool KeepDataHandle::Load(const uint8_t* data, size_t size, KeepData& record, const char* origin) {
  MyDebug* debug = MySingleton<MyDebug>::GetInstance();
  KeepFile::Image image;
  const KeepFile::Status status = KeepFile::Unpack(data, size, image);
  if (status != KeepFile::Status::kOk) {
    debug->Log(eLogNormal, "KeepDataHandle::Read %s: %s", origin, KeepFile::Describe(status));
    debug->Error(eResultKeep, "[Error] User override save data!");
    return false;
  }
  // The cursor points into image.payload, so image has to live until the record has been read.
  KeepReader cursor(image.payload.data(), image.payload.size());
  // The stored version is not compared with kVersion here; it is passed on to the record. Leaving
  // the record untouched on failure depends on its Read keeping nothing from a partial read.
  if (!record.Read(image.version, cursor)) {
    debug->Log(eLogNormal, "KeepDataHandle::Read %s: a block runs past the payload", origin);
    debug->Error(eResultKeep, "[Error] User override save data!");
    return false;
  }
  return true;
}
