// RendererFactory.
#include "Engine/render/RendererFactory.h"

#include "Engine/base/Log.h"
#include "Engine/render/null/NullRenderer.h"
#include "Engine/render/offscreen/OffscreenRenderer.h"
#include "Engine/render/sdl/SdlRenderer.h"

namespace vx {

// Builds the backend for a kind and hands its ownership to the caller. Only kSdl looks at the
// window, and only that kind can fail by returning null, so its callers must check the result.
std::unique_ptr<Renderer> CreateRenderer(RendererKind kind, SDL_Window* window) {
  switch (kind) {
    case RendererKind::kSdl:
      if (window == nullptr) {
        EngineLog(LogPriority::kError, "CreateRenderer: a window renderer needs a window");
        return nullptr;
      }
      return SdlRenderer::CreateForWindow(window);
    case RendererKind::kOffscreen:
      return std::make_unique<OffscreenRenderer>();
    case RendererKind::kNull:
      return std::make_unique<NullRenderer>();
  }
  // Reached only when `kind` holds a value that is none of the enumerators.
  return nullptr;
}

}  // namespace vx
