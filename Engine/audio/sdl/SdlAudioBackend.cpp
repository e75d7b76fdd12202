// SdlAudioBackend: sounds through SDL2_mixer.
//  - effects: Mix_Chunk per file, decoded once and kept until the backend closes; one mixer
//    channel per playing effect, more channels allocated when all are busy (up to kMaxChannels)
//  - music: Mix_Music per file, streamed; starting a track replaces the one playing
//  - ids: the channel (or the music slot) remembers the id it plays; an id whose channel has
//    finished or been reused is simply gone, so no finished-callback from the mixer thread is
//    needed
//  - every sound started, the music stopped and every stop or pause of all sounds is logged
//    with the time of output it takes effect at (frames the mixer has handed to the device so
//    far), so that a recording of the output can be cut at each sound
#include "Engine/audio/sdl/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "Engine/audio/AudioBackend.h"
#include "Engine/base/Log.h"

namespace vx {
namespace {

// Plays effects on mixer channels and MP3 files through the mixer's single music slot. Open brings
// up the SDL audio subsystem, the decoders and the device in that order, with a flag for each step
// that Close reads to undo just what was done. Play picks effect or music by the file's extension,
// loads the file or finds it among those already loaded, starts it and notes the id. Later calls
// turn an id back into the music slot or a channel and ask the mixer whether it still plays,
// because noted ids are not erased when a sound ends by itself.
constexpr int kFrequency = 44100;
constexpr int kChunkBytes = 1024;
constexpr int kFirstChannels = 16;
constexpr int kMaxChannels = 256;
constexpr int kNoId = -1;

// Scales to the mixer's range of 0 to 128 with rounding: 0.5 gives 64, 0.3 gives 38.4 and so 38.
int MixerVolume(float volume) {
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

bool IsMusicPath(const std::string& path) {
  if (path.size() < 4) return false;
  std::string ext = path.substr(path.size() - 4);
  // The unsigned char parameter matters: std::tolower is undefined for negative values, which a
  // plain char can hold in a non-ASCII name.
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  return ext == ".mp3";
}

class SdlAudioBackend : public AudioBackend {
 public:
  ~SdlAudioBackend() override { Close(); }

  bool Open(std::string& detail) override {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      detail = std::string("SDL audio: ") + SDL_GetError();
      return false;
    }
    subsystemUp_ = true;
    const int wanted = MIX_INIT_OGG | MIX_INIT_MP3;
    mixerUp_ = true;
    // Missing decoders leave the device usable: said in the same line, since some files stay silent.
    const std::string decoders =
        (Mix_Init(wanted) & wanted) != wanted ? std::string("; decoders missing: ") + Mix_GetError() : "";
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, 2, kChunkBytes) != 0) {
      detail = std::string("device: ") + Mix_GetError();
      Close();
      return false;
    }
    deviceUp_ = true;
    channelIds_.assign(static_cast<size_t>(Mix_AllocateChannels(kFirstChannels)), kNoId);
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    frequency_ = frequency > 0 ? frequency : kFrequency;
    frameBytes_ = std::max(1, channels * static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8));
    Mix_SetPostMix(CountOutput, this);  // after the sizes it reads; takes the mixer's lock
    const char* driver = SDL_GetCurrentAudioDriver();
    detail = std::string("SDL2_mixer on driver ") + (driver != nullptr ? driver : "?") + ", " +
             std::to_string(frequency) + " Hz, " + std::to_string(channels) + " channels" + decoders;
    return true;
  }

  bool Play(int id, const std::string& fullPath, bool loop, float volume) override {
    const bool played = IsMusicPath(fullPath) ? PlayMusic(id, fullPath, loop, volume)
                                              : PlayEffect(id, fullPath, loop, volume);
    if (played) {
      EngineLog(LogPriority::kInfo, "sound %s at %.3f s of output, volume %.2f", fullPath.c_str(),
                OutputSeconds(), static_cast<double>(volume));
    }
    return played;
  }

  void Stop(int id) override {
    if (IsLiveMusic(id)) {
      Mix_HaltMusic();
      musicId_ = kNoId;
      EngineLog(LogPriority::kInfo, "sound music stopped at %.3f s of output", OutputSeconds());
    } else if (const int channel = ChannelOf(id); channel >= 0) {
      Mix_HaltChannel(channel);
      channelIds_[static_cast<size_t>(channel)] = kNoId;
    }
  }

  void SetVolume(int id, float volume) override {
    if (IsLiveMusic(id)) {
      Mix_VolumeMusic(MixerVolume(volume));
    } else if (const int channel = ChannelOf(id); channel >= 0) {
      Mix_Volume(channel, MixerVolume(volume));
    }
  }

  void StopAll() override {
    if (!deviceUp_) return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    std::fill(channelIds_.begin(), channelIds_.end(), kNoId);
    musicId_ = kNoId;
    EngineLog(LogPriority::kInfo, "sound all stopped at %.3f s of output", OutputSeconds());
  }

  // No sound carries kNoId, so nothing is spared.
  void PauseAll() override { PauseAllExcept(kNoId); }

  void ResumeAll() override {
    if (!deviceUp_) return;
    Mix_Resume(-1);
    Mix_ResumeMusic();
  }

  void PauseAllExcept(int id) override {
    for (size_t channel = 0; channel < channelIds_.size(); ++channel) {
      const int c = static_cast<int>(channel);
      if (channelIds_[channel] != kNoId && channelIds_[channel] != id && Mix_Playing(c) != 0) Mix_Pause(c);
    }
    if (musicId_ != kNoId && musicId_ != id && Mix_PlayingMusic() != 0) Mix_PauseMusic();
    EngineLog(LogPriority::kInfo, "sound %s paused at %.3f s of output", id == kNoId ? "all" : "all but one",
              OutputSeconds());
  }

 private:
  double OutputSeconds() const { return static_cast<double>(framesOut_.load()) / frequency_; }

  // Runs on the mixer's thread after each buffer it fills.
  static void CountOutput(void* self, Uint8* /*stream*/, int bytes) {
    auto* backend = static_cast<SdlAudioBackend*>(self);
    backend->framesOut_ += static_cast<uint64_t>(bytes / backend->frameBytes_);
  }

  bool PlayEffect(int id, const std::string& path, bool loop, float volume) {
    Mix_Chunk* chunk = LoadChunk(path);
    if (chunk == nullptr) return false;
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    // The second try comes only if channels were really added; otherwise the sound is refused and
    // no other is cut off for it.
    if (channel < 0 && GrowChannels()) channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 || static_cast<size_t>(channel) >= channelIds_.size()) {
      if (channel >= 0) Mix_HaltChannel(channel);
      EngineLog(LogPriority::kWarn, "SdlAudioBackend::Play no free channel for %s", path.c_str());
      return false;
    }
    // A channel keeps the volume of its last effect, so it is set for each new one, and the
    // channel number is known only after the start.
    Mix_Volume(channel, MixerVolume(volume));
    // Overwriting the entry also retires the id of the effect that ended on this channel.
    channelIds_[static_cast<size_t>(channel)] = id;
    return true;
  }

  bool PlayMusic(int id, const std::string& path, bool loop, float volume) {
    Mix_Music* music = LoadMusic(path);
    if (music == nullptr) return false;
    if (Mix_PlayMusic(music, loop ? -1 : 0) != 0) {
      EngineLog(LogPriority::kWarn, "SdlAudioBackend::Play music %s: %s", path.c_str(), Mix_GetError());
      musicId_ = kNoId;
      return false;
    }
    Mix_VolumeMusic(MixerVolume(volume));
    musicId_ = id;
    return true;
  }

  // Chunks stay owned by the map and may play on several channels at once. A failed load is not
  // remembered, so the next play reads the file again.
  Mix_Chunk* LoadChunk(const std::string& path) {
    if (auto it = chunks_.find(path); it != chunks_.end()) return it->second;
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (chunk == nullptr) {
      EngineLog(LogPriority::kWarn, "SdlAudioBackend::Play cannot decode %s: %s", path.c_str(),
                Mix_GetError());
      return nullptr;
    }
    chunks_.emplace(path, chunk);
    return chunk;
  }

  Mix_Music* LoadMusic(const std::string& path) {
    if (auto it = music_.find(path); it != music_.end()) return it->second;
    Mix_Music* music = Mix_LoadMUS(path.c_str());
    if (music == nullptr) {
      EngineLog(LogPriority::kWarn, "SdlAudioBackend::Play cannot decode %s: %s", path.c_str(),
                Mix_GetError());
      return nullptr;
    }
    music_.emplace(path, music);
    return music;
  }

  bool GrowChannels() {
    const size_t now = channelIds_.size();
    if (now >= static_cast<size_t>(kMaxChannels)) return false;
    // Doubles up to the limit: 16, 32, 64, 128, 256; at 256 the test above refuses.
    const int wanted = static_cast<int>(std::min(now * 2, static_cast<size_t>(kMaxChannels)));
    channelIds_.resize(static_cast<size_t>(Mix_AllocateChannels(wanted)), kNoId);
    return channelIds_.size() > now;
  }

  // The channel that plays `id`, or -1 when it has finished or was never started.
  int ChannelOf(int id) const {
    if (id == kNoId) return -1;
    for (size_t channel = 0; channel < channelIds_.size(); ++channel) {
      if (channelIds_[channel] == id) {
        return Mix_Playing(static_cast<int>(channel)) != 0 ? static_cast<int>(channel) : -1;
      }
    }
    return -1;
  }

  // musicId_ outlives a track that ended by itself, hence the question to the mixer.
  bool IsLiveMusic(int id) const { return id != kNoId && id == musicId_ && Mix_PlayingMusic() != 0; }

  void Close() {
    if (deviceUp_) {
      StopAll();
      Mix_SetPostMix(nullptr, nullptr);
      for (auto& [path, chunk] : chunks_) Mix_FreeChunk(chunk);
      for (auto& [path, music] : music_) Mix_FreeMusic(music);
      chunks_.clear();
      music_.clear();
      Mix_CloseAudio();
      deviceUp_ = false;
    }
    if (mixerUp_) {
      Mix_Quit();
      mixerUp_ = false;
    }
    if (subsystemUp_) {
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      subsystemUp_ = false;
    }
    channelIds_.clear();
  }

  bool subsystemUp_ = false;
  bool mixerUp_ = false;
  bool deviceUp_ = false;
  std::vector<int> channelIds_;  // by mixer channel: the id it plays, or kNoId
  int musicId_ = kNoId;
  int frequency_ = kFrequency;
  int frameBytes_ = 4;
  std::atomic<uint64_t> framesOut_{0};
  std::unordered_map<std::string, Mix_Chunk*> chunks_;
  std::unordered_map<std::string, Mix_Music*> music_;
};

}  // namespace

std::unique_ptr<AudioBackend> CreateSdlAudioBackend() {
  return std::make_unique<SdlAudioBackend>();
}

}  // namespace vx
