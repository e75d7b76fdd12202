// Sprite.
#include "Engine/scene/Sprite.h"

namespace vx {

Sprite::Sprite() {
  SetIgnoreAnchorPointForPosition(false);
  SetAnchorPoint({0.5f, 0.5f});
}

Sprite* Sprite::Create() { return CreateNode<Sprite>(); }

Sprite* Sprite::Create(const std::string& file) {
  Sprite* s = Create();
  s->SetFile(file);
  return s;
}

Sprite* Sprite::Create(const std::string& file, Rect textureRect) {
  Sprite* s = Create(file);
  s->SetTextureRect(textureRect);
  return s;
}

Sprite* Sprite::CreateWithSpriteFrameName(const std::string& frameName) {
  Sprite* s = Create();
  s->SetSpriteFrame(frameName);
  return s;
}

void Sprite::SetTextureRect(Rect rect) {
  textureRect_ = rect;
  SetContentSize(rect.size);
}

void Sprite::SetFile(const std::string& file) {
  file_ = file;
  frameName_.clear();
}

void Sprite::SetSpriteFrame(const std::string& frameName) {
  frameName_ = frameName;
  file_.clear();
}

}  // namespace vx
