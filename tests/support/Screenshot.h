// Screenshots made by tests: written next to the test programs (build/bin/) so that people can
// look at them, and judged not blank by the colours they hold.
#pragma once

#include <cstddef>
#include <string>

namespace vx {
class Image;
class OffscreenRenderer;
}  // namespace vx

// How many distinct colours a sample of every `step`-th pixel in both directions holds: a blank or
// broken picture has very few.
size_t DistinctColours(const vx::Image& image, int step);

// Writes what the renderer holds to VX_BIN_DIR/<fileName> (replacing an older picture) and answers
// DistinctColours of it; 0 when it could not be written.
size_t WriteShot(vx::OffscreenRenderer& renderer, const std::string& fileName, int step);
