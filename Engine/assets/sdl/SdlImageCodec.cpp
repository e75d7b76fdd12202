// SdlImageCodec: SDL2_image decodes into a surface that is converted to RGBA8888 and copied out
// row by row (a surface's pitch may be wider than its pixels).
#include "Engine/assets/sdl/SdlImageCodec.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "Engine/base/Log.h"

namespace vx {

// Moves pictures between SDL surfaces and Image. Decoding wraps the caller's bytes without copying
// them, converts the result to one pixel layout and lets SdlCopySurface move it into an Image.
// Saving goes the other way by wrapping the image's own pixels in a surface. SDL objects made here
// are freed before the function returns, so none reaches the caller.
Image SdlDecodePicture(const uint8_t* bytes, size_t size, bool png, const std::string& what) {
  SDL_RWops* rw = SDL_RWFromConstMem(bytes, static_cast<int>(size));
  SDL_Surface* decoded = nullptr;
  if (rw) {
    decoded = png ? IMG_LoadPNG_RW(rw) : IMG_LoadJPG_RW(rw);
    // The two loaders do not close the stream, so it is closed here whether or not decoding
    // worked.
    SDL_RWclose(rw);
  }
  if (decoded == nullptr) {
    EngineLog(LogPriority::kError, "Image::Decode %s is not a picture we can read (%s)", what.c_str(),
              IMG_GetError());
    return {};
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ABGR8888, 0);
  SDL_FreeSurface(decoded);
  Image image = rgba ? SdlCopySurface(rgba) : Image();
  if (rgba) SDL_FreeSurface(rgba);
  if (image.Empty()) EngineLog(LogPriority::kError, "Image::Decode %s has an unusable size", what.c_str());
  return image;
}

Image SdlCopySurface(SDL_Surface* rgba) {
  Image image(rgba->w, rgba->h);  // refuses sides outside 1..kMaxSide
  if (image.Empty()) return image;
  const size_t row = static_cast<size_t>(image.Width()) * 4;
  SDL_LockSurface(rgba);
  for (int y = 0; y < image.Height(); ++y) {
    // With 3 pixels a row is 12 bytes; at a pitch of 16, row 2 is read from byte 32 and written at
    // byte 24.
    std::memcpy(
        image.Pixels().data() + row * static_cast<size_t>(y),
        static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(rgba->pitch) * static_cast<size_t>(y),
        row);
  }
  SDL_UnlockSurface(rgba);
  return image;
}

bool SdlSavePng(const Image& image, const std::string& path) {
  // The surface borrows the image's pixels, so freeing it leaves them alone.
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.Pixels().data()), image.Width(),
                                         image.Height(), 32, image.Width() * 4, SDL_PIXELFORMAT_ABGR8888);
  if (surface == nullptr) return false;
  const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
  SDL_FreeSurface(surface);
  if (!ok)
    EngineLog(LogPriority::kError, "Image::SavePng cannot write %s (%s)", path.c_str(), IMG_GetError());
  return ok;
}

}  // namespace vx
