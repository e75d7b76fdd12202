// ExtraKeep: the rated flag and the mission progress.
#include "Keep/ExtraKeep.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "Base/MyDebug.h"
#include "Base/MySingleton.h"
#include "Data/MyMissionDataMgr.h"
#include "Engine/base/BoundedJson.h"
#include "Keep/KeepGuard.h"
#include "Keep/KeepReader.h"
#include "Keep/KeepWriter.h"
#include "Service/MyServiceMgr.h"

namespace {
// Keeps a JSON document as the working copy and a text as the saved copy. Changes go to the
// document, refresh the guard value and set the dirty flag; the text is rebuilt from it when a
// size or a save is asked for. Reading goes the other way, from text to document. Mission progress
// also pays out rewards through the service manager when a change crosses award targets.
constexpr const char* kRanked = "a";
}  // namespace

// Uses the base refresh, which leaves the dirty flag unset, so a record that is never filled saves
// an empty block. ReadFinish in turn ignores an empty block.
ExtraKeep::ExtraKeep() {
  doc_.SetObject();
  KeepData::UpdateCheckValue();
}

std::string ExtraKeep::Serialise() const {
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  // The document only ever holds what a bounded parse accepted plus flat members, so the
  // bound cannot be reached; an empty object stands in should it ever be.
  if (!vx::BoundedJson::Write(doc_, writer)) return "{}";
  return std::string(buffer.GetString(), buffer.GetSize());
}

int ExtraKeep::GetMemorySize() {
  UpdateJson();
  return static_cast<int>(4 + text_.size());
}

void ExtraKeep::Save(KeepWriter& cursor) {
  UpdateJson();
  cursor.Block(text_);
}

bool ExtraKeep::Read(int version, KeepReader& cursor) {
  (void)version;
  const char* data = nullptr;
  int32_t length = 0;
  if (!cursor.Block(data, length)) return false;
  ReadFinish(data, length);
  return true;
}

// Hashes a fresh serialisation and not the stored text, so spacing in a text that was read in does
// not affect the guard.
int ExtraKeep::GetCheckValue() {
  const std::string text = Serialise();
  return KeepGuard::Hash(text.data(), text.size());
}

void ExtraKeep::UpdateCheckValue() {
  KeepData::UpdateCheckValue();
  dirty_ = true;
}

void ExtraKeep::New() {
  doc_.SetObject();
  // StringRef stores the pointer without copying, which suits a constant that lives for the whole
  // run.
  doc_.AddMember(rapidjson::StringRef(kRanked), false, doc_.GetAllocator());
  UpdateCheckValue();
}

void ExtraKeep::UpdateJson() {
  if (!dirty_) return;
  dirty_ = false;
  text_ = Serialise();
}

void ExtraKeep::ReadFinish(const char* text, int length) {
  if (text == nullptr || length <= 0) return;
  text_.assign(text, static_cast<size_t>(length));
  rapidjson::Document parsed;
  const rapidjson::ParseResult result = vx::BoundedJson::Parse(parsed, text_);
  // Valid JSON that is not an object, such as a list, is refused too, because the member lookups
  // elsewhere need an object.
  if (result.IsError() || !parsed.IsObject()) {
    const std::string code =
        result.IsError() ? std::to_string(static_cast<int>(result.Code())) : "not an object";
    MySingleton<MyDebug>::GetInstance()->Error(eResultKeep, "ExtraKeep::Read parse %s error %s",
                                               text_.c_str(), code.c_str());
    // An unreadable record becomes an empty object. The step below then adds the rated flag and
    // marks the text dirty, so the next save replaces the bad text.
    parsed.SetObject();
  }
  // The swap exchanges the allocators along with the values, so the new contents outlive `parsed`.
  doc_.Swap(parsed);
  if (!doc_.HasMember(kRanked)) {
    doc_.AddMember(rapidjson::StringRef(kRanked), false, doc_.GetAllocator());
    dirty_ = true;
  }
  // The base version is called on purpose: the text just read already matches the document, so it
  // need not be rebuilt unless the flag was added above.
  KeepData::UpdateCheckValue();
}

bool ExtraKeep::IsRanked() const {
  auto it = doc_.FindMember(kRanked);
  // A missing flag, or one that is not a boolean, counts as not rated.
  return it != doc_.MemberEnd() && it->value.IsBool() && it->value.GetBool();
}

// Returns true only when the flag changes, so a repeated call reports false and leaves the guard
// and text alone.
bool ExtraKeep::_SetRanked() {
  if (IsRanked()) return false;
  auto it = doc_.FindMember(kRanked);
  if (it == doc_.MemberEnd()) {
    doc_.AddMember(rapidjson::StringRef(kRanked), true, doc_.GetAllocator());
  } else {
    it->value.SetBool(true);
  }
  UpdateCheckValue();
  return true;
}

int64_t ExtraKeep::GetMissionProgress(const std::string& missionID) const {
  auto it = doc_.FindMember(
      rapidjson::StringRef(missionID.data(), static_cast<rapidjson::SizeType>(missionID.size())));
  // Missing or non-integer progress counts as 0, and the next change overwrites it with an
  // integer.
  if (it == doc_.MemberEnd() || !it->value.IsInt64()) return 0;
  return it->value.GetInt64();
}

bool ExtraKeep::_SetMissionProgress(const std::string& missionID, int64_t delta) {
  if (delta == 0) return false;
  const int64_t before = GetMissionProgress(missionID);
  int64_t after = 0;
  // A sum past the 64-bit range stays at its bound; progress only grows for positive amounts.
  if (__builtin_add_overflow(before, delta, &after)) after = delta > 0 ? INT64_MAX : INT64_MIN;
  auto it = doc_.FindMember(
      rapidjson::StringRef(missionID.data(), static_cast<rapidjson::SizeType>(missionID.size())));
  if (it == doc_.MemberEnd()) {
    // The key is copied into the document's allocator because missionID belongs to the caller; a
    // StringRef could dangle once the call ends.
    rapidjson::Value key(missionID.data(), static_cast<rapidjson::SizeType>(missionID.size()),
                         doc_.GetAllocator());
    doc_.AddMember(key, rapidjson::Value(after), doc_.GetAllocator());
  } else {
    it->value.SetInt64(after);
  }
  UpdateCheckValue();

  const MissionData* row = MySingleton<MyMissionDataMgr>::GetInstance()->GetData(missionID);
  // Without a matching mission row the progress is still stored, but nothing is paid and the
  // result is false.
  if (row->EventID.empty() || row->EventID != missionID) return false;
  for (const MissionData::Award& step : row->EventAwards) {
    // Relies on targets in ascending order. With targets 10 and 20, going from 8 to 13 pays the
    // first step and stops at the second; going on from 13 to 21 skips the first and pays the
    // second.
    if (after < step.Target) break;
    if (before >= step.Target) continue;
    MySingleton<MyServiceMgr>::GetInstance()->AddReward(missionID, static_cast<RewardType>(step.Kind),
                                                        step.Amount);
  }
  return true;
}
