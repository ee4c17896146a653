// The board's fixed tables: pictures by kind (from the kind table), particle colours, boss levels.
#include <cstdio>

#include "level/LevelEditor.h"

namespace {
// A picture column of the kind table, indexed by kind - 1.
std::array<const char*, BrickKind::kPictured> pictureTable(const char* BrickTraits::*picture) {
  std::array<const char*, BrickKind::kPictured> names{};
  for (int kind = 1; kind <= BrickKind::kPictured; ++kind)
    names[static_cast<size_t>(kind - 1)] = traitsOf(kind).*picture;
  return names;
}
}  // namespace

const std::array<const char*, 10> LevelEditor::colorFileNames = pictureTable(&BrickTraits::picture);
const std::array<const char*, 10> LevelEditor::glowColorFileNames = pictureTable(&BrickTraits::glowPicture);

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
constexpr std::array<bool, LevelEditor::kBossLevelTableSize> makeBossLevels() {
  std::array<bool, LevelEditor::kBossLevelTableSize> table{};
  for (int index : {9, 16, 23, 30, 38, 48, 58, 68}) table[index] = true;
  return table;
}
}  // namespace

const std::array<bool, LevelEditor::kBossLevelTableSize> LevelEditor::bossLevel = makeBossLevels();

std::array<CertainColor, LevelEditor::kMaxGoals> LevelEditor::levelCertainColors{};
std::array<int, LevelEditor::kMaxGoals> LevelEditor::curCertainColors = {-1, -1, -1, -1, -1, -1};
std::array<int, LevelEditor::kMaxGoals> LevelEditor::bossColors{};

namespace {
// A cracked brick's picture names carry its picture number.
std::string formatPicture(const char* format, int crackPicture) {
  if (!format) return "";
  char name[48];
  std::snprintf(name, sizeof name, format, crackPicture);
  return name;
}
}  // namespace

std::string LevelEditor::brickFrameName(int kind, int crackPicture) {
  return formatPicture(traitsOf(kind).picture, crackPicture);
}

std::string LevelEditor::glowFrameName(int kind, int crackPicture) {
  return formatPicture(traitsOf(kind).glowPicture, crackPicture);
}

eng::Vec2 LevelEditor::cellPosition(int column, int row) const {
  return {boardLeftX + kColumnWidth * column + kColumnWidth / 2, boardTopY - kRowHeight * row};
}

brickStruct* LevelEditor::brickAt(int row, int column) {
  if (column < 0 || column >= kColumns) return nullptr;
  BrickColumn& bricks = columns[static_cast<size_t>(column)];
  if (row < 0 || row >= static_cast<int>(bricks.size())) return nullptr;
  return bricks[static_cast<size_t>(row)].get();
}
