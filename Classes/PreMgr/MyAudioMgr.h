// MyAudioMgr: the game's background music (one looped track at a time) and sound effects,
// named by their number in the audio table. Volumes follow the settings record through
// "eSetChange"; every scene change silences everything, and each scene starts its own music.
#pragma once

#include <cstdint>
#include <map>

#include "Base/Receivers.h"
#include "Base/Singletonable.h"

struct AudioData;

// A looped effect that should be playing: its row and its current audio id (invalid while the
// effect volume is 0).
struct AnudioPlayData {
  const AudioData* row;
  int32_t id;
};

class MyAudioMgr : public Singletonable, public RecvSceneChange, public RecvSetChange {
 public:
  MyAudioMgr();

  void Create() override;
  void Destroy() override {}

  void PlayBG(unsigned short number);
  void RemoveBG();
  void PlayEffect(unsigned short number, bool loop);
  void RemoveLoopEffect(unsigned short number);
  void RemoveAllEffect();
  void RemoveAll();
  void PauseAll();
  void ResumeAll();
  void UpdateBGVolume();
  void UpdateEffectVolume();

  void OnEventSceneChange(vx::EventCustom* event) override;
  void OnEventSetChange(vx::EventCustom* event) override;

  double GetMusicVolume() const { return musicVolume_; }
  double GetEffectVolume() const { return effectVolume_; }

 private:
  double musicVolume_ = 1.0;
  double effectVolume_ = 1.0;
  const AudioData* musicRow_ = nullptr;  // the track that should be playing, even while muted
  int32_t musicId_;
  std::map<uint16_t, AnudioPlayData> loopEffects_;
};
