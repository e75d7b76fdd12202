// Sprite: a picture node, from a file, a sprite frame name, or a rectangle of a texture, with
// optional repeat of the texture across a rectangle larger than the picture (tiled bars).
// The picture itself is resolved by the renderer's texture cache; the node keeps what to show.
#pragma once

#include <string>

#include "Engine/scene/Node.h"

namespace vx {

class Sprite : public Node {
 public:
  static Sprite* Create();
  static Sprite* Create(const std::string& file);
  static Sprite* Create(const std::string& file, Rect textureRect);
  static Sprite* CreateWithSpriteFrameName(const std::string& frameName);

  Sprite();
  const std::string& GetFile() const { return file_; }
  const std::string& GetFrameName() const { return frameName_; }
  // Rectangle of the picture shown, in picture points; empty means the whole picture.
  Rect GetTextureRect() const { return textureRect_; }
  void SetTextureRect(Rect rect);
  bool IsTextureRepeat() const { return repeat_; }
  void SetTextureRepeat(bool repeat) { repeat_ = repeat; }
  void SetFile(const std::string& file);
  void SetSpriteFrame(const std::string& frameName);

 private:
  std::string file_;
  std::string frameName_;
  Rect textureRect_;
  bool repeat_ = false;
};

}  // namespace vx
