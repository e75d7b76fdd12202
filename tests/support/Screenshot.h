// Screenshots made by tests: written next to the test programs (build/bin/) so that people can
// look at them, and judged not blank by the colours they hold.
#pragma once

#include <cstddef>
#include <string>

#include "Engine/base/Types.h"

namespace vx {
class Image;
class OffscreenRenderer;
}  // namespace vx

// How many distinct colours a sample of every `step`-th pixel in both directions holds: a blank or
// broken picture has very few.
size_t DistinctColours(const vx::Image& image, int step);

// Writes what the renderer holds to VX_BIN_DIR/<fileName>, or to the folder named by VX_SHOT_DIR
// (the screenshot set of scripts/screenshots), replacing an older picture, and answers
// DistinctColours of it; 0 when it could not be written.
size_t WriteShot(vx::OffscreenRenderer& renderer, const std::string& fileName, int step);

// The frame size of headless screen tests: VX_SHOT_SIZE ("WIDTHxHEIGHT", as scripts/screenshots
// sets it to draw the set at several window sizes), else `fallback`.
vx::Size ShotFrameSize(vx::Size fallback);
