// TextBMFont: text in a bitmap font — the numbers and banners of the game. The font file
// names the look; it is drawn with the text renderer in that look's size and colours.
#pragma once

#include <string>

#include "Engine/ui/Text.h"

namespace vx::ui {

class TextBMFont : public Text {
 public:
  static TextBMFont* Create();
  static TextBMFont* Create(const std::string& text, const std::string& fontFile);

  void SetFntFile(const std::string& file);
  const std::string& GetFntFile() const { return fntFile_; }

 protected:
  Widget* CreateCloneInstance() const override { return TextBMFont::Create(); }
  void CopySpecialProperties(const Widget* model) override;

 private:
  std::string fntFile_;
};

}  // namespace vx::ui
