// Laying the HUD out for the level being played: the labels, the health dial and the goal and boss icons
// go where HudLayout puts them, sized for the widest text each may show during the level.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "board/BrickKinds.h"
#include "engine/Labels.h"
#include "engine/ProgressTimer.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "level/board_view/BoardNodeActions.h"
#include "level/hud/HudLayout.h"
#include "level/hud/LevelHud.h"
#include "level/window/LevelWindowTags.h"

namespace {

// The digit this label's font draws widest, so a counter sized for it fits every number.
char widestDigit(const eng::BitmapLabel* label) {
  char widest = '0';
  float most = -1;
  for (char d = '0'; d <= '9'; ++d) {
    const eng::FontGlyph* glyph = label->getFont() ? label->getFont()->glyph(d) : nullptr;
    if (glyph && glyph->xAdvance > most) {
      most = glyph->xAdvance;
      widest = d;
    }
  }
  return widest;
}

// Every digit of `text` drawn as the widest one.
std::string widestDigits(const eng::BitmapLabel* label, std::string text) {
  const char widest = widestDigit(label);
  for (char& c : text) {
    if (c >= '0' && c <= '9') c = widest;
  }
  return text;
}

// The label's size with `text`, leaving the label as it was.
eng::Size sizeWith(eng::BitmapLabel* label, const std::string& text) {
  const std::string shown = label->getString();
  label->setString(text);
  const eng::Size size = label->getContentSize();
  label->setString(shown);
  return size;
}

std::string formatted(const char* format, int a, int b) {
  char text[64];
  std::snprintf(text, sizeof text, format, a, b);
  return text;
}

void place(eng::Node* node, const hud::Placement& p) {
  if (!node) return;
  node->setPosition(p.centre);
  node->setScale(p.scale);
}

// Children of the layer tagged base..base+5, in the order they were added.
std::vector<eng::Node*> taggedFrom(const eng::Node* layer, int base) {
  std::vector<eng::Node*> found;
  for (eng::Node* child : layer->getChildren()) {
    if (child->getTag() >= base && child->getTag() < base + LevelHud::kGoalColors) found.push_back(child);
  }
  return found;
}

}  // namespace

void LevelHud::layOut() {
  const int goals = std::max(0, stage_.goalCount());
  const int bossIcons = stage_.bossLevel() ? std::max(0, stage_.bossColorCount()) : 0;
  std::vector<eng::Node*> icons = taggedFrom(parent_, level::kGoalFrameTag);
  std::vector<eng::Node*> glows = taggedFrom(parent_, board::kGoalGlowTag);
  std::vector<eng::Node*> counters = taggedFrom(parent_, level::kGoalCounterTag);

  hud::HudContent content;
  content.score = stage_.scoreTarget() > 0;
  content.moves = stage_.moveLimit() > 0;
  content.boss = stage_.bossLevel();
  content.goals = goals;
  content.bossColors = bossIcons;
  content.scoreCaption = scoreCaptionLabel_->getContentSize();
  // Five places for the score, whatever the target.
  content.scoreValue =
      sizeWith(scoreLabel_, widestDigits(scoreLabel_, formatted("%5d/%-5d", 99999, stage_.scoreTarget())));
  content.movesCaption = movesCaptionLabel_->getContentSize();
  content.movesValue = sizeWith(movesLabel_, widestDigits(movesLabel_, formatted("%3d", 999, 0)));
  content.healthCaption = healthCaptionLabel_->getContentSize();
  content.healthValue = sizeWith(bossHealthLabel_, widestDigits(bossHealthLabel_, "100"));
  // Every goal and boss icon is a brick picture; they share one size.
  if (eng::SpriteFrame* brick =
          eng::SpriteFrameCache::instance().spriteFrameByName(traitsOf(BrickKind::kRed).picture))
    content.goalIcon = content.bossIcon = brick->getOriginalSize();
  for (eng::Node* counter : counters) {
    const eng::Size size = counter->getContentSize();
    content.goalCounter = {std::max(content.goalCounter.width, size.width),
                           std::max(content.goalCounter.height, size.height)};
  }

  const hud::HudPlacements at = hud::layOut(window_, content);
  place(scoreCaptionLabel_, at.scoreCaption);
  place(scoreLabel_, at.scoreValue);
  place(movesCaptionLabel_, at.movesCaption);
  place(movesLabel_, at.movesValue);
  place(bossHealthFrame_, at.healthFrame);
  place(bossHealthBar_, at.healthDial);
  place(bossHealthLabel_, at.healthValue);
  place(healthCaptionLabel_, at.healthCaption);

  // The boss's icons come first (the level opening draws them before the goals), each glow on its icon.
  for (size_t i = 0; i < icons.size(); ++i) {
    const bool bossIcon = i < static_cast<size_t>(bossIcons);
    const size_t k = bossIcon ? i : i - static_cast<size_t>(bossIcons);
    const std::vector<hud::Placement>& row = bossIcon ? at.bossIcons : at.goalIcons;
    if (k >= row.size()) continue;
    place(icons[i], row[k]);
    if (i < glows.size()) place(glows[i], row[k]);
  }
  for (size_t k = 0; k < counters.size() && k < at.goalCounters.size(); ++k)
    place(counters[k], at.goalCounters[k]);
}
