#pragma once
// What the bot knows of the board when it thinks: a plain copy of the columns and of the goals, and the
// look-ahead that plays a move on such a copy. The look-ahead is an interface, so that tests can hand the
// chooser a board of their own making.
#include <array>
#include <memory>
#include <vector>

namespace levelcheck {

struct Cell {
  int kind = 0;
  bool frozen = false;
  int crack = 0;
  bool operator==(const Cell&) const = default;
};

struct BoardCopy {
  static constexpr int kColumns = 8;
  static constexpr int kCapacity = 14;
  std::array<std::vector<Cell>, kColumns> columns;  // element 0 at the top, the last the foot
  bool operator==(const BoardCopy&) const = default;
};

// The goals still open when the bot thinks.
struct GoalsLeft {
  int score = 0;                   // points still needed for the score goal (0: none or reached)
  std::array<int, 6> colors{};     // bricks still to break per goal colour 0..5 (5: cracked bricks)
  std::array<bool, 5> bossHits{};  // colour indices that hurt the boss
  int bossHealth = 0;
  bool moveLimit = false;
};

// What one move did on the copy.
struct MoveResult {
  bool legal = false;
  bool exploded = false;
  int points = 0;
  int waves = 0;                // cascade waves after the first break
  std::array<int, 6> broken{};  // broken bricks per goal colour (5: cracked bricks that broke)
  int crackHits = 0;
  int tallest = 0;        // records in the tallest column afterwards
  bool overflow = false;  // a column reached the capacity without a break
};

class LookAhead {
 public:
  virtual ~LookAhead() = default;
  // Lifts the foot run of `from` and drops it under `to`, changing `board` as the game would.
  virtual MoveResult play(BoardCopy& board, int from, int to) const = 0;
};

// The moves played by the board's own rules (board/Board.h), to the end of their cascades at once; new rows
// and freezes, which a player cannot plan for, are left out.
std::unique_ptr<LookAhead> makeBoardLookAhead();

}  // namespace levelcheck
