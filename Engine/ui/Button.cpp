// Button: pictures by state and the title.
#include "Engine/ui/Button.h"

#include "Engine/render/Renderer.h"

namespace vx::ui {

// Draws one of three pictures, chosen from the bright and highlighted states, over the content
// size, and enlarges it about its centre while the pressed action applies. The title is a child
// text made on first need and also kept in title_, so a resize has to centre it again and a clone
// has to find its own copy of it.
Button* Button::Create() {
  return CreateNode<Button>();
}

Button* Button::Create(const std::string& normal, const std::string& pressed, const std::string& disabled) {
  Button* b = Create();
  b->LoadTextures(normal, pressed, disabled);
  return b;
}

Button::Button() {
  SetTouchEnabled(true);
}

void Button::LoadTextures(const std::string& normal, const std::string& pressed,
                          const std::string& disabled) {
  normal_.Set(normal);
  pressed_.Set(pressed);
  disabled_.Set(disabled);
}

// Dimness is tested first, so a dim button that is also highlighted shows the disabled picture. A
// missing picture falls back to the normal one, never to the other state's.
const Picture& Button::ShownPicture() const {
  if (!IsBright()) return disabled_.Empty() ? normal_ : disabled_;
  if (IsHighlighted()) return pressed_.Empty() ? normal_ : pressed_;
  return normal_;
}

const std::string& Button::GetShownPicture() const {
  return ShownPicture().Name();
}

void Button::Draw(Renderer& renderer, const Affine& nodeToWindow, float opacity) {
  const Size size = GetContentSize();
  const float zoom = GetPressedZoom();
  // Half of the size change goes to each side, which keeps the picture centred. Width 100 at zoom
  // 1.1 gives x = -5 and width 110, so it overhangs by 5 left and right.
  const Rect dest(size.width * (1 - zoom) / 2, size.height * (1 - zoom) / 2, size.width * zoom,
                  size.height * zoom);
  Color3B tint = GetColor();
  // A dim button without its own disabled picture shows its normal picture greyed.
  if (!IsBright() && disabled_.Empty()) {
    tint = {static_cast<uint8_t>(tint.r / 2), static_cast<uint8_t>(tint.g / 2),
            static_cast<uint8_t>(tint.b / 2)};
  }
  ShownPicture().Draw(renderer, dest, nodeToWindow, Renderer::Tint(tint, opacity));
}

Text* Button::EnsureTitle() {
  if (!title_) {
    title_ = Text::Create();
    title_->SetPosition(GetContentSize().width / 2, GetContentSize().height / 2);
    AddChild(title_, 1);
  }
  return title_;
}

void Button::SetTitleText(const std::string& text) {
  EnsureTitle()->SetString(text);
}

std::string Button::GetTitleText() const {
  return title_ ? title_->GetString() : std::string();
}

void Button::SetContentSize(Size size) {
  Widget::SetContentSize(size);
  if (title_) title_->SetPosition(size.width / 2, size.height / 2);
}

// The cast is unchecked, so the model must be a Button.
void Button::CopySpecialProperties(const Widget* model) {
  const auto* b = static_cast<const Button*>(model);
  LoadTextures(b->normal_.Name(), b->pressed_.Name(), b->disabled_.Name());
  pressedAction_ = b->pressedAction_;
  zoomScale_ = b->zoomScale_;
}

void Button::CopyClonedChildren(const Widget* model) {
  const auto* b = static_cast<const Button*>(model);
  for (const Node* child : b->GetChildren()) {
    Node* copy = CloneNode(child);
    // Without this the clone's title_ would stay null, and a later SetTitleText would add a second
    // title over the copied one.
    if (child == b->title_) title_ = static_cast<Text*>(copy);
    AddChild(copy, child->GetLocalZOrder());
  }
}

}  // namespace vx::ui
