// Ref: the intrusive reference count of every scene-graph object, and the autorelease pool
// that lets a factory hand out a fresh object without the caller owning it yet.
#pragma once

#include <cstdint>
#include <vector>

namespace vx {

class Ref {
 public:
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;
  virtual ~Ref();

  void Retain();
  // Drops one reference; the object deletes itself when the count reaches zero.
  void Release();
  // Puts the object into the current autorelease pool: it is released when the pool drains.
  Ref* Autorelease();
  uint32_t ReferenceCount() const { return referenceCount_; }

 protected:
  Ref() = default;

 private:
  uint32_t referenceCount_ = 1;
};

// Objects handed out by factories are released here once per frame (Director::DrawScene) and
// when a test says so.
class AutoreleasePool {
 public:
  static AutoreleasePool& Current();
  void Add(Ref* object);
  void Drain();
  bool Contains(const Ref* object) const;

 private:
  std::vector<Ref*> objects_;
};

// Owning handle for code that is not itself a node: retains on copy, releases on destruction.
template <typename T>
class RefPtr {
 public:
  RefPtr() = default;
  RefPtr(T* object) : object_(object) {  // NOLINT(google-explicit-constructor)
    if (object_) object_->Retain();
  }
  RefPtr(const RefPtr& other) : RefPtr(other.object_) {}
  RefPtr(RefPtr&& other) noexcept : object_(other.object_) { other.object_ = nullptr; }
  RefPtr& operator=(RefPtr other) noexcept {
    std::swap(object_, other.object_);
    return *this;
  }
  ~RefPtr() {
    if (object_) object_->Release();
  }
  T* get() const { return object_; }
  T* operator->() const { return object_; }
  T& operator*() const { return *object_; }
  explicit operator bool() const { return object_ != nullptr; }
  void reset() { RefPtr().swap(*this); }
  void swap(RefPtr& other) noexcept { std::swap(object_, other.object_); }

 private:
  T* object_ = nullptr;
};

}  // namespace vx
