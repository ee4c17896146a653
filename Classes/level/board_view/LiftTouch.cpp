// The board's touch handling: which column a touch is on, and what a touch does to the lifted group.
#include <algorithm>

#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/ParticleSystem.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "level/LevelEditor.h"
#include "level/board_view/BoardNodeActions.h"

namespace {
// The top band of the screen holds the HUD; touches there never reach the board.
constexpr float kHudBand = 140;
}  // namespace

void LevelEditor::enableTouch() {
  setTouchEnabled(true);
}

void LevelEditor::disableTouch() {
  setTouchEnabled(false);
}

int LevelEditor::getTapIndex(const eng::Touch* touch) const {
  // Clamped before the conversion: a touch far off the board must not overflow the column index.
  const float x = std::clamp(touch->getLocation().x - boardLeftX, 0.0f, float(kColumns) * kColumnWidth);
  return static_cast<int>(x / kColumnWidth);
}

int LevelEditor::getBlockIndex(float x) const {
  return static_cast<int>((x - boardLeftX) / kColumnWidth - 0.5f);
}

bool LevelEditor::checkTransitBetweenCols(int from, int to, int count) {
  if (boardValue().transitAllowed(from, to, count)) return true;
  eng::Audio::instance().playEffect("wrong.mp3");
  hud_.showRefusedTransit(from, to, count);
  return false;
}

eng::Node* LevelEditor::flyingGroupNode(const tapStruct& tap) const {
  // Only while it still flies in the overlay under its id: clearing the board takes it away.
  eng::Node* node = tap.node.get();
  return node && node->getParent() == overlayNode && node->getTag() == tap.id ? node : nullptr;
}

int LevelEditor::flyingGroupOverColumn(int column) const {
  for (size_t i = 0; i < flyingTaps.size(); ++i) {
    eng::Node* node = flyingGroupNode(*flyingTaps[i]);
    if (node && getBlockIndex(node->getPosition().x) == column) return static_cast<int>(i);
  }
  return -1;
}

bool LevelEditor::touchBegan(eng::Touch* touch) {
  hint_.stop();
  const float fromTop = eng::Director::instance().getWinSize().height - touch->getLocation().y;
  if (fromTop < kHudBand || flow_.levelFinished() || flow_.levelLost() || flow_.playStopped() || paused) {
    if (lessons_.step() == LevelLessons::kLessonDismissable) dismissLesson();
    return false;
  }
  tapMoved = false;
  const int t = getTapIndex(touch);
  // Right of the board there is no column.
  if (t >= kColumns) return false;
  if (!tapBricks.empty()) return endTouchAnimation(touch, true);

  const int flying = flyingGroupOverColumn(t);
  if (flying >= 0) {
    catchFlyingGroup(static_cast<size_t>(flying));
    return true;
  }
  // Every move left is already on its way.
  if (flow_.maxStep() > 0 && flow_.movesLeft() == static_cast<int>(flyingTaps.size())) return true;
  if (lessonRefusesLift(t)) return false;
  if (columns[static_cast<size_t>(t)].size() >= columnCapacity) return true;

  fillTapBricksForIndex(t);
  if (tapBricks.empty()) {
    eng::Audio::instance().playEffect("wrong.mp3");
  } else {
    pullTapGroupDown(t);
  }
  return true;
}

void LevelEditor::touchMoved(eng::Touch* touch) {
  if (flow_.levelFinished() || flow_.levelLost() || flow_.playStopped() || paused || tapBricks.empty())
    return;
  const int t = getTapIndex(touch);
  if (t >= kColumns) return;
  const int c = getBlockIndex(tapTarget.x);
  if (t != lastTapColumn && t != c && checkTransitBetweenCols(c, t, static_cast<int>(tapBricks.size()))) {
    tapMoved = true;
    moveTapGroupSideways(c, t);
  }
  lastTapColumn = t;
}

void LevelEditor::touchEnded(eng::Touch* touch) {
  if (flow_.levelFinished() || flow_.levelLost() || flow_.playStopped() || paused || tapBricks.empty() ||
      !tapMoved)
    return;
  endTouchAnimation(touch, false);
}

void LevelEditor::touchCancelled(eng::Touch*) {}
