#pragma once
// A dropped group on its way to its column.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Node.h"
#include "engine/Ref.h"
#include "level/board_view/BrickStruct.h"

namespace eng {
class ParticleSystemQuad;
}

struct tapStruct {
  BrickColumn bricks;        // same order as the lifted group
  uint8_t id = 0;            // also the tag of the node carrying the group
  uint8_t sourceColumn = 0;  // the column it was lifted from
  eng::ParticleSystemQuad* trail = nullptr;
  // The node carrying the group; kept alive here, so a lookup never walks the whole overlay.
  eng::RefPtr<eng::Node> node;
};
