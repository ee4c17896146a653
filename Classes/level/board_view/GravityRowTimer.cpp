// The row timer: every half second it adds its seconds to the running interval, filling the bar.
#include <algorithm>

#include "engine/Sprite.h"
#include "level/LevelEditor.h"
#include "level/board_view/BoardNodeActions.h"

namespace {
constexpr float kBarWidth = 573;
// The bar is full one second before the row comes.
constexpr float kBarLead = 1;
constexpr float kBarFade = 0.25f;
}  // namespace

void LevelEditor::addOneRowTimer(float dt) {
  // Rows would move the cells the first lesson points at.
  if (flow_.levelFinished() || flow_.levelLost() || flow_.playStopped() || firstLessonRuns()) return;
  if (rowTimerElapsed == 0) {
    latchedRowInterval = addRowLeft;
    const float width = rowTimerBar->getContentSize().width;
    if (width > 0) {
      // An interval of a second or less fills the bar at once.
      const float fill = std::max(0.0f, latchedRowInterval - kBarLead);
      rowTimerBar->runAction(eng::ScaleTo::create(fill, kBarWidth / width, rowTimerBar->getScaleY()));
    }
  }
  rowTimerElapsed += dt;
  if (rowTimerElapsed < latchedRowInterval) return;
  addOneRow();
  rowTimerElapsed = 0;
  rowTimerBar->runAction(eng::Sequence::create(
      {eng::FadeTo::create(kBarFade, 0), eng::ScaleTo::create(0, 0, 1), eng::FadeTo::create(kBarFade, 255)}));
}
