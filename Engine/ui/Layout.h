// Layout: the UI container widget — a widget with a content size that can clip its children to
// its rectangle and can show a background colour or picture. A touch-enabled layout swallows
// the touches on its area, which is how a panel keeps touches from reaching what lies below.
#pragma once

#include <string>

#include "Engine/ui/Picture.h"
#include "Engine/ui/Widget.h"

namespace vx::ui {

class Layout : public Widget {
 public:
  static Layout* Create();
  // Layouts sit by their bottom-left corner, as containers are placed.
  Layout() { SetAnchorPoint({0, 0}); }

  bool IsClippingEnabled() const { return clipping_; }
  void SetClippingEnabled(bool on) { clipping_ = on; }
  bool IsClippingChildren() const override { return clipping_; }
  bool HasBackgroundColor() const { return hasBackgroundColor_; }
  Color4B GetBackgroundColor() const { return backgroundColor_; }
  void SetBackgroundColor(Color4B color) {
    backgroundColor_ = color;
    hasBackgroundColor_ = true;
  }
  void RemoveBackgroundColor() { hasBackgroundColor_ = false; }
  // A picture by file or sprite-frame name, stretched over the layout; empty: none.
  const std::string& GetBackgroundImage() const { return backgroundImage_.Name(); }
  void SetBackgroundImage(const std::string& picture) { backgroundImage_.Set(picture); }

 protected:
  Widget* CreateCloneInstance() const override { return Layout::Create(); }
  void CopySpecialProperties(const Widget* model) override;
  void Draw(Renderer& renderer, const Affine& nodeToWindow, float opacity) override;
  bool GetClippingRect(Rect& nodeRect) const override;

 private:
  bool clipping_ = false;
  bool hasBackgroundColor_ = false;
  Color4B backgroundColor_{0, 0, 0, 0};
  Picture backgroundImage_;
};

}  // namespace vx::ui
