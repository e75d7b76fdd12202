// NullRenderer: draws nothing and records every call, so tests can check what a frame drew
// (order, transforms, clips, opacity) and benchmarks can time the traversal alone.
#pragma once

#include <vector>

#include "Engine/render/Renderer.h"

namespace vx {

struct DrawCall {
  enum class Kind { kClear, kTexture, kSolid };
  Kind kind = Kind::kSolid;
  const Texture* texture = nullptr;
  Rect source;
  Rect dest;
  Affine transform;
  Color4B color;
  bool clipped = false;  // a clip was in force
  Rect clip;             // that clip, window pixels
};

class NullRenderer : public Renderer {
 public:
  void BeginFrame(int widthPixels, int heightPixels) override;
  void EndFrame() override { ++frames_; }
  void Clear(Color4B color) override;
  void DrawTexture(const Texture& texture, const Rect& source, const Rect& dest, const Affine& nodeToWindow,
                   Color4B color) override;
  void DrawSolidRect(const Rect& dest, const Affine& nodeToWindow, Color4B color) override;
  Image ReadPixels() override { return {}; }

  // The calls of the current (or last) frame; BeginFrame empties the list.
  const std::vector<DrawCall>& Calls() const { return calls_; }
  int Frames() const { return frames_; }
  int Width() const { return width_; }
  int Height() const { return height_; }

 protected:
  void ApplyClip(const Rect* windowRect) override { (void)windowRect; }

 private:
  void Record(DrawCall call);
  std::vector<DrawCall> calls_;
  int frames_ = 0;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace vx
