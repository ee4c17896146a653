#include "ColumnCursor.h"

#include <algorithm>

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Touch.h"
#include "shell/DevEntry.h"

namespace app {
namespace {

// Above everything of the level but its windows' own fade covers; an id no finger or mouse uses.
constexpr int kCursorZ = 900;
constexpr int kCursorTouchId = 1000;
constexpr float kMarkerHeight = 14;
// Under the platform line, where nothing of the board is drawn.
constexpr float kMarkerDrop = 36;
constexpr int kBandTag = 1, kMarkerTag = 2;

}  // namespace

ColumnCursor::ColumnCursor() : node_(eng::Node::create()) {
  // A soft band down the column and a bright bar on the line where lifted groups wait.
  const float columnWidth = shell::dev::levelBoard().columnWidth;
  eng::LayerColor* band = eng::LayerColor::create({255, 255, 255, 40}, columnWidth, 0);
  node_->addChild(band, 0, kBandTag);
  eng::LayerColor* marker = eng::LayerColor::create({255, 236, 120, 230}, columnWidth - 12, kMarkerHeight);
  node_->addChild(marker, 1, kMarkerTag);
  // A gentle pulse, so the cursor reads as a cursor and not as part of the board.
  marker->runAction(eng::RepeatForever::create(
      eng::Sequence::create({eng::FadeTo::create(0.5f, 120), eng::FadeTo::create(0.5f, 230)})));
}

eng::Vec2 ColumnCursor::touchPoint() const {
  const shell::dev::LevelBoard board = shell::dev::levelBoard();
  return {board.leftX + board.columnWidth * (float(column_) + 0.5f), board.bottomRowY};
}

void ColumnCursor::touch(eng::TouchPhase phase) {
  eng::Director::instance().getTouchDispatcher().handleTouchAt(phase, kCursorTouchId, touchPoint());
}

void ColumnCursor::letGo() {
  if (!holding_) return;
  holding_ = false;
  if (shell::dev::levelBuilt()) touch(eng::TouchPhase::Ended);
}

void ColumnCursor::steer(int step) {
  shown_ = true;
  const int before = column_;
  column_ = std::clamp(column_ + step, 0, shell::dev::levelBoard().columns - 1);
  update();
  if (holding_ && column_ != before && shell::dev::levelRuns()) touch(eng::TouchPhase::Moved);
}

void ColumnCursor::select() {
  shown_ = true;
  update();
  if (holding_) {
    letGo();
    return;
  }
  if (!shell::dev::levelRuns()) return;
  touch(eng::TouchPhase::Began);
  // A lift keeps the finger down; a drop of a group left lifted, or a tap that lifted nothing, ends here.
  holding_ = shell::dev::levelHoldsLift();
  if (!holding_) touch(eng::TouchPhase::Ended);
}

void ColumnCursor::hide() {
  letGo();
  shown_ = false;
  update();
}

void ColumnCursor::update() {
  if (!shown_ || covered_ || !shell::dev::levelRuns()) {
    if (node_->getParent()) node_->removeFromParent(false);
    // The level went away under the finger.
    if (!shell::dev::levelRuns()) holding_ = false;
    return;
  }
  eng::Scene* level = shell::dev::levelScene();
  if (node_->getParent() != level) {
    if (node_->getParent()) node_->removeFromParent(false);
    level->addChild(node_.get(), kCursorZ);
  }
  const shell::dev::LevelBoard board = shell::dev::levelBoard();
  const float bottom = board.bottomRowY - board.rowHeight / 2;
  const float top = board.topY + board.rowHeight / 2;
  node_->setPosition({board.leftX + board.columnWidth * float(column_), bottom});
  node_->getChildByTag(kBandTag)->setContentSize({board.columnWidth, std::max(0.0f, top - bottom)});
  node_->getChildByTag(kMarkerTag)->setPosition({6, -kMarkerDrop});
}

}  // namespace app
