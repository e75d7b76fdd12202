// Reference counting and the autorelease pool.
#include "Engine/base/Ref.h"

#include <algorithm>
#include <cassert>

namespace vx {

Ref::~Ref() = default;

void Ref::Retain() {
  ++referenceCount_;
}

void Ref::Release() {
  assert(referenceCount_ > 0);
  if (--referenceCount_ == 0) delete this;
}

Ref* Ref::Autorelease() {
  AutoreleasePool::Current().Add(this);
  return this;
}

AutoreleasePool& AutoreleasePool::Current() {
  static AutoreleasePool pool;
  return pool;
}

void AutoreleasePool::Add(Ref* object) {
  objects_.push_back(object);
}

void AutoreleasePool::Drain() {
  // Releasing may autorelease more objects (a destructor that builds something): drain until
  // nothing new arrives, taking the list out first so additions go to a fresh one.
  while (!objects_.empty()) {
    std::vector<Ref*> batch;
    batch.swap(objects_);
    for (Ref* object : batch) object->Release();
  }
}

bool AutoreleasePool::Contains(const Ref* object) const {
  return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

}  // namespace vx
