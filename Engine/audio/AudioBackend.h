// AudioBackend: what a sound output must do for AudioEngine. The engine hands it full file
// paths that exist and ids it chose; the backend only decodes, mixes and keeps each id's
// state. One implementation per folder (sdl/, null/), picked by AudioEngine::Init.
#pragma once

#include <string>

namespace vx {

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  // Opens the output; false when there is none. `detail` gets one phrase for the log: what was
  // opened, or why nothing could be.
  virtual bool Open(std::string& detail) = 0;
  // Starts `fullPath` under `id`, looped or once, at `volume` (0 to 1); false when the file
  // cannot be decoded or nothing more can play.
  virtual bool Play(int id, const std::string& fullPath, bool loop, float volume) = 0;
  // The calls below ignore ids that are unknown or have finished.
  virtual void Stop(int id) = 0;
  virtual void SetVolume(int id, float volume) = 0;
  virtual void StopAll() = 0;
  // Pauses every playing sound; ResumeAll continues every paused one where it was.
  virtual void PauseAll() = 0;
  virtual void ResumeAll() = 0;
  virtual void PauseAllExcept(int id) = 0;
};

}  // namespace vx
