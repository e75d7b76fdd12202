// Text: strings drawn with a TrueType font into a texture. A TextLabel keeps its rendered
// texture and draws again only when its string or its look changes, so a label that stays the
// same costs one texture draw a frame; labels showing the same text in the same look share one
// texture through the text cache. A label's size is measured without drawing it. A label can
// render at the scale it is drawn at (so text in a large window stays sharp); its size stays in
// points whatever that scale.
#pragma once

#include <cstdint>
#include <string>

#include "Engine/assets/Texture.h"
#include "Engine/base/Types.h"

namespace vx {

enum class TextAlign { kLeft, kCenter, kRight };

// Sizes are pixels to RenderText; a TextLabel takes them as points and renders them at its scale.
struct TextStyle {
  std::string fontPath;  // empty: the default font (the "font" setting, else VX_FONT_DEFAULT)
  int fontSize = 24;     // pixels
  Color4B color{255, 255, 255, 255};
  int outlineSize = 0;  // pixels; 0 no outline
  Color4B outlineColor{0, 0, 0, 255};
  bool shadow = false;
  Vec2 shadowOffset{2, -2};  // points, y up
  Color4B shadowColor{0, 0, 0, 128};
  int wrapWidth = 0;  // pixels; 0 keeps the string on the lines its newlines make
  TextAlign align = TextAlign::kLeft;
  bool operator==(const TextStyle&) const = default;
};

// Renders `text` into a new image (transparent background, size fitted to the text). An empty
// string or a font that cannot be opened gives an empty image (the font failure logs once).
Image RenderText(const std::string& text, const TextStyle& style);
// The size in pixels of RenderText's image, measured by the font without drawing when the text
// is one line (texts that wrap are rendered once, into the text cache, to be measured).
Size MeasureText(const std::string& text, const TextStyle& style);
// The default font path in force; SetDefaultFontPath("") goes back to VX_FONT_DEFAULT.
const std::string& GetDefaultFontPath();
void SetDefaultFontPath(const std::string& path);

class TextLabel {
 public:
  void SetText(const std::string& text);
  const std::string& GetText() const { return text_; }
  void SetStyle(const TextStyle& style);
  const TextStyle& GetStyle() const { return style_; }
  // The rendered text; null for an empty string. Renders on first use after a change.
  // `drawScale` is how many window pixels a point of the label covers where it is drawn
  // (Renderer::ScaleOf of its transform): the label renders again only when that needs more
  // pixels than it has, or fewer than half, in steps of a quarter.
  Texture* GetTexture(float drawScale);
  Texture* GetTexture() { return GetTexture(scale_); }
  // Size of the text in points at the scale in force (0x0 for an empty string); measured
  // without drawing when the text has not been drawn since its last change.
  Size GetSize();
  // How many times this label has taken a new texture after a change (the witness in tests
  // and benchmarks that an unchanged label costs nothing).
  uint32_t GetRenderCount() const { return renders_; }

 private:
  void Changed();
  TextStyle ScaledStyle() const;

  std::string text_;
  TextStyle style_;
  RefPtr<Texture> texture_;
  bool dirty_ = true;   // the texture does not show the text and look in force
  bool sized_ = false;  // pixels_ holds their size
  Size pixels_;
  float scale_ = 1;  // pixels a point of the rendered texture
  uint32_t renders_ = 0;
};

}  // namespace vx
