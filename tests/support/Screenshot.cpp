// Screenshots made by tests.
#include "Screenshot.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "Engine/assets/Image.h"
#include "Engine/render/offscreen/OffscreenRenderer.h"

// `step` must be positive, or the loops never end. An empty image gives 0.
size_t DistinctColours(const vx::Image& image, int step) {
  std::set<uint32_t> colours;
  for (int y = 0; y < image.Height(); y += step)
    for (int x = 0; x < image.Width(); x += step) {
      const vx::Color4B c = image.At(x, y);
      // Packs red 255, green 128, blue 0 as 0xFF8000; alpha is left out, so it never adds a
      // colour.
      colours.insert(static_cast<uint32_t>(c.r) << 16 | static_cast<uint32_t>(c.g) << 8 | c.b);
    }
  return colours.size();
}

size_t WriteShot(vx::OffscreenRenderer& renderer, const std::string& fileName, int step) {
  const char* shotDir = std::getenv("VX_SHOT_DIR");
  // A variable that is set but empty counts as unset.
  const std::string path =
      std::string(shotDir != nullptr && *shotDir != '\0' ? shotDir : VX_BIN_DIR) + "/" + fileName;
  std::error_code ec;
  // Removed first so that a failed save leaves no older picture behind; a missing file is no
  // error.
  std::filesystem::remove(path, ec);
  if (!renderer.SavePng(path)) return 0;
  return DistinctColours(renderer.ReadPixels(), step);
}

vx::Size ShotFrameSize(vx::Size fallback) {
  const char* size = std::getenv("VX_SHOT_SIZE");
  int w = 0;
  int h = 0;
  char extra = 0;
  // The trailing %c catches leftovers: "800x600" converts 2 items, "800x600p" 3 and falls back.
  if (size == nullptr || std::sscanf(size, "%dx%d%c", &w, &h, &extra) != 2 || w < 64 || h < 64 || w > 4096 ||
      h > 4096)
    return fallback;
  return {static_cast<float>(w), static_cast<float>(h)};
}
