#pragma once
// Intrusive reference counting. Objects start with one reference held by their creator; `create()` style
// factories hand that reference to the autorelease pool, which the director drains after every frame.
#include <string>
#include <utility>
#include <vector>

namespace eng {

class Ref {
 public:
  Ref() = default;
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;
  virtual ~Ref() = default;

  void retain() { ++refCount_; }
  void release();
  // Gives up the creator's reference at the next pool drain.
  Ref* autorelease();
  int refCount() const { return refCount_; }

 private:
  int refCount_ = 1;
};

// Holds the references handed over by autorelease() until drain().
class AutoreleasePool {
 public:
  static AutoreleasePool& instance();
  void add(Ref* ref) { pending_.push_back(ref); }
  // Releases everything added so far (objects added while draining wait for the next drain).
  void drain();
  size_t size() const { return pending_.size(); }

 private:
  AutoreleasePool() = default;
  ~AutoreleasePool();
  std::vector<Ref*> pending_;
};

// Owning counted pointer for the few places that must keep an object alive (scenes, kept windows).
template <class T>
class RefPtr {
 public:
  RefPtr() = default;
  RefPtr(T* p) : p_(p) {
    if (p_) p_->retain();
  }  // NOLINT: implicit on purpose
  RefPtr(const RefPtr& o) : RefPtr(o.p_) {}
  RefPtr(RefPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
  ~RefPtr() {
    if (p_) p_->release();
  }
  RefPtr& operator=(RefPtr o) noexcept {
    std::swap(p_, o.p_);
    return *this;
  }
  T* get() const { return p_; }
  T* operator->() const { return p_; }
  T& operator*() const { return *p_; }
  explicit operator bool() const { return p_ != nullptr; }
  void reset() { RefPtr().swap(*this); }
  void swap(RefPtr& o) noexcept { std::swap(p_, o.p_); }

 private:
  T* p_ = nullptr;
};

// A string that can travel as a call-back argument.
class RefString : public Ref {
 public:
  static RefString* create(std::string text);
  const std::string& str() const { return text_; }

 private:
  explicit RefString(std::string text) : text_(std::move(text)) {}
  std::string text_;
};

}  // namespace eng
