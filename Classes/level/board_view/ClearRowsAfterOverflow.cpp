// The second chance after an overflow: the top five rows go and the board slides five rows back toward
// the top. A column pinned by a crack cannot slide: it loses what stands above the crack and its lowest
// rows break instead.
#include <algorithm>
#include <array>
#include <optional>

#include "engine/Actions.h"
#include "engine/Sprite.h"
#include "level/board_view/BoardNodeActions.h"
#include "level/board_view/BoardView.h"

namespace {
constexpr float kClearedHeight = BoardView::kRowHeight * Board::kClearedRows;
constexpr float kSlideDelay = 0.5f;
constexpr float kSlideTime = 0.15f;
constexpr float kBreakDelay = 0.65f;
constexpr float kAfterBlast = 0.1f;

eng::Sequence* slide(float dy) {
  return eng::Sequence::create(
      {eng::DelayTime::create(kSlideDelay), eng::MoveBy::create(kSlideTime, {0, dy})});
}

// The failure window leaves the board paused until play resumes; the clearing keeps time with the slide.
void runNow(eng::Node* node, eng::Action* action) {
  node->resumeSchedulerAndActions();
  node->runAction(action);
}

// Every ice left on the column breaks a moment after the offer; the bricks stay. The ice of a pinned brick
// (at element `crack` or below) stays over it while the effects slide up with the board.
void thaw(BoardView& view, brickStruct& brick, bool pinnedBrick) {
  eng::Sprite* ice = brick.iceSprite;
  brick.iceSprite = nullptr;
  if (!ice || !brick.sprite) return;
  const eng::Vec2 at =
      brick.sprite->getPosition() + view.boardNode()->getPosition() - view.overlayNode()->getPosition();
  board::reparent(ice, view.overlayNode(), at, 0, board::kEffectTag);
  if (pinnedBrick) runNow(ice, slide(-kClearedHeight));
  runNow(ice, board::after(kBreakDelay, [&view, ice] { view.explodeNow(ice, nullptr, BrickKind::kIce); }));
}

// A pinned column makes its room at the player's line: its lowest rows break, up to the crack.
void breakPinnedBrick(BoardView& view, BoardStage& stage, eng::Sprite* sprite, int kind) {
  switch (traitsOf(kind).effect) {
    case BreakEffect::Bomb:
      sprite->setBlendFunc(eng::BlendFunc::additive());
      runNow(sprite,
             eng::Sequence::create({eng::DelayTime::create(kBreakDelay), stage.delayedEffect("expl.mp3"),
                                    eng::Animate::create(stage.explosionAnimation()),
                                    eng::DelayTime::create(kAfterBlast), board::removeSelf()}));
      return;
    case BreakEffect::Lightning:
      runNow(sprite, board::after(kBreakDelay, [&view, sprite] {
               view.lightningFlash(sprite->getPosition() + view.boardNode()->getPosition() -
                                   view.overlayNode()->getPosition());
               board::removeNow(sprite);
             }));
      return;
    default:
      runNow(sprite,
             board::after(kBreakDelay, [&view, sprite, kind] { view.explodeCrackNow(sprite, kind); }));
  }
}
}  // namespace

void BoardView::clearRowsAfterOverflow() {
  // The crack and what hangs below it keep their place on screen while the board slides up.
  std::array<std::vector<eng::Sprite*>, kColumns> staying;
  for (size_t c = 0; c < columns_.size(); ++c) {
    const BrickColumn& column = columns_[c];
    auto crack = std::find_if(column.begin(), column.end(),
                              [](const auto& brick) { return traitsOf(brick->kind).pinsColumn; });
    for (auto brick = crack; brick != column.end(); ++brick) {
      if ((*brick)->sprite) staying[c].push_back((*brick)->sprite);
    }
  }
  Board board = boardValue();
  const BoardClearing clearing = board.clearAfterOverflow();
  BrickColumn left = adoptBoard(board);

  for (int c = 0; c < kColumns; ++c) {
    const ColumnClearing& column = clearing.columns[static_cast<size_t>(c)];
    for (eng::Sprite* sprite : staying[static_cast<size_t>(c)]) runNow(sprite, slide(-kClearedHeight));
    for (const BoardBrick& brick : column.removedTop) {
      // Holes the rule put in above a crack near the top may come off again at once; they have no record.
      if (auto record = takeRecord(left, brick.id)) removedTopBricks_.push_back(std::move(record));
    }
    for (uint32_t id : column.thawed) {
      const std::optional<Cell> cell = board.find(id);
      brickStruct* brick = cell ? recordAt(*cell) : nullptr;
      for (const auto& gone : left) {
        if (gone->id == id) brick = gone.get();
      }
      // A brick that breaks below the crack stood below it too.
      const bool pinnedBrick = column.pinned && (!cell || cell->row >= column.crack);
      if (brick) thaw(*this, *brick, pinnedBrick);
    }
    for (const BoardBrick& broken : column.broken) {
      std::unique_ptr<brickStruct> brick = takeRecord(left, broken.id);
      if (brick && brick->sprite) breakPinnedBrick(*this, stage_, brick->sprite, broken.kind);
    }
  }

  boardTopY_ -= kClearedHeight;
  boardNode_->runAction(slide(kClearedHeight));
  overlayNode_->runAction(eng::Sequence::create({eng::DelayTime::create(kSlideDelay),
                                                 eng::MoveBy::create(kSlideTime, {0, kClearedHeight}),
                                                 eng::CallFunc::create([this] { remove5RowBricks(); })}));
  applyHeightRuleAfterCascade();
  validateBoard(false);
}

void BoardView::remove5RowBricks() {
  for (auto brick = removedTopBricks_.rbegin(); brick != removedTopBricks_.rend(); ++brick) {
    if ((*brick)->sprite) (*brick)->sprite->removeFromParent(true);
  }
  removedTopBricks_.clear();
}

void BoardView::explodeCrackNow(eng::Sprite* sprite, int kind) {
  const eng::Vec2 at =
      sprite->getPosition() + sprite->getParent()->getPosition() - overlayNode_->getPosition();
  colorBurst(kind - 1, at, overlayNode_, 4);
  board::removeNow(sprite);
}
