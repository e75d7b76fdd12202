// The SDL2_image picture codec behind Image: decoding of bytes Image has already told apart and
// size-checked, and PNG output. Only these functions are public so that no SDL header reaches
// the rest of the engine.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "Engine/assets/Image.h"

struct SDL_Surface;

namespace vx {

// Decodes PNG (`png`) or JPEG bytes into RGBA8888. An empty image (and a log line naming
// `what`) when the decoder refuses them or the result has an unusable size.
Image SdlDecodePicture(const uint8_t* bytes, size_t size, bool png, const std::string& what);
// A copy of an RGBA8888 (SDL_PIXELFORMAT_ABGR8888) surface; empty when its size is outside
// 1..Image::kMaxSide. The other SDL backends read their surfaces out through it too.
Image SdlCopySurface(SDL_Surface* rgba);
// Writes a non-empty image as PNG; false (logged) on a write failure.
bool SdlSavePng(const Image& image, const std::string& path);

}  // namespace vx
