#pragma once
// Frame animations from lists of atlas frame names, for the level scene's kept animations.
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/SpriteFrame.h"

namespace level {

// Appends the names `format` first..last, in order (format takes one number).
void appendFrames(std::vector<std::string>& names, const char* format, int first, int last);

// The frames of `names` the loaded atlases hold, `delay` seconds each; a name they lack is skipped.
eng::RefPtr<eng::Animation> makeAnimation(const std::vector<std::string>& names, float delay);

}  // namespace level
