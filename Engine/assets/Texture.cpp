// Texture: pixels plus the pixel format they were loaded in.
#include "Engine/assets/Texture.h"

namespace vx {

namespace {
// Makes textures from decoded images, each keeping the process-wide default format in force at its
// creation, so a later change of that default leaves existing textures as they are.
PixelFormat& DefaultFormat() {
  static PixelFormat format = PixelFormat::kRGBA8888;
  return format;
}

size_t BytesPerPixel(PixelFormat format) {
  switch (format) {
    case PixelFormat::kRGB888:
      return 3;
    case PixelFormat::kRGB565:
    case PixelFormat::kAI88:
    case PixelFormat::kRGBA4444:
    case PixelFormat::kRGB5A1:
      return 2;
    case PixelFormat::kA8:
    case PixelFormat::kI8:
      return 1;
    default:
      return 4;
  }
}
}  // namespace

PixelFormat Texture::GetDefaultPixelFormat() {
  return DefaultFormat();
}

void Texture::SetDefaultPixelFormat(PixelFormat format) {
  DefaultFormat() = format;
}

Texture* Texture::Create(Image image, const std::string& key) {
  if (image.Empty()) return nullptr;
  auto* texture = new Texture();
  texture->image_ = std::move(image);
  texture->format_ = DefaultFormat();
  texture->key_ = key;
  texture->Autorelease();
  return texture;
}

// Counts by the format, not by the decoded buffer: 100 by 50 pixels take 10000 bytes in kRGB565
// and 20000 in kRGBA8888.
size_t Texture::GetMemoryBytes() const {
  return static_cast<size_t>(Width()) * static_cast<size_t>(Height()) * BytesPerPixel(format_);
}

// Width and height follow the new image, while key and format stay.
void Texture::UpdateImage(Image image) {
  image_ = std::move(image);
  ++revision_;
}

}  // namespace vx
