// When the one-time offer to connect to the social network is due. The map shows it when one of its
// windows closes after the first win; a player who goes on with "next" does not see the map until the
// second level is won, when the offer is no longer due. So the first "next" after that win shows the offer
// instead, over the level, and the next "next" goes on.
#include "level/LevelEditor.h"
#include "map/Map.h"
#include "shell/ObjCCalls.h"

bool LevelEditor::takeConnectionOffer() {
  if (!Map::connectionOfferDue()) return false;
  ObjCCalls::setFbConnectWindowShown(true);
  return true;
}
