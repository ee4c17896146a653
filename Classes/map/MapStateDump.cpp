// What --dump-state writes about the map: the roll's scroll and pictures, the progression, every mark.
#include <string>

#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "map/Map.h"
#include "map/RollMenu.h"

namespace {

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
    if (mark && cache.hasFrame(name) && mark->isFrameDisplayed(cache.spriteFrameByName(name))) return name;
  }
  return "none";
}

}  // namespace

std::vector<std::string> Map::stateDumpLines() const {
  RollMenu* roll = RollMenu::sharedInstance();
  std::vector<std::string> lines;
  lines.push_back("map scroll " + std::to_string(int(roll->getPosition().y)));
  lines.push_back("map slices " + joined(roll->loadedSlices()));
  lines.push_back("map unlocked " + std::to_string(unlockedCount_));
  lines.push_back("map current " + std::to_string(currentLevel_));
  lines.push_back("map total score " + std::to_string(totalScore_));
  for (int level = 0; level < RollMenu::kLevelCount; ++level) {
    int stars = 0;
    for (int i = 0; i < 3; ++i)
      if (eng::Sprite* star = roll->levelStar(level, i); star && star->isVisible()) ++stars;
    lines.push_back("map level " + std::to_string(level + 1) + " " + shownMark(roll->levelMark(level)) +
                    " stars " + std::to_string(stars));
  }
  return lines;
}
