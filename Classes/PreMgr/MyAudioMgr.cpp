// MyAudioMgr: music and effects on the engine's audio engine.
#include "PreMgr/MyAudioMgr.h"

#include "Base/MyDebug.h"
#include "Base/MySingleton.h"
#include "Data/AudioData.h"
#include "Data/MyAudioDataMgr.h"
#include "Engine/audio/AudioEngine.h"
#include "Keep/MySetKeep.h"
#include "PreMgr/MySceneMgr.h"

namespace {
// Plays one looped music track and numbered effects, keeping what should sound apart from what
// does sound. musicRow_ and the loopEffects_ entries outlive muting while their audio ids turn
// invalid, which lets the volume updates start them again. A settings event copies the volumes and
// runs those updates; a scene change in phase 0 forgets everything. Both events arrive only after
// Create has registered for them.
constexpr int32_t kInvalidId = vx::AudioEngine::kInvalidAudioId;

const AudioData* Row(unsigned short number) {
  return MySingleton<MyAudioDataMgr>::GetInstance()->GetData(number);
}

int32_t PlayRow(const AudioData* row, bool loop, double volume) {
  // A number without a table row ends here as an invalid id, which the callers treat as nothing
  // playing.
  if (row == nullptr) return kInvalidId;
  return vx::AudioEngine::Play2d(row->AUDIO_PATH, loop, static_cast<float>(volume));
}
}  // namespace

MyAudioMgr::MyAudioMgr() : musicId_(kInvalidId) {
  // Without an audio output the game goes on; every later call simply plays nothing.
  if (!vx::AudioEngine::LazyInit())
    MySingleton<MyDebug>::GetInstance()->Log(eLogNormal, "MyAudioMgr::MyAudioMgr audio engine init fail");
}

void MyAudioMgr::Create() {
  RegistEventSceneChange();
  RegistEventSetChange();
}

void MyAudioMgr::PlayBG(unsigned short number) {
  const AudioData* row = Row(number);
  RemoveBG();
  if (musicVolume_ > 0) musicId_ = PlayRow(row, true, musicVolume_);
  // Stored after RemoveBG, which nulls it, and even at volume 0, so that UpdateBGVolume can start
  // the track later.
  musicRow_ = row;
}

void MyAudioMgr::RemoveBG() {
  if (musicId_ != kInvalidId) vx::AudioEngine::Stop(musicId_);
  musicId_ = kInvalidId;
  musicRow_ = nullptr;
}

void MyAudioMgr::PlayEffect(unsigned short number, bool loop) {
  // A loop already listed is not started twice. A single effect at volume 0 is dropped, while a
  // new loop goes on and is listed with an invalid id.
  if (loop ? loopEffects_.count(number) != 0 : effectVolume_ <= 0) return;
  const AudioData* row = Row(number);
  int32_t id = kInvalidId;
  if (effectVolume_ > 0) {
    id = PlayRow(row, loop, effectVolume_);
    // A loop that failed to start is not listed, so the next PlayEffect for it tries again.
    if (id == kInvalidId) return;
  }
  if (loop) loopEffects_[number] = AnudioPlayData{row, id};
}

void MyAudioMgr::RemoveLoopEffect(unsigned short number) {
  auto it = loopEffects_.find(number);
  if (it == loopEffects_.end()) return;
  if (it->second.id != kInvalidId) vx::AudioEngine::Stop(it->second.id);
  loopEffects_.erase(it);
}

void MyAudioMgr::RemoveAllEffect() {
  if (musicId_ != kInvalidId) {
    vx::AudioEngine::PauseAllExcept(musicId_);
  } else {
    vx::AudioEngine::PauseAll();
  }
  // Looped effects are forgotten here, so they are stopped rather than left paused: a later
  // ResumeAll (coming back from the background) would otherwise restart loops nothing can
  // stop any more.
  for (const auto& [number, entry] : loopEffects_)
    if (entry.id != kInvalidId) vx::AudioEngine::Stop(entry.id);
  loopEffects_.clear();
}

void MyAudioMgr::RemoveAll() {
  // This ends music, loops and single effects alike, so just the records are left to reset.
  vx::AudioEngine::StopAll();
  musicRow_ = nullptr;
  musicId_ = kInvalidId;
  loopEffects_.clear();
}

void MyAudioMgr::PauseAll() {
  vx::AudioEngine::PauseAll();
}

void MyAudioMgr::ResumeAll() {
  vx::AudioEngine::ResumeAll();
}

void MyAudioMgr::UpdateBGVolume() {
  // Going from 0.5 to 0 stops the track but keeps musicRow_; going on to 0.3 starts it afresh at
  // 0.3.
  if (musicVolume_ <= 0) {
    if (musicId_ != kInvalidId) vx::AudioEngine::Stop(musicId_);
    musicId_ = kInvalidId;
  } else if (musicId_ == kInvalidId) {
    if (musicRow_ != nullptr) musicId_ = PlayRow(musicRow_, true, musicVolume_);
  } else {
    vx::AudioEngine::SetVolume(musicId_, static_cast<float>(musicVolume_));
  }
}

void MyAudioMgr::UpdateEffectVolume() {
  for (auto& [number, entry] : loopEffects_) {
    if (effectVolume_ > 0) {
      if (entry.id == kInvalidId) {
        // If this start fails, the id stays invalid and the next volume change tries again.
        entry.id = PlayRow(entry.row, true, effectVolume_);
      } else {
        vx::AudioEngine::SetVolume(entry.id, static_cast<float>(effectVolume_));
      }
    } else if (entry.id != kInvalidId) {
      vx::AudioEngine::Stop(entry.id);
      entry.id = kInvalidId;
    }
  }
}

void MyAudioMgr::OnEventSceneChange(vx::EventCustom* event) {
  const auto* change = event == nullptr ? nullptr : static_cast<const SceneChangeData*>(event->GetUserData());
  // Acting on phase 1 as well could cut off music the new scene had already started.
  if (change != nullptr && change->phase == 0) RemoveAll();
}

void MyAudioMgr::OnEventSetChange(vx::EventCustom*) {
  const MySetKeep* set = MySingleton<MySetKeep>::GetInstance();
  const double music = set->GetMusicVolume();
  if (music != musicVolume_) {
    musicVolume_ = music;
    UpdateBGVolume();
  }
  const double effect = set->GetEffectVolume();
  if (effect != effectVolume_) {
    effectVolume_ = effect;
    UpdateEffectVolume();
  }
}
