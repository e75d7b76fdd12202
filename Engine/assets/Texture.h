// Texture: a picture ready for drawing — the decoded pixels, the pixel format it was loaded
// with, and a slot where the drawing backend keeps its own copy (a GPU or renderer texture).
// Textures are shared through the reference count; the texture cache holds one per file. A
// backend that reads nothing back may drop the decoded pixels of a picture file once it holds
// its copy: the picture is then held once, and decoded again only if a backend needs a new copy.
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
  // A texture of a picture file whose pixels are decoded when a renderer first asks for them
  // (ReloadImage); null for a size outside the image limits. Autoreleased.
  static Texture* CreateUndecoded(int width, int height, const std::string& sourceFile);

  int Width() const { return width_; }
  int Height() const { return height_; }
  Size GetContentSize() const { return Size(static_cast<float>(Width()), static_cast<float>(Height())); }
  PixelFormat GetPixelFormat() const { return format_; }
  // The file or key the texture came from (for logs and the cache).
  const std::string& GetKey() const { return key_; }
  // The decoded pixels; empty after ReleaseImage until ReloadImage.
  const Image& GetImage() const { return image_; }
  // The picture file the pixels were decoded from (set by the texture cache), or empty.
  const std::string& GetSourceFile() const { return sourceFile_; }
  void SetSourceFile(const std::string& path) { sourceFile_ = path; }
  // Drops the decoded pixels of a texture that has a source file (a backend holds its own
  // copy); a texture without one keeps them, as nothing could bring them back.
  void ReleaseImage() const;
  // Decodes the source file again after ReleaseImage (same size, or it stays empty); true when
  // the pixels are there.
  bool ReloadImage() const;
  // Bytes the pixels take in the texture's pixel format (what a GPU copy would hold).
  size_t GetMemoryBytes() const;
  // GetMemoryBytes while the pixels are held, decoded here or copied by a renderer; 0 before
  // an undecoded texture is first drawn.
  size_t GetHeldBytes() const { return image_.Empty() && !backendData_ ? 0 : GetMemoryBytes(); }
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
  mutable Image image_;
  int width_ = 0;
  int height_ = 0;
  std::string sourceFile_;
  PixelFormat format_ = PixelFormat::kRGBA8888;
  std::string key_;
  uint32_t revision_ = 0;
  mutable const void* backendOwner_ = nullptr;
  mutable std::unique_ptr<TextureBackendData> backendData_;
};

}  // namespace vx
