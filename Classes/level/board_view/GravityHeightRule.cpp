// The height rule: the taller the board, the longer until the next row and the faster the platform's pulse.
#include <algorithm>

#include "engine/Actions.h"
#include "engine/Sprite.h"
#include "level/board_view/BoardNodeActions.h"
#include "level/board_view/BoardView.h"

namespace {
constexpr float kGlowFade = 0.5f;
constexpr float kPulseStep = 0.1f;
constexpr float kIntervalStep = 0.5f;
constexpr int kCalmHeight = 10;    // after a landing or a cascade: no glow up to here
constexpr int kCalmRowHeight = 9;  // before a new row: no glow up to here
constexpr int kFullHeight = 14;

}  // namespace

int BoardView::rowHeight() const {
  return boardValue().rowHeight();
}

void BoardView::pulsePlatformGlow(float fadeIn, float fadeOut) {
  platformGlow_->runAction(eng::RepeatForever::create(
      eng::Sequence::create({eng::FadeTo::create(fadeIn, 255), eng::FadeTo::create(fadeOut, 0)})));
}

void BoardView::lightPlatformGlow() {
  platformGlow_->stopAllActions();
  platformGlow_->runAction(eng::FadeTo::create(kGlowFade, 255));
}

void BoardView::applyHeightRuleAfterLanding(bool exploded) {
  // A group landing over rows that came during its flight can leave a column above 14.
  const int height = std::min(tallestColumnHeight(), kFullHeight);
  platformGlow_->stopAllActions();
  if (height <= kCalmHeight) {
    addRowLeft_ = addRowTime_;
    platformGlow_->runAction(eng::FadeTo::create(kGlowFade, 0));
    return;
  }
  if (height == kFullHeight && !exploded) {
    platformGlow_->runAction(eng::FadeTo::create(kGlowFade, 255));
    return;
  }
  const int above = height - (kCalmHeight + 1);
  addRowLeft_ = addRowTime_ + kIntervalStep * static_cast<float>(above);
  pulsePlatformGlow(kGlowFade - kPulseStep * static_cast<float>(above),
                    kGlowFade - kPulseStep * static_cast<float>(above + 1));
}

void BoardView::applyHeightRuleAfterCascade() {
  const int height = std::min(tallestColumnHeight(), kFullHeight);
  platformGlow_->stopAllActions();
  if (height <= kCalmHeight) {
    platformGlow_->runAction(eng::FadeTo::create(kGlowFade, 0));
    return;
  }
  const int above = height - (kCalmHeight + 1);
  pulsePlatformGlow(kGlowFade - kPulseStep * static_cast<float>(above),
                    kGlowFade - kPulseStep * static_cast<float>(above + 1));
}

void BoardView::applyHeightRuleForNewRow(int heightBeforeRow) {
  platformGlow_->stopAllActions();
  if (heightBeforeRow <= kCalmRowHeight) {
    addRowLeft_ = addRowTime_;
    platformGlow_->runAction(eng::FadeTo::create(kGlowFade, 0));
    return;
  }
  const int above = heightBeforeRow - (kCalmRowHeight + 1);
  addRowLeft_ = addRowTime_ + kIntervalStep * static_cast<float>(above);
  // From 13 on the level is lost and the glow is lit instead; the pulse must stay a positive length.
  const float pulse = std::max(kPulseStep, kGlowFade - kPulseStep * static_cast<float>(above));
  pulsePlatformGlow(pulse, pulse);
}
