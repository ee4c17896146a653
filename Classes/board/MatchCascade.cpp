// After a wave: the bricks that move up are marked, holes close, and the cascade test looks for new groups.
#include <algorithm>

#include "board/LiftBoardActions.h"
#include "engine/Audio.h"
#include "engine/Labels.h"
#include "engine/Sprite.h"
#include "level/LevelEditor.h"

namespace {
constexpr float kDelayPerDepth = 0.05f;
constexpr float kSettleDelay = 0.1f + 0.3f;
constexpr float kCascadeDelay = 0.3f + 0.3f;
constexpr int kCascadePoints = 110;
}  // namespace

void LevelEditor::reorderBlocks() {
  // Every brick that the closing holes will move up is tested again, and no other: the same walk as
  // removeNoColor, where a crack keeps its row and the holes above it stay.
  for (BrickColumn& column : columns) {
    int holes = 0;
    for (auto& brick : column) {
      if (brick->kind == BrickKind::kEmpty) {
        ++holes;
      } else if (brick->kind == BrickKind::kCracked) {
        holes = 0;
      } else if (holes > 0) {
        brick->shifted = true;
      }
    }
  }
}

void LevelEditor::followUpExplosion(int maxDepth) {
  reorderBlocks();
  checkCrack();
  removeNoColor();
  const float depthDelay = kDelayPerDepth * static_cast<float>(maxDepth);
  refreshBlockPosition(depthDelay + kSettleDelay);
  runAction(board::after(depthDelay + kCascadeDelay, [this] { checkCombo(); }));
}

void LevelEditor::checkCombo() {
  ++comboStep;
  bool exploded = false;
  int maxDepth = 0;
  eng::Vec2 waveStart;
  for (int c = 0; c < kColumns; ++c) {
    BrickColumn& column = columns[static_cast<size_t>(c)];
    for (int r = 0; r < static_cast<int>(column.size()); ++r) {
      brickStruct& brick = *column[static_cast<size_t>(r)];
      if (!brick.shifted || brick.exploding) continue;
      brick.shifted = false;
      const int kind = brick.kind;
      // Blast, metal and cracked bricks never start a cascade; holes never match.
      if (!BrickKind::isColor(kind)) {
        brick.visited = false;
        continue;
      }
      int count = 0;
      if (getexplode4(r, c, kind, count)) {
        if (!exploded) waveStart = cellPosition(c, r) + boardNode->getPosition();
        startExplode(r, c, kind, 0, maxDepth, comboStep);
        exploded = true;
      } else {
        cleanup(r, c, kind);
      }
    }
  }
  if (exploded) {
    eng::Audio::instance().playEffect("star.mp3", false, 1 + 0.1f * static_cast<float>(comboStep), 0, 1.0f);
    addBoardScore(kCascadePoints);
    showCascadeBonus(waveStart, kCascadePoints);
    followUpExplosion(maxDepth);
  } else {
    refreshBlockPosition(0);
    comboStep = 1;
    endLevel();
  }
  applyHeightRuleAfterCascade();
}
