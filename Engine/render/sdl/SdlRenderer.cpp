// SdlRenderer.
#include "Engine/render/sdl/SdlRenderer.h"

#include <SDL.h>

#include <cmath>
#include <cstring>

#include "Engine/base/Log.h"

namespace vx {

// Draws every picture and fill as a four-corner quad through SDL_RenderGeometry. The SDL renderer
// lives in a shared Context that Attach replaces as a whole; texture copies hold it weakly, so
// they can tell when their renderer is gone. DrawTexture gets its copy from TextureFor, which
// uploads again when the picture's revision has changed. BeginFrame resets the clip before any
// drawing, and EndFrame reads back a requested copy before Finish presents the frame.
struct SdlRenderer::Context {
  SDL_Renderer* renderer = nullptr;
  ~Context() {
    if (renderer) SDL_DestroyRenderer(renderer);  // frees its textures too
  }
};

namespace {

// A texture's copy on one SDL renderer. The renderer may go first (it frees its textures),
// so the copy only destroys its SDL texture while the renderer is still there.
class SdlTextureData : public TextureBackendData {
 public:
  SdlTextureData(std::weak_ptr<void> context, SDL_Texture* texture, uint32_t revision)
      : context_(std::move(context)), texture_(texture), revision_(revision) {}
  ~SdlTextureData() override {
    // Once the context has expired, SDL_DestroyRenderer has freed this texture or is about to, and
    // destroying it here as well would free it twice.
    if (!context_.expired()) SDL_DestroyTexture(texture_);
  }
  bool Alive() const { return !context_.expired(); }
  SDL_Texture* Get() const { return texture_; }
  uint32_t Revision() const { return revision_; }

 private:
  // Weak on purpose: a shared pointer would let any cached texture keep a replaced renderer alive.
  std::weak_ptr<void> context_;
  SDL_Texture* texture_;
  // The picture's revision at upload; TextureFor compares it with the current one.
  uint32_t revision_;
};

SDL_Color ToSdl(Color4B c) {
  return {c.r, c.g, c.b, c.a};
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) {
  Attach(renderer);
}

SdlRenderer::~SdlRenderer() = default;

std::unique_ptr<SdlRenderer> SdlRenderer::CreateForWindow(SDL_Window* window) {
  // The game steps 1/60 s a frame, so the display may pace it only when it shows 60 a second.
  SDL_DisplayMode mode{};
  const int display = SDL_GetWindowDisplayIndex(window);
  const bool sixty = display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 &&
                     mode.refresh_rate >= 59 && mode.refresh_rate <= 61;
  const Uint32 vsync = sixty ? SDL_RENDERER_PRESENTVSYNC : 0;
  // A window drawn in software is shown as it is, not through an OpenGL texture: that would
  // load the GL driver (on X11 some 100 MB) for no gain. A player's own setting of the hint
  // (the environment) still wins.
  const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  const bool software = driver != nullptr && SDL_strcasecmp(driver, "software") == 0;
  if (software) SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
  SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | vsync);
  if (r == nullptr) {
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | vsync);
  }
  if (r == nullptr) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (r == nullptr) {
    EngineLog(LogPriority::kError, "SdlRenderer::CreateForWindow no renderer (%s)", SDL_GetError());
    return nullptr;
  }
  auto renderer = std::make_unique<SdlRenderer>(r);
  renderer->releasePixels_ = true;  // the window reads back frames, never pictures
  SDL_RendererInfo info{};
  renderer->vsync_ = SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  return renderer;
}

void SdlRenderer::Attach(SDL_Renderer* renderer) {
  // Dropping the old Context destroys the old renderer here, before the new one is stored. A null
  // renderer still gets a Context, and Handle then returns null.
  context_ = std::make_shared<Context>();
  context_->renderer = renderer;
  // This mode governs quads without a texture; textures carry their own, set in TextureFor.
  if (renderer) SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

SDL_Renderer* SdlRenderer::Handle() const {
  return context_ ? context_->renderer : nullptr;
}

void SdlRenderer::BeginFrame(int widthPixels, int heightPixels) {
  width_ = widthPixels;
  height_ = heightPixels;
  ResetClip();
}

void SdlRenderer::EndFrame() {
  if (keepNext_) {
    // One request keeps one frame; lastFrame_ then stays until another request replaces it.
    keepNext_ = false;
    // Must come before Finish, because the back buffer's contents are undefined after
    // SDL_RenderPresent.
    lastFrame_ = ReadTarget(width_, height_);
  }
  Finish();
}

void SdlRenderer::Finish() {
  if (SDL_Renderer* r = Handle()) SDL_RenderPresent(r);
}

void SdlRenderer::Clear(Color4B color) {
  SDL_Renderer* r = Handle();
  if (r == nullptr) return;
  SDL_RenderSetClipRect(r, nullptr);
  SDL_SetRenderDrawColor(r, color.r, color.g, color.b, color.a);
  SDL_RenderClear(r);
  Rect clip;
  // Restores the clip lifted above, and recomputes clipEmpty_ along with it.
  if (GetClip(clip)) ApplyClip(&clip);
}

void SdlRenderer::ApplyClip(const Rect* windowRect) {
  SDL_Renderer* r = Handle();
  // Cleared first, so that an earlier empty clip cannot go on suppressing draws.
  clipEmpty_ = false;
  if (r == nullptr) return;
  if (windowRect == nullptr) {
    SDL_RenderSetClipRect(r, nullptr);
    return;
  }
  // Whole pixels that the rectangle covers at least half of.
  const int x0 = static_cast<int>(std::lround(windowRect->origin.x));
  const int y0 = static_cast<int>(std::lround(windowRect->origin.y));
  // Rounds the far edge, not the width, so clips that touch stay touching: origin 10.4 and width
  // 5.3 end at 15.7, giving pixels 10 to 16.
  const int x1 = static_cast<int>(std::lround(windowRect->origin.x + windowRect->size.width));
  const int y1 = static_cast<int>(std::lround(windowRect->origin.y + windowRect->size.height));
  // SDL takes an empty rectangle as "no clip": an empty clip must draw nothing instead.
  if (x1 <= x0 || y1 <= y0) {
    // SDL keeps its previous clip rectangle, which does no harm because the draw methods return
    // while this flag is set.
    clipEmpty_ = true;
    return;
  }
  const SDL_Rect rect{x0, y0, x1 - x0, y1 - y0};
  SDL_RenderSetClipRect(r, &rect);
}

void* SdlRenderer::TextureFor(const Texture& texture) {
  SDL_Renderer* r = Handle();
  auto* data = static_cast<SdlTextureData*>(texture.GetBackendData(context_.get()));
  if (data && data->Alive() && data->Revision() == texture.GetRevision()) return data->Get();
  if (!texture.ReloadImage()) {  // its pixels went with an older copy and cannot come back
    texture.SetBackendData(context_.get(), nullptr);
    return nullptr;
  }
  const Image& image = texture.GetImage();
  SDL_Texture* t =
      SDL_CreateTexture(r, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, image.Width(), image.Height());
  if (t == nullptr) {
    texture.SetBackendData(context_.get(), nullptr);
    return nullptr;
  }
  SDL_UpdateTexture(t, nullptr, image.Pixels().data(), image.Width() * 4);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  // Pictures and texts are drawn at the window's scale of the design: smooth, not blocky.
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  texture.SetBackendData(context_.get(),
                         std::make_unique<SdlTextureData>(context_, t, texture.GetRevision()));
  ++uploads_;
  if (releasePixels_) texture.ReleaseImage();
  return t;
}

// Draws one quad; a null texture gives a plain fill. `uv` holds left, top, right, bottom as
// fractions of the texture.
void SdlRenderer::DrawQuad(void* sdlTexture, const Rect& dest, const Affine& t, Color4B color,
                           const float uv[4]) {
  const float x0 = dest.origin.x, y0 = dest.origin.y;
  const float x1 = x0 + dest.size.width, y1 = y0 + dest.size.height;
  // Corners top-left, top-right, bottom-right, bottom-left in node space (y up).
  Vec2 p[4] = {t.Apply({x0, y1}), t.Apply({x1, y1}), t.Apply({x1, y0}), t.Apply({x0, y0})};
  // Unrotated quads snap to whole pixels: neighbours (the tiles of a repeated picture, cells of
  // a list) then share their edges exactly instead of leaving a pixel gap between them.
  if (std::fabs(t.b) < 1e-6f && std::fabs(t.c) < 1e-6f)
    for (Vec2& v : p) v = Vec2(std::round(v.x), std::round(v.y));
  // Same corner order as `p`, so the picture's top row lands on the edge with the larger
  // node-space y.
  const SDL_FPoint tex[4] = {{uv[0], uv[1]}, {uv[2], uv[1]}, {uv[2], uv[3]}, {uv[0], uv[3]}};
  SDL_Vertex v[4];
  for (int i = 0; i < 4; ++i) v[i] = SDL_Vertex{{p[i].x, p[i].y}, ToSdl(color), tex[i]};
  // Two triangles that share the diagonal from top-left to bottom-right.
  static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(Handle(), static_cast<SDL_Texture*>(sdlTexture), v, 4, kIndices, 6);
}

void SdlRenderer::DrawTexture(const Texture& texture, const Rect& source, const Rect& dest,
                              const Affine& nodeToWindow, Color4B color) {
  // Checked before TextureFor, so a draw that cannot show anything causes no upload.
  if (Handle() == nullptr || clipEmpty_ || color.a == 0) return;
  void* t = TextureFor(texture);
  if (t == nullptr) return;
  const float w = static_cast<float>(texture.Width()), h = static_cast<float>(texture.Height());
  const Rect src = (source.size.width <= 0 || source.size.height <= 0) ? Rect(0, 0, w, h) : source;
  // Source pixels become fractions: x 16 and width 32 in a 64-pixel-wide texture give 0.25 to
  // 0.75.
  const float uv[4] = {src.origin.x / w, src.origin.y / h, (src.origin.x + src.size.width) / w,
                       (src.origin.y + src.size.height) / h};
  DrawQuad(t, dest, nodeToWindow, color, uv);
}

void SdlRenderer::DrawSolidRect(const Rect& dest, const Affine& nodeToWindow, Color4B color) {
  if (Handle() == nullptr || clipEmpty_ || color.a == 0) return;
  const float uv[4] = {0, 0, 0, 0};
  DrawQuad(nullptr, dest, nodeToWindow, color, uv);
}

Image SdlRenderer::ReadTarget(int width, int height) const {
  SDL_Renderer* r = Handle();
  Image out(width, height);
  // Also covers a size for which Image holds no pixels, before SDL is given the buffer.
  if (r == nullptr || out.Empty()) return {};
  if (SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ABGR8888, out.Pixels().data(), width * 4) != 0) {
    EngineLog(LogPriority::kError, "SdlRenderer::ReadPixels failed (%s)", SDL_GetError());
    // A failed read gives an empty image, which SavePng reports as nothing to write.
    return {};
  }
  return out;
}

}  // namespace vx
