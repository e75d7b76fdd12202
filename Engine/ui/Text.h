// Text: a line (or a wrapped block) of text in a font and size, with a colour, an optional
// outline and an optional shadow. The rendered text is kept until the string or the look
// changes. A text without a given size takes the size of what it shows; a text with an area
// wraps inside it and is aligned there.
#pragma once

#include <string>

#include "Engine/render/Text.h"
#include "Engine/ui/Widget.h"

namespace vx::ui {

enum class TextVAlign { kTop, kCenter, kBottom };

class Text : public Widget {
 public:
  static Text* Create();
  static Text* Create(const std::string& text, const std::string& font, float fontSize);

  void SetString(const std::string& text);
  const std::string& GetString() const { return label_.GetText(); }
  void SetFontName(const std::string& font);
  const std::string& GetFontName() const { return label_.GetStyle().fontPath; }
  void SetFontSize(float size);
  float GetFontSize() const { return static_cast<float>(label_.GetStyle().fontSize); }
  void SetTextColor(Color4B color);
  Color4B GetTextColor() const { return label_.GetStyle().color; }
  void EnableOutline(Color4B color, int size);
  void EnableShadow(Color4B color, Vec2 offset);
  void DisableEffects();
  void SetTextHorizontalAlignment(TextAlign align);
  void SetTextVerticalAlignment(TextVAlign align) { vAlign_ = align; }
  // A box to wrap and align the text in; an empty box means the text's own size.
  void SetTextAreaSize(Size size);
  Size GetTextAreaSize() const { return areaSize_; }
  const TextStyle& GetStyle() const { return label_.GetStyle(); }
  // Sets the whole look at once (one measure instead of one per member).
  void SetStyle(const TextStyle& style) { ChangeStyle(style); }
  // The rendered text (rendered on first use after a change).
  TextLabel& GetLabel() const { return label_; }

 protected:
  Widget* CreateCloneInstance() const override { return Text::Create(); }
  void CopySpecialProperties(const Widget* model) override;
  void Draw(Renderer& renderer, const Affine& nodeToWindow, float opacity) override;
  void ChangeStyle(const TextStyle& style);
  // Follows the rendered size when no area is given.
  void FitSize();

 private:
  mutable TextLabel label_;
  Size areaSize_;
  TextVAlign vAlign_ = TextVAlign::kCenter;
};

}  // namespace vx::ui
