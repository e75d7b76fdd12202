// PngChunks: a walk over a PNG's chunk list before any decoder sees it. Each chunk names its
// own length, and the header names the picture's size; the system decoder trusts both, so a
// file of a few dozen bytes that claims a 2 GB chunk, or 8,192 × 8,192 pixels it holds no data
// for, costs seconds of CPU and the whole picture's memory before it fails.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vx {

// True when every chunk up to IEND (or up to the end of the bytes, for a file cut between
// chunks) lies inside the `size` bytes, and the compressed pixel data (the IDAT chunks) is
// large enough to inflate to the pixels the header claims at deflate's best ratio of 1032:1.
// Neither rule refuses a picture that decodes completely. `bytes` starts with the 8-byte PNG signature.
bool PngChunksFit(const uint8_t* bytes, size_t size);

}  // namespace vx
