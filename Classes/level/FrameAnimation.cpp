/*
 * Turns numbered atlas frame names into an animation in two steps, so that several number ranges
 * can be joined in one list first.
 */
#include "level/FrameAnimation.h"

#include <cstdio>

namespace level {

void appendFrames(std::vector<std::string>& names, const char* format, int first, int last) {
  // Both ends count: 1 to 3 adds three names, a first above last none.
  for (int i = first; i <= last; ++i) {
    char name[64];
    std::snprintf(name, sizeof name, format, i);
    names.emplace_back(name);
  }
}

eng::RefPtr<eng::Animation> makeAnimation(const std::vector<std::string>& names, float delay) {
  std::vector<eng::SpriteFrame*> frames;
  eng::SpriteFrameCache& cache = eng::SpriteFrameCache::instance();
  for (const std::string& name : names) {
    if (eng::SpriteFrame* frame = cache.spriteFrameByName(name)) frames.push_back(frame);
  }
  return eng::RefPtr<eng::Animation>(eng::Animation::create(frames, delay));
}

}  // namespace level
