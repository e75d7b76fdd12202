// ImageView.
#include "Engine/ui/ImageView.h"

#include "Engine/render/Renderer.h"

namespace vx::ui {

// Draws one named picture stretched over the content size, taking that size from the picture when
// none is set.
ImageView* ImageView::Create() {
  return CreateNode<ImageView>();
}

ImageView* ImageView::Create(const std::string& picture) {
  ImageView* v = Create();
  v->LoadTexture(picture);
  return v;
}

void ImageView::Draw(Renderer& renderer, const Affine& nodeToWindow, float opacity) {
  Size size = GetContentSize();
  // Both sides must be unset for this: a size of 100 by 0 is kept as it is.
  if (size.width <= 0 && size.height <= 0) {
    size = picture_.OriginalSize();
    SetContentSize(size);  // the transform follows from the next frame on
  }
  picture_.Draw(renderer, Rect(0, 0, size.width, size.height), nodeToWindow,
                Renderer::Tint(GetColor(), opacity));
}

}  // namespace vx::ui
