// PictureMemory: decoded pictures are large blocks that come and go with the scenes. The C
// library's allocator raises its threshold for mapping a block of its own each time such a
// block is freed, after which pictures land in the heap, whose freed space is seldom given
// back: a long session then keeps the peak of every scene it has shown. Fixing the threshold
// keeps each picture in a mapping of its own that goes back to the system when it is freed.
#pragma once

namespace vx {

// Called once at start-up, before pictures are loaded; does nothing where the allocator
// offers no such setting.
void KeepPicturesInTheirOwnMappings();

}  // namespace vx
