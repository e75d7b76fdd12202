// TextBMFont.
#include "Engine/ui/TextBMFont.h"

namespace vx::ui {

// Builds text widgets that carry a bitmap font file name beside the inherited text; the name is
// stored and cloned here, while measuring and drawing stay with Text.
TextBMFont* TextBMFont::Create() {
  return CreateNode<TextBMFont>();
}

TextBMFont* TextBMFont::Create(const std::string& text, const std::string& fontFile) {
  TextBMFont* t = Create();
  t->SetFntFile(fontFile);
  t->SetString(text);
  return t;
}

void TextBMFont::SetFntFile(const std::string& file) {
  fntFile_ = file;
}

void TextBMFont::CopySpecialProperties(const Widget* model) {
  Text::CopySpecialProperties(model);
  fntFile_ = static_cast<const TextBMFont*>(model)->fntFile_;
}

}  // namespace vx::ui
