// SdlRenderer: draws through an SDL_Renderer — textured quads as two triangles each (so any
// affine transform works, rotation and mirroring included), solid fills, integer clip
// rectangles. The window backend owns a renderer on a window; the offscreen backend derives
// from this class with a software renderer on a surface.
#pragma once

#include <memory>

#include "Engine/render/Renderer.h"

struct SDL_Renderer;
struct SDL_Window;

namespace vx {

class SdlRenderer : public Renderer {
 public:
  // Takes ownership of `renderer` (may be null: nothing draws until Attach).
  explicit SdlRenderer(SDL_Renderer* renderer = nullptr);
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  // A renderer for a window: accelerated when available, else software; presenting on the
  // display's vertical sync when the display runs at the game's 60 frames a second and the
  // driver offers it. Made through CreateRenderer(RendererKind::kSdl, window).
  static std::unique_ptr<SdlRenderer> CreateForWindow(SDL_Window* window);

  void BeginFrame(int widthPixels, int heightPixels) override;
  void EndFrame() override;
  void Clear(Color4B color) override;
  void DrawTexture(const Texture& texture, const Rect& source, const Rect& dest, const Affine& nodeToWindow,
                   Color4B color) override;
  void DrawSolidRect(const Rect& dest, const Affine& nodeToWindow, Color4B color) override;
  // The window keeps a copy of the frame only when asked before the frame ends.
  Image ReadPixels() override { return lastFrame_; }
  void KeepNextFrame() override { keepNext_ = true; }
  bool PresentsOnVsync() const override { return vsync_; }

  // How many textures were uploaded (a texture whose pixels did not change is uploaded once).
  // The window's renderer then drops a picture file's decoded pixels (Texture::ReleaseImage);
  // the offscreen one keeps them for whoever reads pictures back.
  int GetUploadCount() const { return uploads_; }

 protected:
  void ApplyClip(const Rect* windowRect) override;
  // Replaces the SDL renderer; every texture copy made for the old one is dropped with it.
  void Attach(SDL_Renderer* renderer);
  SDL_Renderer* Handle() const;
  // Reads what the renderer's target holds now.
  Image ReadTarget(int width, int height) const;
  // Called by EndFrame before the frame is shown; the window presents.
  virtual void Finish();

 private:
  struct Context;
  void* TextureFor(const Texture& texture);
  void DrawQuad(void* sdlTexture, const Rect& dest, const Affine& t, Color4B color, const float uv[4]);

  std::shared_ptr<Context> context_;
  bool clipEmpty_ = false;
  bool keepNext_ = false;
  bool vsync_ = false;
  bool releasePixels_ = false;  // picture files' decoded pixels are dropped once uploaded
  int width_ = 0;
  int height_ = 0;
  int uploads_ = 0;
  Image lastFrame_;
};

}  // namespace vx
