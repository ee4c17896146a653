#pragma once
// What a move chooser knows when it thinks (the level checker's bot, the game's hint): the goals still open,
// and the look-ahead that plays a move on a copy of the board's value.
#include <array>

#include "board/Board.h"

// The goals still open when the chooser thinks.
struct GoalsLeft {
  int score = 0;  // points still needed for the score goal (0: none or reached)
  std::array<int, BrickKind::kGoalColors>
      colors{};  // bricks still to break per goal colour 0..5 (5: cracked bricks)
  std::array<bool, BrickKind::kColorCount> bossHits{};  // colour indices that hurt the boss
  int bossHealth = 0;
  bool moveLimit = false;
};

// What one move did on the board.
struct MoveEffect {
  bool legal = false;
  bool exploded = false;
  int points = 0;
  int waves = 0;  // cascade waves after the first break
  std::array<int, BrickKind::kGoalColors>
      broken{};  // broken bricks per goal colour (5: cracked bricks that broke)
  int crackHits = 0;
  int tallest = 0;        // records in the tallest column afterwards
  bool overflow = false;  // a column reached the capacity without a break
};

// The moves played by the board's own rules, to the end of their cascades at once; new rows and freezes,
// which a player cannot plan for, are left out.
class LookAhead {
 public:
  // Lifts the foot run of `from` and drops it under `to`, changing `board` as the game would.
  MoveEffect play(Board& board, int from, int to) const;
};
