// LoadingBar: a picture shown up to a percentage of its width, from the left or the right.
#pragma once

#include <string>

#include "Engine/ui/Picture.h"
#include "Engine/ui/Widget.h"

namespace vx::ui {

class LoadingBar : public Widget {
 public:
  enum class Direction { kLeft, kRight };

  static LoadingBar* Create();
  static LoadingBar* Create(const std::string& picture, float percent = 0);

  void LoadTexture(const std::string& picture) { picture_.Set(picture); }
  const std::string& GetPicture() const { return picture_.Name(); }
  // Kept between 0 and 100; anything that is not a number counts as 0.
  void SetPercent(float percent);
  float GetPercent() const { return percent_; }
  void SetDirection(Direction d) { direction_ = d; }
  Direction GetDirection() const { return direction_; }
  // The part of the bar's rectangle that is filled, in its own points.
  Rect GetFilledRect() const;

 protected:
  Widget* CreateCloneInstance() const override { return LoadingBar::Create(); }
  void CopySpecialProperties(const Widget* model) override;
  // The filled part shows the same part of the picture, so the bar is cut, not squeezed.
  void Draw(Renderer& renderer, const Affine& nodeToWindow, float opacity) override;

 private:
  Picture picture_;
  float percent_ = 0;
  Direction direction_ = Direction::kLeft;
};

}  // namespace vx::ui
