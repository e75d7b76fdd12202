// OffscreenRenderer: draws into an RGBA surface in memory with SDL's software renderer — no
// window and no video driver needed. The finished frame is read back or written to PNG
// (headless runs, screenshots, layout shots).
#pragma once

#include "Engine/render/sdl/SdlRenderer.h"

struct SDL_Surface;

namespace vx {

class OffscreenRenderer : public SdlRenderer {
 public:
  OffscreenRenderer() = default;
  ~OffscreenRenderer() override;

  // Resizes the surface when the frame size changes (pictures are uploaded again).
  void BeginFrame(int widthPixels, int heightPixels) override;
  Image ReadPixels() override;

 protected:
  void Finish() override;

 private:
  SDL_Surface* surface_ = nullptr;
};

}  // namespace vx
