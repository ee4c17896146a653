// The bot's model of the board rules. It leaves out what a player cannot plan for (new rows, freezes),
// and the timing: a move is played to the end of its cascades at once.
#include <algorithm>

#include "LookAhead.h"

namespace levelcheck {
namespace {

// Kinds 1 to 5 are the colours, which match in groups. A cell of kind kEmpty stands for a hole
// that has to keep its place in a column.
constexpr int kLightning = 7, kMetal = 8, kCracked = 9, kBomb = 10, kEmpty = 11;
// Index into MoveResult::broken. Colour k counts at k - 1, so the colours fill 0 to 4 and broken
// cracked cells take 5.
constexpr int kCrackGoal = 5;

bool isColor(int kind) {
  return kind >= 1 && kind <= 5;
}

// Works directly on the caller's BoardCopy. The last cell of a column is its foot, where runs are
// taken and added. During a wave, explode only lists cells in destroyed_ and marks_; rows stay put
// until closeHoles applies the list and clears both.
class Board {
 public:
  explicit Board(BoardCopy& b) : b_(b) {}

  // Gives null outside the board, so callers can ask for any neighbour without checking bounds.
  // The pointer holds only until the column changes size or closeHoles replaces it.
  Cell* at(int row, int col) {
    if (col < 0 || col >= BoardCopy::kColumns || row < 0) return nullptr;
    auto& c = b_.columns[size_t(col)];
    return row < int(c.size()) ? &c[size_t(row)] : nullptr;
  }

  bool matches(int row, int col) {
    Cell* foot = at(row, col);
    if (!foot) return false;
    // Lightning needs at least one other cell in its column to go off.
    if (foot->kind == kLightning) return b_.columns[size_t(col)].size() >= 2;
    if (foot->kind == kBomb) return true;
    if (!isColor(foot->kind)) return false;
    return groupSize(row, col, foot->kind) >= 4;
  }

  // Flood fill over the four neighbours that stops at 4, so the result is capped and is not the
  // group's true size. Frozen cells count too, since only the kind is compared.
  int groupSize(int row, int col, int kind) {
    std::vector<std::pair<int, int>> stack{{row, col}}, seen;
    int n = 0;
    while (!stack.empty() && n < 4) {
      auto [r, c] = stack.back();
      stack.pop_back();
      Cell* cell = at(r, c);
      if (!cell || cell->kind != kind || std::find(seen.begin(), seen.end(), std::pair{r, c}) != seen.end())
        continue;
      seen.push_back({r, c});
      ++n;
      for (auto [dr, dc] : {std::pair{0, 1}, {0, -1}, {1, 0}, {-1, 0}}) stack.push_back({r + dr, c + dc});
    }
    return n;
  }

  // Spreads an explosion from (row, col) the way the board does; marks destroyed cells.
  void explode(int row, int col, int kind, MoveResult& out) {
    Cell* cell = at(row, col);
    if (!cell) return;
    // Lightning and bombs hit any kind, and a cracked cell is hit by everything, so these take the
    // cell's own kind and pass the next test. A colour keeps its own: colour 3 reaching a cell of
    // kind 2 stops there.
    int effective = (kind == kLightning || kind == kBomb || cell->kind == kCracked) ? cell->kind : kind;
    // The mark limits a cell to one hit per wave and ends the recursion, so it must be set before
    // spreading.
    if (cell->kind != effective || cell->kind == kEmpty || marked(row, col)) return;
    mark(row, col);
    // A frozen cell only thaws: it stays on the board and scores nothing, yet the explosion still
    // spreads from it below.
    if (cell->frozen) {
      cell->frozen = false;
    } else if (cell->kind == kCracked) {
      ++out.crackHits;
      // Tested after the decrement, so a cell with crack 2 breaks on its third hit: 1, 0, then -1.
      if (--cell->crack < 0) {
        destroyed_.push_back({row, col});
        ++out.broken[kCrackGoal];
      }
    } else {
      if (isColor(cell->kind)) {
        out.points += 10;
        ++out.broken[size_t(cell->kind - 1)];
      }
      destroyed_.push_back({row, col});
    }
    const int own = cell->kind;
    if (own == kBomb) {
      for (int dr = -1; dr <= 1; ++dr)
        for (int dc = -1; dc <= 1; ++dc)
          if (dr || dc) explode(row + dr, col + dc, kBomb, out);
    }
    // Lightning runs through the whole column, also when a bomb sets it off. Colours pass on to
    // their neighbours, but a colour hit by a bomb or lightning does not, nor does a cracked cell.
    if (kind == kLightning || (kind == kBomb && own == kLightning)) {
      for (int r = 0; r < int(b_.columns[size_t(col)].size()); ++r) explode(r, col, kLightning, out);
    } else if (kind != kLightning && kind != kBomb && own != kCracked) {
      for (auto [dr, dc] : {std::pair{0, 1}, {0, -1}, {1, 0}, {-1, 0}}) explode(row + dr, col + dc, own, out);
    }
  }

  // Closes the holes; returns the cells that moved, to be tested for cascades.
  std::vector<std::pair<int, int>> closeHoles() {
    // Destroyed cells are blanked rather than erased, because erasing would shift the rows still
    // listed.
    for (auto [r, c] : destroyed_) b_.columns[size_t(c)][size_t(r)] = Cell{kEmpty, false, 0};
    std::vector<std::pair<int, int>> moved;
    for (int c = 0; c < BoardCopy::kColumns; ++c) {
      auto& column = b_.columns[size_t(c)];
      std::vector<Cell> kept;
      int holes = 0;
      for (const Cell& cell : column) {
        if (cell.kind == kEmpty) {
          ++holes;
          continue;
        }
        // Cracked cells do not slide. In [3, hole, cracked, 2] the hole goes back as an empty
        // cell, so the cracked cell keeps row 2 and the cell behind it does not move either.
        if (cell.kind == kCracked) {
          kept.insert(kept.end(), size_t(holes), Cell{kEmpty, false, 0});
          holes = 0;
        }
        if (holes > 0) moved.push_back({int(kept.size()), c});
        kept.push_back(cell);
      }
      column = std::move(kept);
    }
    destroyed_.clear();
    marks_.clear();
    return moved;
  }

 private:
  bool marked(int r, int c) const {
    return std::find(marks_.begin(), marks_.end(), std::pair{r, c}) != marks_.end();
  }
  void mark(int r, int c) { marks_.push_back({r, c}); }

  BoardCopy& b_;
  std::vector<std::pair<int, int>> destroyed_, marks_;
};

class RulesLookAhead : public LookAhead {
 public:
  // Changes the board in place, but leaves it untouched when it returns with legal unset. Both
  // from and to must be valid column indexes.
  MoveResult play(BoardCopy& board, int from, int to) const override {
    MoveResult out;
    auto& source = board.columns[size_t(from)];
    if (source.empty()) return out;
    const Cell foot = source.back();
    if (foot.frozen || foot.kind == kMetal || foot.kind == kCracked || foot.kind == kEmpty) return out;
    size_t start = source.size() - 1;
    // Takes the unfrozen cells of the foot's kind above it as well; lightning and bombs move
    // alone.
    if (foot.kind != kLightning && foot.kind != kBomb) {
      while (start > 0 && source[start - 1].kind == foot.kind && !source[start - 1].frozen) --start;
    }
    const int count = int(source.size() - start);
    // Every column on the way needs room for the run, not just the target: a run of 3 passes only
    // where the height is at most kCapacity - 3. The source is measured without the run.
    for (int c = std::min(from, to); c <= std::max(from, to); ++c) {
      int height = int(board.columns[size_t(c)].size()) - (c == from ? count : 0);
      if (from != to && height > BoardCopy::kCapacity - count) return out;
    }
    std::vector<Cell> run(source.begin() + long(start), source.end());
    source.resize(start);
    auto& target = board.columns[size_t(to)];
    target.insert(target.end(), run.begin(), run.end());
    out.legal = true;

    Board b(board);
    const int footRow = int(target.size()) - 1;
    if (b.matches(footRow, to)) {
      out.exploded = true;
      b.explode(footRow, to, target.back().kind, out);
      // Each pass tests only the cells that slid. A first explosion of four colour cells scores
      // 40; one cascade of four adds 40 + 110, giving 190 points and waves = 1.
      for (auto moved = b.closeHoles(); !moved.empty();) {
        bool wave = false;
        for (auto [r, c] : moved) {
          Cell* cell = b.at(r, c);
          if (!cell || !isColor(cell->kind) || !b.matches(r, c)) continue;
          b.explode(r, c, cell->kind, out);
          wave = true;
        }
        if (!wave) break;
        ++out.waves;
        out.points += 110;
        moved = b.closeHoles();
      }
    }
    for (const auto& column : board.columns) out.tallest = std::max(out.tallest, int(column.size()));
    out.overflow = !out.exploded && int(target.size()) >= BoardCopy::kCapacity;
    return out;
  }
};

}  // namespace

std::unique_ptr<LookAhead> makeRulesLookAhead() {
  return std::make_unique<RulesLookAhead>();
}

}  // namespace levelcheck
