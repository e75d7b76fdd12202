// CheckBox: a box that a release ticks or unticks. Its touch handler hears the touch as any
// widget's does; its event handler hears the new state after the touch handler.
#pragma once

#include <functional>
#include <string>

#include "Engine/ui/Picture.h"
#include "Engine/ui/Widget.h"

namespace vx::ui {

class CheckBox : public Widget {
 public:
  enum class EventType { kSelected, kUnselected };
  using EventCallback = std::function<void(Ref* sender, EventType type)>;

  static CheckBox* Create();
  CheckBox();

  void LoadTextures(const std::string& background, const std::string& cross);
  const std::string& GetBackgroundPicture() const { return background_.Name(); }
  const std::string& GetCrossPicture() const { return cross_.Name(); }
  void SetSelected(bool on) { selected_ = on; }
  bool IsSelected() const { return selected_; }
  void AddEventListener(EventCallback callback) { eventCallback_ = std::move(callback); }

 protected:
  Widget* CreateCloneInstance() const override { return CheckBox::Create(); }
  void CopySpecialProperties(const Widget* model) override;
  void OnTouchEnded(Touch* touch) override;
  void Draw(Renderer& renderer, const Affine& nodeToWindow, float opacity) override;

 private:
  Picture background_, cross_;
  bool selected_ = false;
  EventCallback eventCallback_;
};

}  // namespace vx::ui
