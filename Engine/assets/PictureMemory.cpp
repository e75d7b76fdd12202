// PictureMemory.
#include "Engine/assets/PictureMemory.h"

#include <cstdlib>  // defines __GLIBC__ where the C library is glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace vx {

namespace {
// Pictures and rendered texts above this size get their own mapping; smaller blocks (nodes,
// strings) stay in the heap, where they are cheap.
constexpr int kOwnMappingBytes = 128 * 1024;
}  // namespace

void KeepPicturesInTheirOwnMappings() {
#if defined(__GLIBC__)
  mallopt(M_MMAP_THRESHOLD, kOwnMappingBytes);
#endif
}

}  // namespace vx
