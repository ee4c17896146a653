#include "engine/Ref.h"

#include "EngineInternal.h"

namespace eng {

void Ref::release() {
  if (--refCount_ == 0) delete this;
}

Ref* Ref::autorelease() {
  AutoreleasePool::instance().add(this);
  return this;
}

AutoreleasePool& AutoreleasePool::instance() {
  static AutoreleasePool pool;
  return pool;
}

void AutoreleasePool::drain() {
  std::vector<Ref*> batch;
  batch.swap(pending_);
  for (Ref* ref : batch) ref->release();
}

AutoreleasePool::~AutoreleasePool() {
  // Releasing can autorelease more (a dying node's callback), so drain until nothing is left.
  while (!pending_.empty()) drain();
}

RefString* RefString::create(std::string text) {
  return detail::autoreleased(new RefString(std::move(text)));
}

}  // namespace eng
