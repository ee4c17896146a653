// The match test: four bricks of one kind touching through their sides, or a blast brick at the foot.
#include "level/LevelEditor.h"

namespace {
constexpr int kSideNeighbours = 4;
constexpr int kMatchSize = 4;
}  // namespace

bool LevelEditor::getexplode4(int row, int column, int kind, int& count) {
  brickStruct* found = brickAt(row, column);
  if (!found) return false;
  brickStruct& brick = *found;
  if (brick.visited || brick.kind != kind) return false;
  brick.visited = true;
  if (kind == BrickKind::kLightning) return columns[static_cast<size_t>(column)].size() >= 2;
  if (kind == BrickKind::kBomb) return true;
  // The test stops at the fourth brick: the explosion finds the rest of the group.
  if (++count >= kMatchSize) return true;
  for (int d = 0; d < kSideNeighbours; ++d) {
    const auto& step = direction[static_cast<size_t>(d)];
    if (getexplode4(row + step[0], column + step[1], kind, count)) return true;
  }
  return false;
}

void LevelEditor::cleanup(int row, int column, int kind) {
  brickStruct* found = brickAt(row, column);
  if (!found) return;
  brickStruct& brick = *found;
  if (brick.kind != kind || !brick.visited) return;
  brick.visited = false;
  brick.shifted = false;
  for (int d = 0; d < kSideNeighbours; ++d) {
    const auto& step = direction[static_cast<size_t>(d)];
    cleanup(row + step[0], column + step[1], kind);
  }
}
