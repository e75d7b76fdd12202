// AudioEngine: path lookup, id numbering and volume clamping in front of the open backend.
#include "Engine/audio/AudioEngine.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <string>

#include "Engine/assets/FileUtils.h"
#include "Engine/audio/AudioBackend.h"
#include "Engine/audio/null/NullAudioBackend.h"
#include "Engine/audio/sdl/SdlAudioBackend.h"
#include "Engine/base/Log.h"

namespace vx {
namespace {

// Stands between game code and one sound backend, kept with the id counter in a single static
// state. Init closes the old backend before opening the new one and stores it only once Open has
// succeeded, so a stored backend is an open one. Play2d turns a content path into a full path,
// picks the id and passes the clamped volume on. With no backend the playback calls do nothing,
// and Play2d returns kInvalidAudioId.
struct EngineState {
  std::unique_ptr<AudioBackend> backend;
  bool initFailed = false;
  int nextId = 0;  // counts up (wrapping only after 2^31 plays), so a stale id cannot reach a newer sound
};

EngineState& State() {
  static EngineState state;
  return state;
}

float ClampVolume(float volume) {
  // The negated test also turns NaN into silence.
  if (!(volume > 0.0f)) return 0.0f;
  return std::min(volume, 1.0f);
}

std::unique_ptr<AudioBackend> MakeBackend(AudioBackendKind kind) {
  switch (kind) {
    case AudioBackendKind::kSdlMixer:
      return CreateSdlAudioBackend();
    case AudioBackendKind::kNull:
      return std::make_unique<NullAudioBackend>();
  }
  // Reached only by a value outside the enum; Init then logs its preset detail text.
  return nullptr;
}

}  // namespace

bool AudioEngine::Init(AudioBackendKind kind) {
  Shutdown();
  EngineState& state = State();
  std::unique_ptr<AudioBackend> backend = MakeBackend(kind);
  std::string detail = "no such backend";
  // One line says whether the player hears anything, and through what or why not.
  if (backend == nullptr || !backend->Open(detail)) {
    EngineLog(LogPriority::kError, "AudioEngine::Init sound off, no audio output: %s", detail.c_str());
    state.initFailed = true;
    return false;
  }
  EngineLog(LogPriority::kInfo, "AudioEngine::Init sound %s: %s",
            kind == AudioBackendKind::kNull ? "off" : "on", detail.c_str());
  state.backend = std::move(backend);
  state.initFailed = false;
  return true;
}

bool AudioEngine::LazyInit() {
  EngineState& state = State();
  if (state.backend != nullptr) return true;
  // Only an explicit Init that succeeds clears this flag; Shutdown leaves it as it is.
  if (state.initFailed) return false;
  return Init(AudioBackendKind::kSdlMixer);
}

void AudioEngine::Shutdown() {
  EngineState& state = State();
  if (state.backend != nullptr) state.backend->StopAll();
  state.backend.reset();
}

AudioBackend* AudioEngine::GetBackend() {
  return State().backend.get();
}

int AudioEngine::Play2d(const std::string& path, bool loop, float volume) {
  EngineState& state = State();
  if (state.backend == nullptr) return kInvalidAudioId;
  const std::string fullPath = path.empty() ? std::string() : FileUtils::Get().FullPath(path);
  if (fullPath.empty()) {
    EngineLog(LogPriority::kWarn, "AudioEngine::Play2d no file \"%s\"", path.c_str());
    return kInvalidAudioId;
  }
  const int id = state.nextId;
  // A refused sound does not use up its number: the next play tries the same id.
  if (!state.backend->Play(id, fullPath, loop, ClampVolume(volume))) return kInvalidAudioId;
  // After 2147483647 comes 0 and not a negative number, so no id equals kInvalidAudioId and the id
  // >= 0 tests below hold.
  state.nextId = id == std::numeric_limits<int>::max() ? 0 : id + 1;
  return id;
}

void AudioEngine::Stop(int id) {
  // The kInvalidAudioId of a failed Play2d may be passed in; it stops here.
  if (AudioBackend* backend = GetBackend(); backend != nullptr && id >= 0) backend->Stop(id);
}

void AudioEngine::SetVolume(int id, float volume) {
  if (AudioBackend* backend = GetBackend(); backend != nullptr && id >= 0)
    backend->SetVolume(id, ClampVolume(volume));
}

void AudioEngine::StopAll() {
  if (AudioBackend* backend = GetBackend()) backend->StopAll();
}

void AudioEngine::PauseAll() {
  if (AudioBackend* backend = GetBackend()) backend->PauseAll();
}

void AudioEngine::ResumeAll() {
  if (AudioBackend* backend = GetBackend()) backend->ResumeAll();
}

void AudioEngine::PauseAllExcept(int id) {
  // The id goes through untested: kInvalidAudioId matches no sound, so everything is paused.
  if (AudioBackend* backend = GetBackend()) backend->PauseAllExcept(id);
}

}  // namespace vx
