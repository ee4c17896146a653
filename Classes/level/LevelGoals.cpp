// The goal counters while the board plays: points, collect goals with their HUD marks, the boss's health.
#include "engine/Actions.h"
#include "engine/Labels.h"
#include "engine/Sprite.h"
#include "level/LevelEditor.h"
#include "level/LevelWindowTags.h"
#include "level/TextFormat.h"
#include "level/board_view/BoardNodeActions.h"

namespace {
constexpr float kDoneMarkDrop = 20;
constexpr float kDoneMarkScale = 0.5f;
}  // namespace

void LevelEditor::addBoardScore(int points) {
  score += points;
  if (maxScore <= 0) return;
  hud_.showScore();
  // The level ends when the board has settled; a cascade still running adds its points first.
  if (score >= maxScore) levelFinished = true;
}

void LevelEditor::countGoalColor(int goalColor) {
  if (collectCount <= 0 || goalColor < 0 || goalColor >= kMaxGoals) return;
  int& left = curCertainColors[static_cast<size_t>(goalColor)];
  if (left <= 0) return;
  --left;

  if (eng::Node* glow = getChildByTag(board::kGoalGlowTag + goalColor)) {
    glow->stopAllActions();
    glow->runAction(eng::Sequence::create(
        {eng::FadeTo::create(0.05f, 255), eng::DelayTime::create(0.1f), eng::FadeTo::create(0.5f, 0)}));
  }
  auto* counter = dynamic_cast<eng::BitmapLabel*>(getChildByTag(level::kGoalCounterTag + goalColor));
  if (counter) counter->setString(level::textf("%2d", left));
  if (left > 0) return;

  if (counter) {
    counter->runAction(eng::Sequence::create(
        {eng::DelayTime::create(0.25f), eng::FadeTo::create(0.25f, 0),
         eng::CallFuncN::create([this](eng::Node* node) { removeLabelAfterDelay(node); })}));
  }
  if (eng::Node* frame = getChildByTag(level::kGoalFrameTag + goalColor)) {
    eng::Sprite* done = eng::Sprite::createWithSpriteFrameName("done_symbol.png");
    done->setScale(kDoneMarkScale);
    done->setOpacity(0);
    done->setPosition(frame->getPosition() - eng::Vec2(0, kDoneMarkDrop));
    addChild(done, 4, level::kGoalDoneTag + goalColor);
    done->runAction(eng::FadeIn::create(0.25f));
  }
  if (goalsLeft() > 0) return;
  // Met in the middle of a cascade: the end check runs once the board has settled, so the chain's
  // points still count.
  levelFinished = true;
  collectCount = 0;
}

void LevelEditor::hitBoss() {
  if (bossHealth <= 0) return;
  --bossHealth;
  hud_.showBossHealth();
  if (bossHealth == 0) levelFinished = true;
}
