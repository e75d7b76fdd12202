// Layout: the UI container widget — a node with a content size that can clip its children to
// its rectangle and can show a background colour or picture.
#pragma once

#include <string>

#include "Engine/scene/Node.h"

namespace vx::ui {

class Layout : public Node {
 public:
  static Layout* Create();
  Layout();

  bool IsClippingEnabled() const { return clipping_; }
  void SetClippingEnabled(bool on) { clipping_ = on; }
  bool HasBackgroundColor() const { return hasBackgroundColor_; }
  Color4B GetBackgroundColor() const { return backgroundColor_; }
  void SetBackgroundColor(Color4B color) {
    backgroundColor_ = color;
    hasBackgroundColor_ = true;
  }
  const std::string& GetBackgroundImage() const { return backgroundImage_; }
  void SetBackgroundImage(const std::string& file) { backgroundImage_ = file; }

 private:
  bool clipping_ = false;
  bool hasBackgroundColor_ = false;
  Color4B backgroundColor_{0, 0, 0, 0};
  std::string backgroundImage_;
};

}  // namespace vx::ui
