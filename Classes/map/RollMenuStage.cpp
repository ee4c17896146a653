// The roll on the stage: its touch registration and the glows of the last opened and frontier levels.
#include "engine/Actions.h"
#include "engine/Sprite.h"
#include "map/Map.h"
#include "map/RollMenu.h"
#include "shell/ObjCCalls.h"

namespace {

constexpr int kGlowZ = 2;
constexpr float kPulseHalf = 0.5f;

}  // namespace

void RollMenu::enableTouch() {
  setTouchEnabled(true);
}

void RollMenu::disableTouch() {
  setTouchEnabled(false);
}

void RollMenu::onEnter() {
  eng::Layer::onEnter();
  // Each visit lays the pictures out afresh.
  picturesBottom_ = kNoSlice;
  animateSlices();
  dragDistance_ = 0;
  scrollOffset_ = getPosition().y;
  enableTouch();
  refreshGlows();
}

void RollMenu::onExit() {
  disableTouch();
  eng::Layer::onExit();
}

eng::Sprite* RollMenu::addGlow(int level) {
  eng::Sprite* glow =
      eng::Sprite::createWithSpriteFrameName(glowFrameName(level, ObjCCalls::getLevelStars(level)));
  glow->setPosition(levelMarks_[level]->getPosition());
  marks_->addChild(glow, kGlowZ);
  glow->setOpacity(0);
  glow->runAction(eng::RepeatForever::create(
      eng::Sequence::create({eng::FadeTo::create(kPulseHalf, 255), eng::FadeTo::create(kPulseHalf, 0)})));
  return glow;
}

void RollMenu::refreshGlows() {
  int last = ObjCCalls::getLastLevel();
  if (lastLevelGlow_) lastLevelGlow_->removeFromParent();
  lastLevelGlow_ = nullptr;
  if (last >= 0 && last < kLevelCount) lastLevelGlow_ = addGlow(last);

  if (frontierGlow_) frontierGlow_->removeFromParent();
  frontierGlow_ = nullptr;
  int frontier = Map::getUnlockedLevelsCount() - 1;
  // One pulse is enough when the last opened level is the frontier.
  if (frontier == last || frontier < 0 || frontier >= kLevelCount) return;
  frontierGlow_ = addGlow(frontier);
}
