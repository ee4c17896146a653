// The second chance after an overflow: the top five rows go and the board slides five rows back toward
// the top. A column pinned by a crack cannot slide: it loses what stands above the crack and its lowest
// rows break instead.
#include <algorithm>

#include "board/LiftBoardActions.h"
#include "engine/Actions.h"
#include "engine/Sprite.h"
#include "level/LevelEditor.h"

namespace {
constexpr size_t kClearedRows = 5;
constexpr float kClearedHeight = LevelEditor::kRowHeight * kClearedRows;
constexpr float kSlideDelay = 0.5f;
constexpr float kSlideTime = 0.15f;
constexpr float kBreakDelay = 0.65f;
constexpr float kAfterBlast = 0.1f;
// A pinned column breaks its rows from the player's line up to this one.
constexpr int kLowestRow = 13;
constexpr int kHighestBrokenRow = 9;

eng::Sequence* slide(float dy) {
  return eng::Sequence::create(
      {eng::DelayTime::create(kSlideDelay), eng::MoveBy::create(kSlideTime, {0, dy})});
}

// The failure window leaves the board paused until play resumes; the clearing keeps time with the slide.
void runNow(eng::Node* node, eng::Action* action) {
  node->resumeSchedulerAndActions();
  node->runAction(action);
}

void lower(int& count) {
  count = std::max(0, count - 1);
}

size_t firstCrack(const BrickColumn& column) {
  return static_cast<size_t>(
      std::find_if(column.begin(), column.end(),
                   [](const auto& brick) { return brick->kind == BrickKind::kCracked; }) -
      column.begin());
}

// The first n records go to the removed list; in a pinned column holes take their places above the crack.
void takeTopRows(LevelEditor& editor, BrickColumn& column, size_t crack) {
  const size_t n = std::min(kClearedRows, column.size());
  if (crack < column.size()) {
    // The crack and what hangs below it stay on screen while the board slides up.
    for (size_t r = crack; r < column.size(); ++r) {
      if (column[r]->sprite) runNow(column[r]->sprite, slide(-kClearedHeight));
    }
    // Holes take the places of the bricks taken off, so the crack keeps its row.
    for (size_t h = 0; h < n; ++h) {
      auto hole = std::make_unique<brickStruct>();
      hole->kind = BrickKind::kEmpty;
      column.insert(column.begin() + static_cast<std::ptrdiff_t>(crack), std::move(hole));
    }
  }
  for (size_t r = 0; r < n; ++r) {
    const int kind = column[r]->kind;
    // Blast and metal bricks taken off may be made again.
    if (kind == BrickKind::kMetal) lower(editor.stealCount);
    if (kind == BrickKind::kLightning) lower(editor.lightsCount);
    if (kind == BrickKind::kBomb) lower(editor.bombsCount);
    editor.removedTopBricks.push_back(std::move(column[r]));
  }
  column.erase(column.begin(), column.begin() + static_cast<std::ptrdiff_t>(n));
}

// Every ice left on the column breaks a moment after the offer; the bricks stay.
void thawColumn(LevelEditor& editor, BrickColumn& column, size_t crack) {
  for (size_t r = 0; r < column.size(); ++r) {
    brickStruct& brick = *column[r];
    eng::Sprite* ice = brick.iceSprite;
    brick.frozen = false;
    brick.iceSprite = nullptr;
    if (!ice || !brick.sprite) continue;
    const eng::Vec2 at =
        brick.sprite->getPosition() + editor.boardNode->getPosition() - editor.overlayNode->getPosition();
    ice->retain();
    ice->removeFromParent(false);
    editor.overlayNode->addChild(ice, 0, board::kEffectTag);
    ice->setPosition(at);
    ice->release();
    // The ice of a pinned brick stays over it while the effects slide up with the board.
    if (r >= crack) runNow(ice, slide(-kClearedHeight));
    runNow(ice,
           board::after(kBreakDelay, [&editor, ice] { editor.explodeNow(ice, nullptr, BrickKind::kIce); }));
  }
}

void breakPinnedBrick(LevelEditor& editor, eng::Sprite* sprite, int kind) {
  if (kind == BrickKind::kBomb) {
    lower(editor.bombsCount);
    sprite->setBlendFunc(eng::BlendFunc::additive());
    runNow(sprite,
           eng::Sequence::create(
               {eng::DelayTime::create(kBreakDelay),
                eng::CallFuncO::create([&editor](eng::Ref* name) { editor.playEffectAfterDelay(name); },
                                       eng::RefString::create("expl.mp3")),
                eng::Animate::create(editor.explosionAnimation.get()), eng::DelayTime::create(kAfterBlast),
                board::removeSelf()}));
  } else if (kind == BrickKind::kLightning) {
    lower(editor.lightsCount);
    runNow(sprite, board::after(kBreakDelay, [&editor, sprite] {
             editor.lightningFlash(sprite->getPosition() + editor.boardNode->getPosition() -
                                   editor.overlayNode->getPosition());
             board::removeNow(sprite);
           }));
  } else {
    if (kind == BrickKind::kMetal) lower(editor.stealCount);
    runNow(sprite,
           board::after(kBreakDelay, [&editor, sprite, kind] { editor.explodeCrackNow(sprite, kind); }));
  }
}

// A pinned column makes its room at the player's line: its lowest rows break, up to the crack.
void breakLowestRows(LevelEditor& editor, BrickColumn& column) {
  size_t broken = 0;
  for (int row = kLowestRow; row >= kHighestBrokenRow; --row) {
    if (static_cast<size_t>(row) >= column.size()) continue;
    brickStruct& brick = *column[static_cast<size_t>(row)];
    if (brick.kind == BrickKind::kCracked) break;
    ++broken;
    if (brick.sprite) breakPinnedBrick(editor, brick.sprite, brick.kind);
    brick.sprite = nullptr;
    brick.kind = BrickKind::kEmpty;
  }
  column.erase(column.end() - static_cast<std::ptrdiff_t>(broken), column.end());
}
}  // namespace

void LevelEditor::clearRowsAfterOverflow() {
  for (BrickColumn& column : columns) {
    const bool pinned = board::holdsKind(column, BrickKind::kCracked);
    // The crack keeps its element: as many holes go in above it as records come off the top.
    const size_t crack = firstCrack(column);
    takeTopRows(*this, column, crack);
    thawColumn(*this, column, pinned ? crack : column.size());
    if (pinned) breakLowestRows(*this, column);
  }

  boardTopY -= kClearedHeight;
  boardNode->runAction(slide(kClearedHeight));
  overlayNode->runAction(eng::Sequence::create({eng::DelayTime::create(kSlideDelay),
                                                eng::MoveBy::create(kSlideTime, {0, kClearedHeight}),
                                                eng::CallFunc::create([this] { remove5RowBricks(); })}));
  applyHeightRuleAfterCascade();
}

void LevelEditor::remove5RowBricks() {
  for (auto brick = removedTopBricks.rbegin(); brick != removedTopBricks.rend(); ++brick) {
    if ((*brick)->sprite) (*brick)->sprite->removeFromParent(true);
  }
  removedTopBricks.clear();
}

void LevelEditor::explodeCrackNow(eng::Sprite* sprite, int kind) {
  const eng::Vec2 at =
      sprite->getPosition() + sprite->getParent()->getPosition() - overlayNode->getPosition();
  colorBurst(kind - 1, at, overlayNode, 4);
  board::removeNow(sprite);
}
