// NullAudioBackend: plays nothing and keeps a record instead: every call in order, and the
// sounds that are live (started and not stopped) with their volume and paused state. Tests
// read it to see what a player would have heard; headless runs use it to stay silent.
// Sounds never end on their own here, a one-shot effect stays live until it is stopped.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "Engine/audio/AudioBackend.h"

namespace vx {

enum class AudioCallKind { kPlay, kStop, kSetVolume, kStopAll, kPauseAll, kResumeAll, kPauseAllExcept };

struct AudioCall {
  AudioCallKind kind = AudioCallKind::kPlay;
  int id = -1;          // kPlay, kStop, kSetVolume, kPauseAllExcept
  std::string path;     // kPlay
  bool loop = false;    // kPlay
  float volume = 0.0f;  // kPlay, kSetVolume
};

struct NullSound {
  std::string path;
  bool loop = false;
  float volume = 0.0f;
  bool paused = false;
};

class NullAudioBackend : public AudioBackend {
 public:
  bool Open(std::string& detail) override {
    detail = "the null backend, which records sounds and plays none";
    return true;
  }
  bool Play(int id, const std::string& fullPath, bool loop, float volume) override;
  void Stop(int id) override;
  void SetVolume(int id, float volume) override;
  void StopAll() override;
  void PauseAll() override;
  void ResumeAll() override;
  void PauseAllExcept(int id) override;

  const std::vector<AudioCall>& Calls() const { return calls_; }
  void ClearCalls() { calls_.clear(); }
  // Live sounds by id, in the order they were started.
  const std::map<int, NullSound>& Live() const { return live_; }
  const NullSound* Find(int id) const;
  // Live sounds that are not paused: what is audible now.
  std::vector<std::string> AudiblePaths() const;

 private:
  void Record(AudioCallKind kind, int id, const std::string& path, bool loop, float volume);

  std::vector<AudioCall> calls_;
  std::map<int, NullSound> live_;
};

}  // namespace vx
