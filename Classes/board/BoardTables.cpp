// The board's fixed tables: pictures by kind, particle colours, boss levels, neighbourhoods.
#include <cstdio>

#include "level/LevelEditor.h"

// Read at kind - 1, so the order must follow kinds 1 to 10. The crack entry is a printf format
// that needs a picture number before it names a frame.
const std::array<const char*, 10> LevelEditor::colorFileNames = {
    "brick_red.png",    "brick_blue.png",      "brick_green.png", "brick_violet.png",   "brick_yellow.png",
    "brick_frozen.png", "brick_lightning.png", "brick_metal.png", "brick_crack_%d.png", "brick_bomb.png"};

const std::array<const char*, 10> LevelEditor::glowColorFileNames = {
    "brick_red_glow.png", "brick_blue_glow.png", "brick_green_glow.png", "brick_violet_glow.png",
    "brick_yellow_glow.png", "brick_frozen_glow.png", "brick_lightning_glow.png",
    // Metal shows no glow; the entry only keeps the table indexed by kind.
    "brick_metal.png", "brick_crack_%d_glow.png", "brick_bomb1.png"};

const std::array<const char*, 5> LevelEditor::fireballFileNames = {
    "fireball_red.png", "fireball_blue.png", "fireball_green.png", "fireball_violet.png",
    "fireball_yellow.png"};

const std::array<eng::Color4F, 6> LevelEditor::particleColor = {{{0.980f, 0.020f, 0, 1},
                                                                 {0.137f, 0.745f, 1, 1},
                                                                 {0.208f, 0.902f, 0.039f, 1},
                                                                 {1, 0, 0.863f, 1},
                                                                 {1, 0.824f, 0, 1},
                                                                 {0, 0, 0, 0}}};

namespace {
// The index is not bounds-checked, so kBossLevelTableSize must stay above 68, the highest entry.
// isBossLevel() searches its own list of the same eight indices; a change to one needs the same
// change in the other.
constexpr std::array<bool, LevelEditor::kBossLevelTableSize> makeBossLevels() {
  std::array<bool, LevelEditor::kBossLevelTableSize> table{};
  for (int index : {9, 16, 23, 30, 38, 48, 58, 68}) table[index] = true;
  return table;
}
}  // namespace

const std::array<bool, LevelEditor::kBossLevelTableSize> LevelEditor::bossLevel = makeBossLevels();

// The order matters to a loop over a prefix: the first four steps change one coordinate, the next
// four are the diagonals, and the last stays on the cell.
const std::array<std::array<int, 2>, 9> LevelEditor::direction = {
    {{0, 1}, {0, -1}, {1, 0}, {-1, 0}, {-1, 1}, {1, -1}, {1, 1}, {-1, -1}, {0, 0}}};

std::array<CertainColor, LevelEditor::kMaxGoals> LevelEditor::levelCertainColors{};
// Each -1 is written out because an entry left off the list would start at 0.
std::array<int, LevelEditor::kMaxGoals> LevelEditor::curCertainColors = {-1, -1, -1, -1, -1, -1};
std::array<int, LevelEditor::kMaxGoals> LevelEditor::bossColors{};

namespace {
std::string formatKindName(const char* format, int kind, int crackPicture) {
  if (kind != BrickKind::kCracked) return format;
  char name[48];
  std::snprintf(name, sizeof name, format, crackPicture);
  return name;
}
}  // namespace

// Kinds outside the table, such as a hole (11), give an empty name instead of reading past the
// end.
std::string LevelEditor::brickFrameName(int kind, int crackPicture) {
  if (kind < 1 || kind > static_cast<int>(colorFileNames.size())) return "";
  return formatKindName(colorFileNames[static_cast<size_t>(kind - 1)], kind, crackPicture);
}

std::string LevelEditor::glowFrameName(int kind, int crackPicture) {
  if (kind < 1 || kind > static_cast<int>(glowColorFileNames.size())) return "";
  return formatKindName(glowColorFileNames[static_cast<size_t>(kind - 1)], kind, crackPicture);
}

// Row 0 lies at boardTopY and y falls as the row grows. addOneRow() raises boardTopY by one row
// height as it inserts a record at the front, so a brick going from row 0 to row 1 keeps its
// position inside the board node.
eng::Vec2 LevelEditor::cellPosition(int column, int row) const {
  return {boardLeftX + kColumnWidth * column + kColumnWidth / 2, boardTopY - kRowHeight * row};
}

// Takes the row first, unlike cellPosition(). Off the board it returns null, so a neighbour step
// over the edge needs no check beforehand. The column keeps ownership, and the pointer dies with
// the record.
brickStruct* LevelEditor::brickAt(int row, int column) {
  if (column < 0 || column >= kColumns) return nullptr;
  BrickColumn& bricks = columns[static_cast<size_t>(column)];
  if (row < 0 || row >= static_cast<int>(bricks.size())) return nullptr;
  return bricks[static_cast<size_t>(row)].get();
}
