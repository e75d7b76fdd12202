// MySetKeep: volumes, stage unlocking and the settings file.
#include "Keep/MySetKeep.h"

#include <cmath>
#include <cstring>

#include "Base/MyDebug.h"
#include "Base/MyEvent.h"
#include "Base/MySingleton.h"
#include "Data/MyStageDataMgr.h"
#include "Engine/assets/FileUtils.h"
#include "Engine/event/EventDispatcher.h"
#include "Engine/scene/Director.h"
#include "Keep/KeepDataHandle.h"
#include "Keep/KeepGuard.h"
#include "Keep/KeepReader.h"
#include "Keep/KeepWriter.h"
#include "Keep/NoticeRow.h"
#include "PreMgr/MyNoticeMgr.h"

namespace {

// A stored or given volume outside 0..1 (a damaged file, a wrong caller) is brought back in.
float Sane(float v) {
  // NaN compares false with everything and would pass the range test below unchanged, so it is
  // caught first and becomes full volume.
  if (std::isnan(v)) return 1.0f;
  return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}

}  // namespace

MySetKeep::MySetKeep() : MySetKeep(true) {}

MySetKeep::MySetKeep(bool readFile) {
  if (readFile) {
    InitData();
  } else {
    // No handle_ is made on this path, so a later Refresh reports failure instead of writing a
    // file.
    UpdateCheckValue();
  }
}

MySetKeep::~MySetKeep() = default;

void MySetKeep::InitData() {
  // InitData may run again on a live object; the coin listener is dropped first and Create
  // registers it anew.
  Unregister();
  unlockedStage_ = 1;
  std::memset(padding_, 0, sizeof padding_);
  musicVolume_ = 1.0f;
  effectVolume_ = 1.0f;
  nextStage_ = nullptr;
  // Guards the first-run values before the file is tried, so they stand with a matching check
  // value if the read fails.
  UpdateCheckValue();
  handle_ = std::make_unique<KeepDataHandle>(vx::FileUtils::Get().GetWritablePath() + kFileName, this);
  handle_->Read();
}

void MySetKeep::Create() {
  InitStage();
  // LevelID 0 marks the table's empty row: no stage is left to unlock, so coin changes need not be
  // followed.
  if (nextStage_->LevelID != 0) RegistEventMoneyChange();
  vx::Director::Get().GetEventDispatcher().DispatchCustomEvent(MyEvent::kSetChange);
}

void MySetKeep::Destroy() {
  Refresh();
}

void MySetKeep::Save(KeepWriter& cursor) {
  cursor.U16(unlockedStage_);
  cursor.Bytes(padding_, sizeof padding_);
  cursor.F32(musicVolume_);
  cursor.F32(effectVolume_);
}

bool MySetKeep::Read(int version, KeepReader& cursor) {
  (void)version;
  uint16_t unlocked = 0;
  const uint8_t* padding = nullptr;
  float music = 0;
  float effect = 0;
  // Fields go into locals first, so a record that ends early leaves the current settings
  // untouched. The order must mirror Save: 2 + 2 + 4 + 4 bytes make the 12 of kPayloadSize.
  if (!cursor.U16(unlocked) || !cursor.Take(sizeof padding_, padding) || !cursor.F32(music) ||
      !cursor.F32(effect))
    return false;
  unlockedStage_ = unlocked;
  std::memcpy(padding_, padding, sizeof padding_);
  musicVolume_ = Sane(music);
  effectVolume_ = Sane(effect);
  UpdateCheckValue();
  return true;
}

// Hashes exactly what Save writes, so a field added there is covered too, provided kPayloadSize
// grows with it.
int MySetKeep::GetCheckValue() {
  uint8_t bytes[kPayloadSize];
  KeepWriter cursor(bytes, sizeof bytes);
  MySetKeep::Save(cursor);  // also runs while the record is being built
  return KeepGuard::Hash(bytes, sizeof bytes);
}

void MySetKeep::OnEventMoneyChange(vx::EventCustom* event) {
  UpdateStage(*static_cast<const int64_t*>(event->GetUserData()));
}

bool MySetKeep::SetVolume(float& stored, float v) {
  // Clamping comes before the comparison, so asking for 1.4 while 1.0 is stored counts as
  // unchanged and writes no file.
  v = Sane(v);
  if (v == stored) return true;
  stored = v;
  UpdateCheckValue();
  vx::Director::Get().GetEventDispatcher().DispatchCustomEvent(MyEvent::kSetChange);
  return Refresh();
}

bool MySetKeep::SetMusicVolume(float v) {
  return SetVolume(musicVolume_, v);
}

bool MySetKeep::SetEffectVolume(float v) {
  return SetVolume(effectVolume_, v);
}

void MySetKeep::InitStage() {
  // With 65535 (all unlocked) the sum wraps to 0 in 16 bits, the ID of the empty row; UpdateStage
  // relies on the reverse wrap.
  const uint16_t next = static_cast<uint16_t>(unlockedStage_ + 1);
  nextStage_ = MySingleton<MyStageDataMgr>::GetInstance()->GetData(next);
}

void MySetKeep::UpdateStage(int64_t coins) {
  if (nextStage_ == nullptr) InitStage();
  MyStageDataMgr* stages = MySingleton<MyStageDataMgr>::GetInstance();
  // One coin change can unlock several stages. If stages 2, 3 and 4 cost 100, 500 and 2000, 800
  // coins push two notices and stop at stage 4, leaving 3 as the highest unlocked.
  while (nextStage_->LevelID != 0 && coins >= nextStage_->Level_OpenMoney) {
    NoticeRow::Push(eNotifyStageUnlocked);
    nextStage_ = stages->GetData(static_cast<uint16_t>(nextStage_->LevelID + 1));
  }
  // On the empty row 0 - 1 wraps to 65535, which is kAllUnlocked.
  const uint16_t unlocked = static_cast<uint16_t>(nextStage_->LevelID - 1);
  // Saves once after the loop, however many stages were unlocked, and not at all when coins
  // changed without effect.
  if (unlocked != unlockedStage_) {
    unlockedStage_ = unlocked;
    UpdateCheckValue();
    Refresh();
  }
  if (nextStage_->LevelID == 0 && IsRegistered()) Unregister();
}

bool MySetKeep::Refresh() {
  if (handle_ && handle_->Save()) return true;
  MySingleton<MyDebug>::GetInstance()->Error(eResultKeep, " MySetKeep::save fail");
  return false;
}
