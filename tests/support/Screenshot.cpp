// Screenshots made by tests.
#include "Screenshot.h"

#include <cstdint>
#include <filesystem>
#include <set>

#include "Engine/assets/Image.h"
#include "Engine/render/offscreen/OffscreenRenderer.h"

// Saves a rendered picture and counts the colours on a sampling grid that starts at pixel (0, 0).
// The step must be positive, or the loops would not advance.
size_t DistinctColours(const vx::Image& image, int step) {
  std::set<uint32_t> colours;
  for (int y = 0; y < image.Height(); y += step)
    for (int x = 0; x < image.Width(); x += step) {
      const vx::Color4B c = image.At(x, y);
      // Packs the colour into one key without alpha: red 1, green 2, blue 3 gives 0x010203.
      colours.insert(static_cast<uint32_t>(c.r) << 16 | static_cast<uint32_t>(c.g) << 8 | c.b);
    }
  return colours.size();
}

size_t WriteShot(vx::OffscreenRenderer& renderer, const std::string& fileName, int step) {
  const std::string path = std::string(VX_BIN_DIR) + "/" + fileName;
  std::error_code ec;
  // Removed first so a failed save leaves no old picture behind; the error code keeps a missing
  // file from throwing.
  std::filesystem::remove(path, ec);
  if (!renderer.SavePng(path)) return 0;
  return DistinctColours(renderer.ReadPixels(), step);
}
