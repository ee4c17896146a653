#pragma once
// The level scene's board: where it stands on screen, the columns of records with their pictures, the
// lifted group and the groups in flight, and the counters the board's rules read.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Types.h"
#include "level/board_view/BrickStruct.h"
#include "level/board_view/TapStruct.h"

namespace eng {
class Node;
class Sprite;
class SpriteBatch;
}  // namespace eng

struct BoardSceneState {
  // ===== geometry (set when the layer is built) =====
  uint8_t columnCapacity = 14;
  float boardTopY = 0;                               // y of row 0
  float bottomRowY = 0;                              // y of the lowest row, where lifted groups wait
  float boardLeftX = 0;                              // left edge of column 0
  std::array<BrickColumn, Board::kColumns> columns;  // element 0 is the top brick, the last the foot
  uint32_t nextBrickId = 1;                          // the id the next record gets
  OffBoardSpecials pendingBreaks;                    // specials broken whose explosion has not come yet
  eng::SpriteBatch* boardNode = nullptr;             // "bricks.png" batch holding the bricks in columns
  eng::Node* overlayNode = nullptr;                  // groups in flight and effects
  eng::SpriteBatch* particlesBatch = nullptr;        // shards of the bursts

  // ===== counters read from the level file =====
  int randColor = 1;
  int maxLights = 0, lightsCount = 0;
  int maxBombs = 0, bombsCount = 0;
  int maxSteal = 0, stealCount = 0;
  float addRowTime = 0, addRowLeft = 0;

  // ===== lift and drop =====
  BrickColumn tapBricks;         // the lifted group; element 0 is the former foot
  eng::Node* tapNode = nullptr;  // carries the lifted group's sprites
  eng::Vec2 tapTarget;
  bool tapMoved = false;
  int lastTapColumn = 0;
  int tapColumn = 0;
  std::vector<std::unique_ptr<tapStruct>> flyingTaps;
  uint8_t nextTapId = 0;
  eng::Sprite* laser = nullptr;

  // ===== matching and gravity =====
  int comboStep = 1;
  // Cascade tests still to come: while any is, the board has not settled and the end check waits.
  int cascadeTestsPending = 0;
  float rowTimerElapsed = 0;
  float latchedRowInterval = 0;
  eng::Sprite* rowTimerBar = nullptr;
  eng::Sprite* platformGlow = nullptr;

  // ===== special bricks =====
  BrickColumn
      removedTopBricks;  // records cleared off the top, until their sprites go at the end of the slide
};
