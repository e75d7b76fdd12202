// MySetKeep: the settings record "adc.bin" — music and effect volumes and how many stages the
// player has unlocked. Stages unlock by wealth: on every coin change each following stage whose
// opening price the coins now reach is unlocked in turn, with a notice for each.
#pragma once

#include <cstdint>
#include <memory>

#include "Base/Receivers.h"
#include "Base/Singletonable.h"
#include "Keep/KeepData.h"

class KeepDataHandle;
struct StageData;

class MySetKeep : public KeepData, public RecvMoneyChange, public Singletonable {
 public:
  static constexpr const char* kFileName = "adc.bin";
  static constexpr uint16_t kAllUnlocked = 65535;
  static constexpr int kPayloadSize = 12;

  MySetKeep();
  // With false: first-run values only, no file read (tools).
  explicit MySetKeep(bool readFile);
  ~MySetKeep() override;

  // First-run values, then the file in the writable directory when it reads. Also used to
  // start over (tests, a changed writable directory).
  void InitData();
  void Create() override;
  void Destroy() override;

  int GetMemorySize() override { return kPayloadSize; }
  void Save(KeepWriter& cursor) override;
  bool Read(int version, KeepReader& cursor) override;
  int GetCheckValue() override;

  void OnEventMoneyChange(vx::EventCustom* event) override;

  // Volumes are kept between 0 and 1; setting the stored value again does nothing.
  bool SetMusicVolume(float v);
  bool SetEffectVolume(float v);
  float GetMusicVolume() const { return musicVolume_; }
  float GetEffectVolume() const { return effectVolume_; }
  // The highest stage ID the player may enter; 65535 once every stage is unlocked.
  uint16_t GetUnlockedStage() const { return unlockedStage_; }

  void InitStage();
  void UpdateStage(int64_t coins);
  // The stage that unlocks next, or the stage table's empty row.
  const StageData* GetNextStage() const { return nextStage_; }
  bool Refresh();

 private:
  bool SetVolume(float& stored, float v);

  std::unique_ptr<KeepDataHandle> handle_;
  uint16_t unlockedStage_ = 1;
  uint8_t padding_[2] = {};
  float musicVolume_ = 1.0f;
  float effectVolume_ = 1.0f;
  const StageData* nextStage_ = nullptr;
};
