// Building the HUD once, showing it for the level's kind and goals, and keeping its counters at what the
// level counts.
#include "level/hud/LevelHud.h"

#include <cstdio>
#include <string>

#include "board/BrickKinds.h"
#include "engine/Actions.h"
#include "engine/Labels.h"
#include "engine/ProgressTimer.h"
#include "engine/Sprite.h"
#include "level/TextFormat.h"
#include "level/board_view/BoardNodeActions.h"
#include "level/window/LevelWindowTags.h"
#include "shell/Localization.h"
#include "widgets/TouchableSprite.h"

namespace {

// Seconds the dial's fill takes to slide to a new value; the number on it changes at once.
constexpr float kHealthBarMove = 0.1f;

// Makes the label invisible and leaves it without a parent, so the caller has to add it. The
// counters and captions stay hidden until showForLevel turns on the ones the level uses.
eng::BitmapLabel* hiddenLabel(const std::string& text, const char* font, eng::TextAlignment alignment) {
  eng::BitmapLabel* label = eng::BitmapLabel::create(text, font, -1, alignment);
  label->setVisible(false);
  return label;
}

}  // namespace

LevelHud::LevelHud(HudStage& stage) : stage_(stage) {}

// Has to run once before the other methods: they use the nodes made here, and the goal and boss
// icons are added to the parent kept here.
void LevelHud::build(eng::Node* parent, eng::Size window) {
  parent_ = parent;
  window_ = window;
  // The dial, its labels and the other counters take their places from layOut.
  bossHealthFrame_ = eng::Sprite::createWithSpriteFrameName("life_scale.png");
  bossHealthFrame_->setOpacity(0);
  parent->addChild(bossHealthFrame_, 4);

  bossHealthBar_ = eng::ProgressTimer::create(eng::Sprite::createWithSpriteFrameName("life_scale_fill.png"));
  bossHealthBar_->setType(eng::ProgressType::Radial);
  bossHealthBar_->setReverseDirection(true);
  // One layer below the frame, so the frame's art is drawn over the fill.
  parent->addChild(bossHealthBar_, 3);

  pauseButton_ = TouchableSprite::createWithFrame("pause_button_off.png", 0, 0, 0, true, true, 0, true);
  pauseButton_->setLitTexture("pause_button_on.png");
  pauseButton_->setIsButton(true);
  pauseButton_->setPosition(window.width - 46, window.height - 36);
  parent->addChild(pauseButton_, 3);

  using eng::TextAlignment;
  // The text is a placeholder; showForLevel writes the real figures before the label is seen.
  scoreLabel_ = hiddenLabel("0/0", "font_36pt.fnt", TextAlignment::Left);
  parent->addChild(scoreLabel_, 4);
  scoreCaptionLabel_ =
      hiddenLabel(Localization::getString("SCORE2"), "font_24pt_green.fnt", TextAlignment::Center);
  parent->addChild(scoreCaptionLabel_, 4);

  bossHealthLabel_ = hiddenLabel("0", "font_28pt_blue.fnt", TextAlignment::Left);
  parent->addChild(bossHealthLabel_, 4);
  healthCaptionLabel_ =
      hiddenLabel(Localization::getString("HEALTH"), "font_28pt_blue.fnt", TextAlignment::Center);
  parent->addChild(healthCaptionLabel_, 4);

  movesLabel_ = hiddenLabel("20", "font_48pt_red.fnt", TextAlignment::Left);
  parent->addChild(movesLabel_, 4);
  movesCaptionLabel_ =
      hiddenLabel(Localization::getString("MOVES"), "font_24pt_red.fnt", TextAlignment::Left);
  parent->addChild(movesCaptionLabel_, 4);

  completeLabel_ = hiddenLabel("COMPLETE!", "font_30pt.fnt", TextAlignment::Left);
  completeLabel_->setColor({120, 120, 120});
  // Placed by hand because HudPlacements has no entry for it.
  completeLabel_->setPosition(window.width / 2, window.height - 70);
  parent->addChild(completeLabel_, 5);
  // Runs after the counters and captions are made, since it gives them their places.
  layOut();
  buildCoins();
}

// Sets the counters for a level about to start, so the stage must already hold that level's
// targets. The dial is filled to 100 and the moves label takes the limit, not the moves left.
void LevelHud::showForLevel() {
  const bool boss = stage_.bossLevel();
  bossHealthLabel_->setVisible(boss);
  healthCaptionLabel_->setVisible(boss);

  // A slide left over from the last hit would otherwise go on pulling the fill away from the 100
  // set below.
  bossHealthBar_->stopAllActions();
  bossHealthFrame_->stopAllActions();
  if (boss) {
    char health[16];
    // The 100.0 makes this a floating-point division; whole numbers would drop the fraction before
    // rounding.
    std::snprintf(health, sizeof health, "%.0f", stage_.bossHealth() * 100.0 / stage_.bossMaxHealth());
    bossHealthLabel_->setString(health);
    bossHealthBar_->setPercentage(100);
    bossHealthBar_->setOpacity(255);
    bossHealthFrame_->setOpacity(255);
  } else {
    bossHealthBar_->setOpacity(0);
    bossHealthFrame_->setOpacity(0);
  }

  // A target of zero or less means the level has no such goal, the same test the flow uses when it
  // counts points and moves.
  const bool score = stage_.scoreTarget() > 0;
  scoreLabel_->setVisible(score);
  scoreCaptionLabel_->setVisible(score);
  if (score) showScore();
  const bool moves = stage_.moveLimit() > 0;
  movesLabel_->setVisible(moves);
  movesCaptionLabel_->setVisible(moves);
  if (moves) movesLabel_->setString(level::textf("%3d", stage_.moveLimit()));

  completeLabel_->stopAllActions();
  completeLabel_->setVisible(false);
}

// Colours count from 0 and brick kinds from 1, so colour 2 takes the pictures of kind 3. The tag
// is the base plus the colour, which is how removeGoalIcons finds the node again.
void LevelHud::addBossIcon(int color) {
  eng::Sprite* icon = eng::Sprite::createWithSpriteFrameName(traitsOf(color + 1).picture);
  parent_->addChild(icon, 3, level::kGoalFrameTag + color);
  eng::Sprite* glow = eng::Sprite::createWithSpriteFrameName(traitsOf(color + 1).glowPicture);
  // Starts fully transparent, so the icon looks plain until the glow's opacity is raised.
  glow->setOpacity(0);
  parent_->addChild(glow, 3, board::kGoalGlowTag + color);
}

// Shares its icon and glow tags with addBossIcon. The crack goal is no brick colour, so its
// pictures are named here instead of being looked up by kind.
void LevelHud::addGoalIcon(int color, int count) {
  const bool crackGoal = color == BrickKind::kCrackGoalColor;
  eng::Sprite* icon =
      eng::Sprite::createWithSpriteFrameName(crackGoal ? "brick_white.png" : traitsOf(color + 1).picture);
  parent_->addChild(icon, 3, level::kGoalFrameTag + color);

  eng::Sprite* glow = eng::Sprite::createWithSpriteFrameName(crackGoal ? "brick_crack_0_glow.png"
                                                                       : traitsOf(color + 1).glowPicture);
  glow->setOpacity(0);
  parent_->addChild(glow, 3, board::kGoalGlowTag + color);

  eng::BitmapLabel* counter = eng::BitmapLabel::create(level::textf("%2d", count), "font_24pt_coins.fnt", -1,
                                                       eng::TextAlignment::Center);
  parent_->addChild(counter, 4, level::kGoalCounterTag + color);
}

// Clears the boss's icons too, as they use the same tags. A colour that is both a boss colour and
// a goal has two nodes under one tag, so each tag is searched until nothing is left.
void LevelHud::removeGoalIcons() {
  for (int base : {board::kGoalGlowTag, level::kGoalFrameTag, level::kGoalCounterTag, level::kGoalDoneTag}) {
    for (int color = 0; color < kGoalColors; ++color) {
      while (eng::Node* icon = parent_->getChildByTag(base + color)) parent_->removeChild(icon, true);
    }
  }
}

void LevelHud::showScore() {
  showScore(stage_.score());
}

// The caller's points may differ from the stage's score, as when a bonus is counted up in steps;
// the target still comes from the stage.
void LevelHud::showScore(int points) {
  // Both numbers are padded to five places, so the slash keeps its position: 1200 of 5000 gives "
  // 1200/5000 ".
  scoreLabel_->setString(level::textf("%5d/%-5d", points, stage_.scoreTarget()));
}

// Reads the count from the stage, so the move has to be taken off before this is called.
void LevelHud::showMoves() {
  movesLabel_->setString(level::textf("%3d", stage_.movesLeft()));
}

// Call after the hit is counted. With 3 of 8 health left the percentage is 37.5: the label shows
// 38 and the fill slides to 37.5. The maximum must be above zero.
void LevelHud::showBossHealth() {
  const float percent =
      static_cast<float>(stage_.bossHealth()) * 100.0f / static_cast<float>(stage_.bossMaxHealth());
  bossHealthLabel_->setString(level::textf("%.0f", static_cast<double>(percent)));
  bossHealthBar_->runAction(eng::ProgressTo::create(kHealthBarMove, percent));
}
