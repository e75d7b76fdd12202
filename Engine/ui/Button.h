// Button: a widget with a normal, a pressed and a disabled picture and an optional title. It
// shows the pressed picture while a touch holds it and the disabled one while it is dim; with
// the pressed action on it also grows a little while held, as a real button gives way.
#pragma once

#include <string>

#include "Engine/ui/Picture.h"
#include "Engine/ui/Text.h"
#include "Engine/ui/Widget.h"

namespace vx::ui {

class Button : public Widget {
 public:
  static Button* Create();
  static Button* Create(const std::string& normal, const std::string& pressed = "",
                        const std::string& disabled = "");
  Button();

  void LoadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled);
  void LoadTextureNormal(const std::string& picture) { normal_.Set(picture); }
  void LoadTexturePressed(const std::string& picture) { pressed_.Set(picture); }
  void LoadTextureDisabled(const std::string& picture) { disabled_.Set(picture); }
  const std::string& GetNormalPicture() const { return normal_.Name(); }
  const std::string& GetPressedPicture() const { return pressed_.Name(); }
  const std::string& GetDisabledPicture() const { return disabled_.Name(); }
  // The picture the button shows now (a missing pressed or disabled picture falls back).
  const std::string& GetShownPicture() const;

  void SetTitleText(const std::string& text);
  std::string GetTitleText() const;
  // The title's text widget, made on first use; null while the button has no title.
  Text* GetTitleRenderer() const { return title_; }
  Text* EnsureTitle();

  void SetPressedActionEnabled(bool on) { pressedAction_ = on; }
  bool IsPressedActionEnabled() const { return pressedAction_; }
  void SetZoomScale(float scale) { zoomScale_ = scale; }
  // Extra scale while held, for the renderer (1 when not pressed or no pressed action).
  float GetPressedZoom() const { return pressedAction_ && IsHighlighted() ? 1 + zoomScale_ : 1; }

  void SetContentSize(Size size) override;

 protected:
  Widget* CreateCloneInstance() const override { return Button::Create(); }
  void CopySpecialProperties(const Widget* model) override;
  void CopyClonedChildren(const Widget* model) override;
  void Draw(Renderer& renderer, const Affine& nodeToWindow, float opacity) override;

 private:
  const Picture& ShownPicture() const;

  Picture normal_, pressed_, disabled_;
  Text* title_ = nullptr;  // a child, without a name
  bool pressedAction_ = false;
  float zoomScale_ = 0.1f;
};

}  // namespace vx::ui
