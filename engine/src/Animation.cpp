#include "EngineInternal.h"
#include "engine/SpriteFrame.h"

namespace eng {

Animation::Animation(const std::vector<SpriteFrame*>& frames, float delay) : delay_(delay) {
  frames_.reserve(frames.size());
  for (SpriteFrame* frame : frames) {
    if (!frame) continue;  // a frame name that was not found leaves a gap, not a hole to crash on
    frame->retain();
    frames_.push_back(frame);
  }
}

Animation::~Animation() {
  for (SpriteFrame* frame : frames_) frame->release();
}

Animation* Animation::create(const std::vector<SpriteFrame*>& frames, float delayPerUnit) {
  return detail::autoreleased(new Animation(frames, delayPerUnit));
}

}  // namespace eng
