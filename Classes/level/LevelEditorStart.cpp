// The HUD for the level's type, set after a level file is read.
#include <cstdio>

#include "engine/Actions.h"
#include "engine/Labels.h"
#include "engine/ProgressTimer.h"
#include "engine/Sprite.h"
#include "level/LevelEditor.h"

namespace {
// Text beyond 63 characters is cut off. A format with a single conversion ignores b.
std::string formatted(const char* format, int a, int b) {
  char text[64];
  std::snprintf(text, sizeof text, format, a, b);
  return text;
}
}  // namespace

void LevelEditor::setHudForLevel() {
  characters_.showForLevel();
  bossHealthLabel->setVisible(isBossLevel);
  healthCaptionLabel->setVisible(isBossLevel);

  // Actions left on the bar and frame are stopped first, or a running fade could overwrite the
  // opacity set below.
  bossHealthBar->stopAllActions();
  bossHealthFrame->stopAllActions();
  if (isBossLevel) {
    char health[16];
    // The 100.0 makes this a floating-point division, rounded to a whole percent: 2 health of 3
    // gives 66.67 and shows "67".
    std::snprintf(health, sizeof health, "%.0f", flow_.bossHealth() * 100.0 / flow_.bossMaxHealth());
    bossHealthLabel->setString(health);
    bossHealthBar->setPercentage(100);
    bossHealthBar->setOpacity(255);
    bossHealthFrame->setOpacity(255);
  } else {
    bossHealthBar->setOpacity(0);
    bossHealthFrame->setOpacity(0);
  }

  scoreLabel->setVisible(flow_.maxScore() > 0);
  scoreCaptionLabel->setVisible(flow_.maxScore() > 0);
  // The padding holds the slash in place as the score grows: 120 of 3000 gives "  120/3000 ".
  if (flow_.maxScore() > 0) scoreLabel->setString(formatted("%5d/%-5d", flow_.score(), flow_.maxScore()));
  movesLabel->setVisible(flow_.maxStep() > 0);
  movesCaptionLabel->setVisible(flow_.maxStep() > 0);
  if (flow_.maxStep() > 0) movesLabel->setString(formatted("%3d", flow_.maxStep(), 0));
}
