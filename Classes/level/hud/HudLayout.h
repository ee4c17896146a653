#pragma once
// Where the HUD goes: the two plaques painted in the top panel, and every counter, caption and icon laid
// into them so that nothing overlaps and each text fits, whatever the language, the window and the goals.
#include <vector>

#include "engine/Types.h"

namespace hud {

// A node's place: its centre in the layer and the scale it is drawn at.
struct Placement {
  eng::Vec2 centre;
  float scale = 1;
};

// What a level shows, with each piece's size at scale 1; a label's size is that of the widest text it
// may show during the level.
struct HudContent {
  bool score = false;
  bool moves = false;
  bool boss = false;
  int goals = 0;
  int bossColors = 0;
  eng::Size scoreCaption, scoreValue;
  eng::Size movesCaption, movesValue;
  eng::Size healthCaption, healthValue;
  eng::Size goalIcon, goalCounter;
  eng::Size bossIcon;
};

struct HudPlacements {
  Placement scoreCaption, scoreValue;
  Placement movesCaption, movesValue;
  // The dial frame with its caption plate, the dial's fill and the two labels on them.
  Placement healthFrame, healthDial, healthCaption, healthValue;
  std::vector<Placement> goalIcons, goalCounters, bossIcons;
};

// The plaque for the score, goals and boss health, and the plaque for the moves, in layer coordinates.
eng::Rect leftPlaque(eng::Size window);
eng::Rect rightPlaque(eng::Size window);

HudPlacements layOut(eng::Size window, const HudContent& content);

}  // namespace hud
