// OffscreenRenderer.
#include "Engine/render/offscreen/OffscreenRenderer.h"

#include <SDL.h>

#include <cstring>

#include "Engine/base/Log.h"

namespace vx {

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
    Attach(r);
  }
  SdlRenderer::BeginFrame(widthPixels, heightPixels);
}

void OffscreenRenderer::Finish() {
  if (SDL_Renderer* r = Handle()) SDL_RenderFlush(r);
}

Image OffscreenRenderer::ReadPixels() {
  if (surface_ == nullptr || Handle() == nullptr) return {};
  SDL_RenderFlush(Handle());
  Image out(surface_->w, surface_->h);
  if (out.Empty()) return {};
  SDL_LockSurface(surface_);
  const size_t row = static_cast<size_t>(surface_->w) * 4;
  for (int y = 0; y < surface_->h; ++y)
    std::memcpy(out.Pixels().data() + row * static_cast<size_t>(y),
                static_cast<const uint8_t*>(surface_->pixels) +
                    static_cast<size_t>(surface_->pitch) * static_cast<size_t>(y),
                row);
  SDL_UnlockSurface(surface_);
  return out;
}

}  // namespace vx
