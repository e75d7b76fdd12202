// Texture: pixels plus the pixel format they were loaded in.
#include "Engine/assets/Texture.h"

#include "Engine/base/Log.h"

namespace vx {

namespace {
// Builds textures either with their pixels or with only a size and a file to decode later, and
// lets file-backed ones drop their pixels and decode them again. One process-wide default format
// is stamped on each texture at creation, so changing it affects only textures made afterwards.
// The format converts no pixels here; it only feeds the byte count.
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
    // kAuto and both 8888 formats land here and count 4 bytes.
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
  texture->width_ = image.Width();
  texture->height_ = image.Height();
  texture->image_ = std::move(image);
  texture->format_ = DefaultFormat();
  texture->key_ = key;
  texture->Autorelease();
  return texture;
}

Texture* Texture::CreateUndecoded(int width, int height, const std::string& sourceFile) {
  if (width <= 0 || height <= 0 || width > Image::kMaxSide || height > Image::kMaxSide) return nullptr;
  auto* texture = new Texture();
  texture->width_ = width;
  texture->height_ = height;
  texture->format_ = DefaultFormat();
  texture->key_ = sourceFile;
  texture->sourceFile_ = sourceFile;
  texture->Autorelease();
  return texture;
}

size_t Texture::GetMemoryBytes() const {
  // Widening before the multiplication keeps it out of int arithmetic. A 100 by 50 picture in
  // kRGB565 counts 100 * 50 * 2 = 10000 bytes, whether or not its pixels are held.
  return static_cast<size_t>(Width()) * static_cast<size_t>(Height()) * BytesPerPixel(format_);
}

void Texture::UpdateImage(Image image) {
  width_ = image.Width();
  height_ = image.Height();
  image_ = std::move(image);
  ++revision_;
}

void Texture::ReleaseImage() const {
  if (!sourceFile_.empty()) image_ = Image();
}

bool Texture::ReloadImage() const {
  if (!image_.Empty()) return true;
  if (sourceFile_.empty()) return false;
  Image image;
  // Decoding into a local image means that a failed load, or a file whose size has changed, leaves
  // image_ empty and the recorded size intact.
  if (!image.LoadFile(sourceFile_) || image.Width() != width_ || image.Height() != height_) {
    EngineLog(LogPriority::kError, "Texture %s cannot be decoded from its file", key_.c_str());
    return false;
  }
  image_ = std::move(image);
  return true;
}

}  // namespace vx
