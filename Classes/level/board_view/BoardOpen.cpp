// Opening a level on the board: what the last level left goes, the file's counters and columns come in.
#include "board/LevelFile.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "level/board_view/BoardView.h"
#include "shell/General.h"

// Clears away the last level and fills the board from a level file. applyLevelFile must come
// before buildColumns, because the board value that places the cells takes its colour setting and
// special limits from the members set there. The nodes must already exist, since they are reused
// here and not created.
void BoardView::forgetGroupsAndEffects() {
  tapBricks_.clear();
  flyingTaps_.clear();
  if (tapNode_) {
    tapNode_->removeFromParent(true);
    tapNode_ = nullptr;
  }
  overlayNode_->removeAllChildren(true);
  for (eng::Sprite* faded : {laser_, platformGlow_}) {
    faded->stopAllActions();
    faded->setOpacity(0);
  }
}

void BoardView::applyLevelFile(const LevelFile& file) {
  lightsCount_ = bombsCount_ = stealCount_ = 0;
  pendingBreaks_ = {};
  randColor_ = file.randColor;
  addRowTime_ = addRowLeft_ = file.addOneRowTime;
  maxLights_ = file.maxLights;
  maxBombs_ = file.maxBombs;
  maxSteal_ = file.maxSteal;
}

void BoardView::restartPlay() {
  cascadeTestsPending_ = 0;
  rowTimerElapsed_ = 0;
}

int BoardView::buildColumns(const LevelFile& file) {
  boardTopY_ = General::windowSize.height - 25 - 151 + 11;
  boardNode_->setPosition(0, 0);
  overlayNode_->setPosition(0, 0);
  // Has to come before boardValue(), or the last level's bricks would be copied into the new
  // board.
  clearBoard();
  int takingHits = 0;
  Board board = boardValue();
  for (size_t c = 0; c < file.columns.size(); ++c) {
    for (const LevelCell& cell : file.columns[c]) {
      const BoardBrick& brick = board.placeFileCell(static_cast<int>(c), cell.kind, cell.frozen, cell.crack,
                                                    [] { return eng::boardRandom(); });
      if (traitsOf(brick.kind).takesHits) ++takingHits;
    }
    // A file's holes below a column's last brick keep no row.
    board.dropFootHoles(static_cast<int>(c));
  }
  // The columns are empty here, so every cell gets a fresh record without pictures; the loop below
  // adds them.
  adoptBoard(board);
  for (size_t c = 0; c < columns_.size(); ++c) {
    for (size_t r = 0; r < columns_[c].size(); ++r)
      addBrickSprite(*columns_[c][r], static_cast<int>(c), static_cast<int>(r));
  }
  validateBoard(false);
  return takingHits;
}

// Each sprite leaves its parent before its record is destroyed; an ice sprite goes with it as its
// child.
void BoardView::clearBoard() {
  for (BrickColumn& column : columns_) {
    while (!column.empty()) {
      if (column.back()->sprite) column.back()->sprite->removeFromParent(true);
      column.pop_back();
    }
  }
}

void BoardView::addBrickSprite(brickStruct& brick, int column, int row) {
  // A kind without a picture keeps its record, and so its row, but gets no sprite.
  if (!traitsOf(brick.kind).picture) return;
  // The picture number runs against the crack: crack 0 takes picture 2, crack 1 takes picture 1.
  brick.sprite = eng::Sprite::createWithSpriteFrameName(brickFrameName(brick.kind, 2 - brick.crack));
  brick.sprite->setPosition(cellPosition(column, row));
  boardNode_->addChild(brick.sprite);
  if (!brick.frozen) return;
  brick.iceSprite = eng::Sprite::createWithSpriteFrameName("brick_frozen.png");
  eng::Size ice = brick.iceSprite->getContentSize();
  brick.iceSprite->setPosition(ice.width / 2, ice.height / 2);
  // As a child of the brick's sprite the ice follows each of its moves.
  brick.sprite->addChild(brick.iceSprite);
}

void BoardView::restartRowTimerBar() {
  rowTimerBar_->stopAllActions();
  rowTimerBar_->setScaleX(0);
  rowTimerBar_->setOpacity(255);
}
