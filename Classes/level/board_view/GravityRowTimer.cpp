// The row timer: every half second it adds its seconds to the running interval, filling the bar.
#include <algorithm>

#include "engine/Sprite.h"
#include "level/board_view/BoardNodeActions.h"
#include "level/board_view/BoardView.h"

namespace {
constexpr float kBarWidth = 573;
// The bar is full one second before the row comes.
constexpr float kBarLead = 1;
constexpr float kBarFade = 0.25f;
}  // namespace

void BoardView::addOneRowTimer(float dt) {
  // Rows would move the cells the first lesson points at.
  if (stage_.levelFinished() || stage_.levelLost() || stage_.playStopped() || stage_.firstLessonRuns())
    return;
  if (rowTimerElapsed_ == 0) {
    latchedRowInterval_ = addRowLeft_;
    const float width = rowTimerBar_->getContentSize().width;
    if (width > 0) {
      // An interval of a second or less fills the bar at once.
      const float fill = std::max(0.0f, latchedRowInterval_ - kBarLead);
      rowTimerBar_->runAction(eng::ScaleTo::create(fill, kBarWidth / width, rowTimerBar_->getScaleY()));
    }
  }
  rowTimerElapsed_ += dt;
  if (rowTimerElapsed_ < latchedRowInterval_) return;
  addOneRow();
  rowTimerElapsed_ = 0;
  rowTimerBar_->runAction(eng::Sequence::create(
      {eng::FadeTo::create(kBarFade, 0), eng::ScaleTo::create(0, 0, 1), eng::FadeTo::create(kBarFade, 255)}));
}
