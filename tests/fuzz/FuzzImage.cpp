// Fuzz target of picture decoding: any bytes as a downloaded or packaged picture. Decoding must
// give a picture of sane size or none, and the texture cache must take either.
#include <cstddef>
#include <cstdint>

#include "Engine/assets/Image.h"
#include "Engine/assets/TextureCache.h"
#include "Engine/base/Log.h"
#include "Engine/base/Ref.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vx::LogSink::Get().SetConsole(false);
  vx::Image image;
  if (image.Decode(data, size, "fuzz") &&
      (image.Width() > vx::Image::kMaxSide || image.Height() > vx::Image::kMaxSide ||
       image.Pixels().size() != static_cast<size_t>(image.Width()) * static_cast<size_t>(image.Height()) * 4))
    __builtin_trap();
  vx::TextureCache::Get().AddImage("fuzz", data, size);
  vx::TextureCache::Get().RemoveAllTextures();
  vx::AutoreleasePool::Current().Drain();
  return 0;
}
