#pragma once
// One cell of the board in the level scene: the board's record (kind, marks, id) with its pictures.
// Records are owned by their column; the sprites by the node tree.
#include <memory>
#include <vector>

#include "board/Board.h"

namespace eng {
class Sprite;
}

struct brickStruct : BoardBrick {
  eng::Sprite* sprite = nullptr;           // the picture in a column; null for an empty cell
  eng::Sprite* explodingSprite = nullptr;  // taken off the brick when it starts to explode
  eng::Sprite* glowSprite = nullptr;       // shown over the exploding sprite
  eng::Sprite* iceSprite = nullptr;        // child of `sprite` while frozen
};

using BrickColumn = std::vector<std::unique_ptr<brickStruct>>;
