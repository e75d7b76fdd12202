// Renderer: the drawing interface the scene graph draws through. Three backends implement it:
// sdl/ (a window), offscreen/ (a software surface, read back or written to PNG) and null/
// (records the calls, for tests and benchmarks).
//
// Spaces: nodes hand the renderer rectangles in node space (points, origin bottom-left, y up)
// together with the affine transform that maps node space to window pixels (origin top-left,
// y down); the director's root transform already contains the design-to-window scale and the
// letterbox offset. Clip rectangles are axis-aligned, in window pixels.
#pragma once

#include <string>
#include <vector>

#include "Engine/assets/Image.h"
#include "Engine/assets/Texture.h"
#include "Engine/base/Affine.h"
#include "Engine/base/Types.h"

namespace vx {

class Renderer {
 public:
  virtual ~Renderer() = default;

  // Starts a frame on a target of the given size in pixels (the window's, or the offscreen
  // surface's, which is resized to it). The clip stack starts empty.
  virtual void BeginFrame(int widthPixels, int heightPixels) = 0;
  // Ends the frame: the window shows it; the offscreen target keeps its pixels for reading.
  virtual void EndFrame() = 0;
  // Fills the whole target, ignoring the clip.
  virtual void Clear(Color4B color) = 0;

  // Draws the `source` rectangle of the texture (texture pixels, origin top-left; an empty
  // rect means the whole texture) onto `dest` (node space). The top edge of `source` lands on
  // the top edge of `dest` (its larger y). `color` multiplies the pixels; color.a is the
  // opacity.
  virtual void DrawTexture(const Texture& texture, const Rect& source, const Rect& dest,
                           const Affine& nodeToWindow, Color4B color) = 0;
  // Fills `dest` (node space) with a colour, alpha-blended.
  virtual void DrawSolidRect(const Rect& dest, const Affine& nodeToWindow, Color4B color) = 0;

  // Narrows drawing to `windowRect` intersected with the current clip; PopClip restores it.
  void PushClip(const Rect& windowRect);
  void PopClip();
  // The clip in force; false when nothing clips.
  bool GetClip(Rect& out) const;

  // The last finished frame's pixels (RGBA8888); empty when the backend cannot read back.
  virtual Image ReadPixels() = 0;
  // Asks for a copy of the next finished frame to be kept for ReadPixels: a window keeps none
  // unless asked (reading a frame back costs time); the other backends need not be asked.
  virtual void KeepNextFrame() {}
  // True when EndFrame's present waits for the display's vertical sync (the frame loop then
  // needs no timer of its own).
  virtual bool PresentsOnVsync() const { return false; }
  bool SavePng(const std::string& path);

  // The window-pixel box around a node-space rectangle under a transform.
  static Rect WindowBounds(const Rect& nodeRect, const Affine& nodeToWindow);
  // How many window pixels one unit of node space covers under a transform (the square root
  // of its area scale): what text renders at to stay sharp.
  static float ScaleOf(const Affine& nodeToWindow);
  // A node's colour with its displayed opacity (0..1), as DrawTexture and DrawSolidRect take it.
  static Color4B Tint(Color3B color, float opacity);

 protected:
  // Applies the clip in force (null: none) to the backend.
  virtual void ApplyClip(const Rect* windowRect) = 0;
  void ResetClip();

 private:
  std::vector<Rect> clips_;
};

}  // namespace vx
