// Picture: the picture a widget shows, by sheet-frame or file name. It is looked up the first
// time it is drawn (after preloading has filled the frame cache), once: a missing picture logs
// one line and then draws nothing, rather than one line a frame.
#pragma once

#include <string>

#include "Engine/assets/SpriteFrame.h"
#include "Engine/base/Affine.h"
#include "Engine/base/Types.h"

namespace vx {
class Renderer;
}

namespace vx::ui {

class Picture {
 public:
  void Set(const std::string& name);
  const std::string& Name() const { return name_; }
  bool Empty() const { return name_.empty(); }
  // The frame, looked up on first use; null when there is none.
  SpriteFrame* Frame() const;
  // The picture's size in points, or 0x0.
  Size OriginalSize() const;
  // Stretches the picture over `dest`.
  void Draw(Renderer& renderer, const Rect& dest, const Affine& nodeToWindow, Color4B color) const;
  // Draws the part of the picture from fraction `from` to `to` of its width over `dest`.
  void DrawSpan(Renderer& renderer, float from, float to, const Rect& dest, const Affine& nodeToWindow,
                Color4B color) const;

 private:
  std::string name_;
  mutable RefPtr<SpriteFrame> frame_;
  mutable bool looked_ = false;
};

}  // namespace vx::ui
