// Texture: a picture ready for drawing — the decoded pixels, the pixel format it was loaded
// with, and a slot where the drawing backend keeps its own copy (a GPU or renderer texture).
// Textures are shared through the reference count; the texture cache holds one per file.
#pragma once

#include <memory>
#include <string>

#include "Engine/assets/Image.h"
#include "Engine/base/Ref.h"

namespace vx {

// Pixel formats as the content tables number them.
enum class PixelFormat : int {
  kAuto = 0,
  kBGRA8888 = 1,
  kRGBA8888 = 2,
  kRGB888 = 3,
  kRGB565 = 4,
  kA8 = 5,
  kI8 = 6,
  kAI88 = 7,
  kRGBA4444 = 8,
  kRGB5A1 = 9,
};

// What a backend attaches to a texture; destroyed with the texture or when the backend
// replaces it.
class TextureBackendData {
 public:
  virtual ~TextureBackendData() = default;
};

class Texture : public Ref {
 public:
  // The format new textures are loaded with (RGBA8888 at start).
  static PixelFormat GetDefaultPixelFormat();
  static void SetDefaultPixelFormat(PixelFormat format);

  // Takes the image's pixels; the texture keeps the current default pixel format. Null for an
  // empty image. The new texture is autoreleased.
  static Texture* Create(Image image, const std::string& key);

  int Width() const { return image_.Width(); }
  int Height() const { return image_.Height(); }
  Size GetContentSize() const { return Size(static_cast<float>(Width()), static_cast<float>(Height())); }
  PixelFormat GetPixelFormat() const { return format_; }
  // The file or key the texture came from (for logs and the cache).
  const std::string& GetKey() const { return key_; }
  const Image& GetImage() const { return image_; }
  // Bytes the pixels take in the texture's pixel format (what a GPU copy would hold).
  size_t GetMemoryBytes() const;
  // Changes on every pixel update so backends know to refresh their copy.
  uint32_t GetRevision() const { return revision_; }
  // Replaces the pixels (rendered text, for one); bumps the revision.
  void UpdateImage(Image image);

  TextureBackendData* GetBackendData(const void* owner) const {
    return backendOwner_ == owner ? backendData_.get() : nullptr;
  }
  void SetBackendData(const void* owner, std::unique_ptr<TextureBackendData> data) const {
    backendOwner_ = owner;
    backendData_ = std::move(data);
  }

 private:
  Texture() = default;
  Image image_;
  PixelFormat format_ = PixelFormat::kRGBA8888;
  std::string key_;
  uint32_t revision_ = 0;
  mutable const void* backendOwner_ = nullptr;
  mutable std::unique_ptr<TextureBackendData> backendData_;
};

}  // namespace vx
