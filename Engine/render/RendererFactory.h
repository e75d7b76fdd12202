// RendererFactory: the one place a drawing backend is chosen, by kind, as AudioEngine::Init
// chooses the audio backend. The entry points and the headless runs ask for a kind here; only
// this factory and the backends' own tests name a backend class.
#pragma once

#include <memory>

#include "Engine/render/Renderer.h"

struct SDL_Window;

namespace vx {

enum class RendererKind {
  kSdl,        // a window's renderer: accelerated when available, else software
  kOffscreen,  // a software surface in memory, no window or video driver; read back or written to PNG
  kNull,       // draws nothing and records the calls (tests and benchmarks of the traversal)
};

// A new renderer of `kind`. kSdl draws on `window` (the platform's window, see SdlView) and is
// null, logged, without one or when SDL can make no renderer for it; the others take no window.
std::unique_ptr<Renderer> CreateRenderer(RendererKind kind, SDL_Window* window = nullptr);

}  // namespace vx
