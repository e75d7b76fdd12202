// ImageView: a picture widget, by file or sprite-frame name, stretched over its content size.
#pragma once

#include <string>

#include "Engine/ui/Picture.h"
#include "Engine/ui/Widget.h"

namespace vx::ui {

class ImageView : public Widget {
 public:
  static ImageView* Create();
  static ImageView* Create(const std::string& picture);

  void LoadTexture(const std::string& picture) { picture_.Set(picture); }
  const std::string& GetPicture() const { return picture_.Name(); }

 protected:
  Widget* CreateCloneInstance() const override { return ImageView::Create(); }
  void CopySpecialProperties(const Widget* model) override {
    picture_.Set(static_cast<const ImageView*>(model)->picture_.Name());
  }
  // Stretched over the content size; an image view without a size takes its picture's.
  void Draw(Renderer& renderer, const Affine& nodeToWindow, float opacity) override;

 private:
  Picture picture_;
};

}  // namespace vx::ui
