// What --dump-state writes about the map: the roll's scroll and pictures, the progression, every mark, then
// the friends in ranked order with where their avatars stand on the roll, the connect button and the offer.
#include <string>

#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "friends/ConnectButton.h"
#include "friends/FacebookController.h"
#include "map/Map.h"
#include "map/RollMenu.h"

namespace {

// Commas go between values only: {0, 1, 2} gives "0,1,2", and an empty list gives an empty string.
std::string joined(const std::vector<int>& values) {
  std::string text;
  for (int v : values) text += (text.empty() ? "" : ",") + std::to_string(v);
  return text;
}

// The mark picture a sprite really shows, read back from the frame cache.
std::string shownMark(const eng::Sprite* mark) {
  for (const char* name :
       {"map_red_block.png", "map_green_block.png", "map_red_ice_block.png", "map_green_ice_block.png"}) {
    eng::SpriteFrameCache& cache = eng::SpriteFrameCache::instance();
    // A missing mark or a frame that is not in the cache is passed over, so the result is "none"
    // rather than a lookup of an unknown frame.
    if (mark && cache.hasFrame(name) && mark->isFrameDisplayed(cache.spriteFrameByName(name))) return name;
  }
  return "none";
}

}  // namespace

std::vector<std::string> Map::stateDumpLines() const {
  RollMenu* roll = RollMenu::sharedInstance();
  std::vector<std::string> lines;
  // The cast drops the fraction towards zero, so -12.7 is written as -12. The friends' positions
  // are cut the same way.
  lines.push_back("map scroll " + std::to_string(int(roll->getPosition().y)));
  lines.push_back("map slices " + joined(roll->loadedSlices()));
  lines.push_back("map unlocked " + std::to_string(unlockedCount_));
  lines.push_back("map current " + std::to_string(currentLevel_));
  lines.push_back("map total score " + std::to_string(totalScore_));
  // Levels are counted from 0 inside and written from 1, so the lines run from "map level 1" to
  // "map level 69". The current level above is written as stored, without the added 1.
  for (int level = 0; level < RollMenu::kLevelCount; ++level) {
    int stars = 0;
    // Counts the stars visible on the roll, not the saved number, so the dump shows what the
    // player sees.
    for (int i = 0; i < 3; ++i)
      if (eng::Sprite* star = roll->levelStar(level, i); star && star->isVisible()) ++stars;
    lines.push_back("map level " + std::to_string(level + 1) + " " + shownMark(roll->levelMark(level)) +
                    " stars " + std::to_string(stars));
  }
  if (FacebookController* friends = FacebookController::sharedInstance()) {
    // The rank is simply the place in users(), counted from 1. Nothing is sorted here, so the
    // list's own order is what gets reported.
    int rank = 0;
    for (const auto& user : friends->users()) {
      const eng::Vec2 at = user->getPosition();
      lines.push_back("map friend " + std::to_string(++rank) + " " + std::to_string(user->getUserID()) +
                      " score " + std::to_string(user->getScore()) + " level " +
                      std::to_string(user->getLevel()) + " at " + std::to_string(int(at.x)) + " " +
                      std::to_string(int(at.y)) + " " + (user->getName() ? user->getName() : ""));
    }
    // Without a table view the cell count is written as 0; without a friends controller both this
    // line and the friend lines are left out.
    eng::TableView* list = friends->tableView();
    lines.push_back("map friends cells " +
                    std::to_string(list ? friends->numberOfCellsInTableView(list) : 0));
  }
  const eng::Node* connect =
      friendsPanel_ ? friendsPanel_->getChildByTag(friends::kConnectButtonTag) : nullptr;
  // -1 means there is no button, while 0 means it exists but is fully faded. The offer's line
  // below makes the same distinction.
  lines.push_back("map connect button " + std::to_string(connect ? connect->getOpacity() : -1));
  lines.push_back("map connect offer " + std::to_string(connectWindow_ ? connectWindow_->getOpacity() : -1));
  return lines;
}
