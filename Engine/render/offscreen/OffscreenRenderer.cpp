// OffscreenRenderer.
#include "Engine/render/offscreen/OffscreenRenderer.h"

#include <SDL.h>

#include "Engine/assets/sdl/SdlImageCodec.h"
#include "Engine/base/Log.h"

namespace vx {

// Gives the inherited SDL drawing a software renderer on a surface that this class owns, and
// rebuilds both when the frame size changes. The renderer draws into the surface's memory, so
// wherever the surface is freed, Attach(nullptr) destroys the renderer first.
OffscreenRenderer::~OffscreenRenderer() {
  Attach(nullptr);  // the software renderer goes before its surface
  if (surface_) SDL_FreeSurface(surface_);
}

void OffscreenRenderer::BeginFrame(int widthPixels, int heightPixels) {
  const bool sizeOk = widthPixels > 0 && heightPixels > 0 && widthPixels <= Image::kMaxSide &&
                      heightPixels <= Image::kMaxSide;
  if (!sizeOk) {
    EngineLog(LogPriority::kError, "OffscreenRenderer::BeginFrame refuses %dx%d", widthPixels, heightPixels);
  } else if (surface_ == nullptr || surface_->w != widthPixels || surface_->h != heightPixels) {
    Attach(nullptr);
    if (surface_) SDL_FreeSurface(surface_);
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, widthPixels, heightPixels, 32, SDL_PIXELFORMAT_ABGR8888);
    SDL_Renderer* r = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
    if (r == nullptr)
      EngineLog(LogPriority::kError, "OffscreenRenderer::BeginFrame no surface (%s)", SDL_GetError());
    // After a failure this attaches null, and the inherited draw calls then return early.
    Attach(r);
  }
  // Runs after Attach so that the clip reset reaches the new renderer.
  SdlRenderer::BeginFrame(widthPixels, heightPixels);
}

void OffscreenRenderer::Finish() {
  // There is no window to present to; flushing makes SDL carry out its queued draws on the
  // surface.
  if (SDL_Renderer* r = Handle()) SDL_RenderFlush(r);
}

Image OffscreenRenderer::ReadPixels() {
  if (surface_ == nullptr || Handle() == nullptr) return {};
  // Draws queued since the last flush would otherwise be absent from the copy.
  SDL_RenderFlush(Handle());
  return SdlCopySurface(surface_);
}

}  // namespace vx
