// NullAudioBackend: the record keeping.
#include "Engine/audio/null/NullAudioBackend.h"

namespace vx {

// Stands in for a sound output with a log of the playback calls and a map of live sounds. Each
// call is logged first, whether or not its id is known, and then changes the map, so what was
// asked and what came of it can be read separately. Only Stop and StopAll take sounds out of the
// map.
void NullAudioBackend::Record(AudioCallKind kind, int id, const std::string& path, bool loop, float volume) {
  AudioCall call;
  call.kind = kind;
  call.id = id;
  call.path = path;
  call.loop = loop;
  call.volume = volume;
  calls_.push_back(std::move(call));
}

bool NullAudioBackend::Play(int id, const std::string& fullPath, bool loop, float volume) {
  Record(AudioCallKind::kPlay, id, fullPath, loop, volume);
  NullSound sound;
  sound.path = fullPath;
  sound.loop = loop;
  sound.volume = volume;
  // A second play under the same id replaces the first and starts unpaused.
  live_[id] = std::move(sound);
  return true;
}

void NullAudioBackend::Stop(int id) {
  Record(AudioCallKind::kStop, id, {}, false, 0.0f);
  live_.erase(id);
}

void NullAudioBackend::SetVolume(int id, float volume) {
  Record(AudioCallKind::kSetVolume, id, {}, false, volume);
  if (auto it = live_.find(id); it != live_.end()) it->second.volume = volume;
}

void NullAudioBackend::StopAll() {
  Record(AudioCallKind::kStopAll, -1, {}, false, 0.0f);
  live_.clear();
}

void NullAudioBackend::PauseAll() {
  Record(AudioCallKind::kPauseAll, -1, {}, false, 0.0f);
  for (auto& [id, sound] : live_) sound.paused = true;
}

void NullAudioBackend::ResumeAll() {
  Record(AudioCallKind::kResumeAll, -1, {}, false, 0.0f);
  for (auto& [id, sound] : live_) sound.paused = false;
}

void NullAudioBackend::PauseAllExcept(int id) {
  Record(AudioCallKind::kPauseAllExcept, id, {}, false, 0.0f);
  // The spared sound is left as it is: if it was already paused, it stays paused.
  for (auto& [liveId, sound] : live_)
    if (liveId != id) sound.paused = true;
}

// The pointer is good until that sound is stopped.
const NullSound* NullAudioBackend::Find(int id) const {
  auto it = live_.find(id);
  return it == live_.end() ? nullptr : &it->second;
}

// Paths come in id order, a file playing twice appears twice, and a sound at volume 0 is still
// listed.
std::vector<std::string> NullAudioBackend::AudiblePaths() const {
  std::vector<std::string> paths;
  for (const auto& [id, sound] : live_)
    if (!sound.paused) paths.push_back(sound.path);
  return paths;
}

}  // namespace vx
