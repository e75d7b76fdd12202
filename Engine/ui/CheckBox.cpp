// CheckBox.
#include "Engine/ui/CheckBox.h"

#include "Engine/render/Renderer.h"

namespace vx::ui {

// Draws a background with a cross over it while selected, and flips the selection when a touch
// ends on the highlighted box. The base widget handles the touch first, then the event callback
// hears the new state.
CheckBox* CheckBox::Create() {
  return CreateNode<CheckBox>();
}

CheckBox::CheckBox() {
  SetTouchEnabled(true);
}

void CheckBox::LoadTextures(const std::string& background, const std::string& cross) {
  background_.Set(background);
  cross_.Set(cross);
}

void CheckBox::Draw(Renderer& renderer, const Affine& nodeToWindow, float opacity) {
  const Size size = GetContentSize();
  const Rect dest(0, 0, size.width, size.height);
  Color3B tint = GetColor();
  if (!IsBright()) {
    tint = {static_cast<uint8_t>(tint.r / 2), static_cast<uint8_t>(tint.g / 2),
            static_cast<uint8_t>(tint.b / 2)};
  }
  background_.Draw(renderer, dest, nodeToWindow, Renderer::Tint(tint, opacity));
  if (selected_) cross_.Draw(renderer, dest, nodeToWindow, Renderer::Tint(tint, opacity));
}

void CheckBox::OnTouchEnded(Touch* touch) {
  // A handler may drop the last other reference to the box; this one keeps the members below valid
  // until the method returns.
  RefPtr<CheckBox> keep(this);
  // Read before the base call, which may change the highlight.
  const bool released = IsHighlighted();
  Widget::OnTouchEnded(touch);
  if (!released) return;
  selected_ = !selected_;
  if (eventCallback_) {
    // The copy lets the handler replace the listener without destroying the function that is
    // running.
    EventCallback callback = eventCallback_;
    callback(this, selected_ ? EventType::kSelected : EventType::kUnselected);
  }
}

void CheckBox::CopySpecialProperties(const Widget* model) {
  const auto* box = static_cast<const CheckBox*>(model);
  LoadTextures(box->background_.Name(), box->cross_.Name());
  selected_ = box->selected_;
  eventCallback_ = box->eventCallback_;
}

}  // namespace vx::ui
