// Sprite: a picture node, from a file, a sprite frame name, or a rectangle of a picture, with
// optional repeat of the picture across a rectangle larger than itself (tiled bars). The
// picture is looked up once when it is set (sheet frames first, then picture files); a missing
// picture logs one line and the sprite draws nothing.
#pragma once

#include <string>

#include "Engine/assets/SpriteFrame.h"
#include "Engine/scene/Node.h"

namespace vx {

class Sprite : public Node {
 public:
  static Sprite* Create();
  static Sprite* Create(const std::string& file);
  static Sprite* Create(const std::string& file, Rect textureRect);
  static Sprite* CreateWithSpriteFrameName(const std::string& frameName);
  // The whole of a texture made by the caller (a downloaded picture); null draws nothing.
  static Sprite* CreateWithTexture(Texture* texture);

  Sprite();
  const std::string& GetFile() const { return file_; }
  const std::string& GetFrameName() const { return frameName_; }
  // Rectangle of the picture shown, in picture pixels from its top-left; empty means the whole
  // picture. With repeat on it may be larger than the picture, which then tiles.
  Rect GetTextureRect() const { return textureRect_; }
  void SetTextureRect(Rect rect);
  bool IsTextureRepeat() const { return repeat_; }
  void SetTextureRepeat(bool repeat) { repeat_ = repeat; }
  void SetFile(const std::string& file);
  void SetSpriteFrame(const std::string& frameName);
  void SetSpriteFrame(SpriteFrame* frame);
  // The picture in use; null when none was found.
  SpriteFrame* GetSpriteFrame() const { return frame_.get(); }

 protected:
  void Draw(Renderer& renderer, const Affine& nodeToWindow, float opacity) override;

 private:
  void UsePicture(SpriteFrame* frame);

  std::string file_;
  std::string frameName_;
  Rect textureRect_;
  bool repeat_ = false;
  RefPtr<SpriteFrame> frame_;
};

}  // namespace vx
