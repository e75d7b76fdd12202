// The SDL2_mixer audio backend. Only the factory is public so that no SDL header reaches the
// rest of the engine.
#pragma once

#include <memory>

namespace vx {

class AudioBackend;

// A backend that opens the default SDL audio device (SDL_AUDIODRIVER=dummy works with no sound
// card). Files ending in ".mp3" play as streamed music, one track at a time; every other file
// is decoded whole into a cached chunk and mixed on its own channel.
std::unique_ptr<AudioBackend> CreateSdlAudioBackend();

}  // namespace vx
