// AudioEngine: the game's one way to play sounds. A sound is a content file ("Sound/Click.ogg",
// looked up through FileUtils) played once or looped at a volume; the returned id names it for
// stop and volume changes. A path that is empty or names no file, or a backend that refuses,
// gives kInvalidAudioId and plays nothing. Game thread only.
//
// Life cycle: the entry point calls Init with the backend it wants (kNull when headless) before
// the game starts, and Shutdown after the game has ended. LazyInit is for code that needs audio
// but does not choose it: it opens the SDL2_mixer backend when nothing is open yet.
#pragma once

#include <string>

namespace vx {

class AudioBackend;

enum class AudioBackendKind {
  kSdlMixer,  // the sound card through SDL2_mixer: Ogg Vorbis effects, MP3 music
  kNull,      // no output; records what was asked of it (for tests and headless runs)
};

class AudioEngine {
 public:
  static constexpr int kInvalidAudioId = -1;

  // Replaces any open backend by a new one of `kind`; false (logged) when it cannot open, after
  // which every call plays nothing.
  static bool Init(AudioBackendKind kind);
  // True when a backend is open; opens the SDL2_mixer one when none was chosen. A failed Init
  // is not retried here.
  static bool LazyInit();
  // Stops every sound and closes the backend.
  static void Shutdown();
  // The open backend, or null (tests read the null backend's records through it).
  static AudioBackend* GetBackend();

  // Volumes are clamped to 0..1.
  static int Play2d(const std::string& path, bool loop = false, float volume = 1.0f);
  static void Stop(int id);
  static void SetVolume(int id, float volume);
  static void StopAll();
  static void PauseAll();
  static void ResumeAll();
  static void PauseAllExcept(int id);
};

}  // namespace vx
