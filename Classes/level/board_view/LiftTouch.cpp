// The board's touch handling: which column a touch is on, and what a touch does to the lifted group.
#include <algorithm>

#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/ParticleSystem.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "level/board_view/BoardNodeActions.h"
#include "level/board_view/BoardView.h"

namespace {
// The top band of the screen holds the HUD; touches there never reach the board.
constexpr float kHudBand = 140;
}  // namespace

int BoardView::getTapIndex(const eng::Touch* touch) const {
  // Clamped before the conversion: a touch far off the board must not overflow the column index.
  const float x = std::clamp(touch->getLocation().x - boardLeftX_, 0.0f, float(kColumns) * kColumnWidth);
  return static_cast<int>(x / kColumnWidth);
}

int BoardView::getBlockIndex(float x) const {
  return static_cast<int>((x - boardLeftX_) / kColumnWidth - 0.5f);
}

bool BoardView::checkTransitBetweenCols(int from, int to, int count) {
  if (boardValue().transitAllowed(from, to, count)) return true;
  eng::Audio::instance().playEffect("wrong.mp3");
  stage_.showRefusedTransit(from, to, count);
  return false;
}

eng::Node* BoardView::flyingGroupNode(const tapStruct& tap) const {
  // Only while it still flies in the overlay under its id: clearing the board takes it away.
  eng::Node* node = tap.node.get();
  return node && node->getParent() == overlayNode_ && node->getTag() == tap.id ? node : nullptr;
}

int BoardView::flyingGroupOverColumn(int column) const {
  for (size_t i = 0; i < flyingTaps_.size(); ++i) {
    eng::Node* node = flyingGroupNode(*flyingTaps_[i]);
    if (node && getBlockIndex(node->getPosition().x) == column) return static_cast<int>(i);
  }
  return -1;
}

bool BoardView::touchBegan(eng::Touch* touch) {
  const float fromTop = eng::Director::instance().getWinSize().height - touch->getLocation().y;
  if (fromTop < kHudBand || playHalted()) {
    stage_.touchRefused();
    return false;
  }
  tapMoved_ = false;
  const int t = getTapIndex(touch);
  // Right of the board there is no column.
  if (t >= kColumns) return false;
  if (!tapBricks_.empty()) return endTouchAnimation(touch, true);

  const int flying = flyingGroupOverColumn(t);
  if (flying >= 0) {
    catchFlyingGroup(static_cast<size_t>(flying));
    return true;
  }
  // Every move left is already on its way.
  if (stage_.movesLeft() == static_cast<int>(flyingTaps_.size())) return true;
  if (stage_.lessonRefusesLift(t)) return false;
  if (columns_[static_cast<size_t>(t)].size() >= columnCapacity_) return true;

  fillTapBricksForIndex(t);
  if (tapBricks_.empty()) {
    eng::Audio::instance().playEffect("wrong.mp3");
  } else {
    pullTapGroupDown(t);
  }
  return true;
}

void BoardView::touchMoved(eng::Touch* touch) {
  if (playHalted() || tapBricks_.empty()) return;
  const int t = getTapIndex(touch);
  if (t >= kColumns) return;
  const int c = getBlockIndex(tapTarget_.x);
  if (t != lastTapColumn_ && t != c && checkTransitBetweenCols(c, t, static_cast<int>(tapBricks_.size()))) {
    tapMoved_ = true;
    moveTapGroupSideways(c, t);
  }
  lastTapColumn_ = t;
}

void BoardView::touchEnded(eng::Touch* touch) {
  if (playHalted() || tapBricks_.empty() || !tapMoved_) return;
  endTouchAnimation(touch, false);
}

bool BoardView::playHalted() const {
  return stage_.levelFinished() || stage_.levelLost() || stage_.playStopped() || stage_.paused();
}
