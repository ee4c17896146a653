// Kept apart from the other actions: it needs the sprite and frame classes.
#include <algorithm>

#include "EngineInternal.h"
#include "engine/Actions.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"

namespace eng {

// The new object is autoreleased, so a caller that wants to keep it must retain it.
Animate* Animate::create(Animation* animation) {
  if (!animation) {
    logLine("Animate::create: null animation");
    return nullptr;
  }
  return detail::autoreleased(new Animate(animation));
}

Animate::Animate(Animation* animation) : ActionInterval(animation->getDuration()), animation_(animation) {
  animation_->retain();
}

Animate::~Animate() {
  if (original_) original_->release();
  animation_->release();
}

void Animate::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  lastFrame_ = -1;
  // A frame still held from a run that was never stopped is let go without being shown again.
  if (original_) {
    original_->release();
    original_ = nullptr;
  }
  auto* sprite = dynamic_cast<Sprite*>(target);
  if (!sprite) {
    logLine("Animate: the target is not a sprite; nothing will show");
    return;
  }
  if (animation_->getRestoreOriginalFrame() && sprite->displayFrame()) {
    // Held by a reference of its own, because update() replaces the frame and the sprite may then
    // drop it.
    original_ = sprite->displayFrame();
    original_->retain();
  }
}

void Animate::update(float t) {
  auto* sprite = dynamic_cast<Sprite*>(target_);
  const auto& frames = animation_->getFrames();
  if (!sprite || frames.empty()) return;
  // Frame i shows from i/n of the way on; the last one from its start to the end.
  const int count = static_cast<int>(frames.size());
  // With 4 frames, t = 0.5 gives index 2, while t = 1 gives 4 and is clamped to 3.
  const int index = std::clamp(static_cast<int>(t * static_cast<float>(count)), 0, count - 1);
  // The sprite is touched only when the index changes; the -1 set at the start lets the first
  // frame through.
  if (index == lastFrame_) return;
  lastFrame_ = index;
  sprite->setDisplayFrame(frames[static_cast<size_t>(index)]);
}

void Animate::stop() {
  if (original_) {
    // The frame goes back before the base class stops, since target_ is still needed to reach the
    // sprite.
    if (auto* sprite = dynamic_cast<Sprite*>(target_)) sprite->setDisplayFrame(original_);
    original_->release();
    original_ = nullptr;
  }
  ActionInterval::stop();
}

Animate* Animate::clone() const {
  return create(animation_);
}

}  // namespace eng
