#pragma once
// Which levels have a boss (0-based indices): the map marks them on the roll, the level scene plays the boss
// music, and each one's level file gives the boss its health.
namespace board {

// False for an index outside the shipped levels.
bool isBossLevel(int levelIndex);

}  // namespace board
