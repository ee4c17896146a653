// The hero's and the boss's parts in a level's ending: cheering or dying at a win, sorrow or a taunt
// at a loss, and the boss's flash when a fireball hits.
#include <cmath>

#include "engine/Actions.h"
#include "engine/Audio.h"
#include "engine/Sprite.h"
#include "level/LevelEditor.h"
#include "level/characters/CharacterMotion.h"
#include "widgets/TouchableSprite.h"

namespace {
constexpr float kBossFallTo = -150;
constexpr float kFallSpeed = 1000;
constexpr float kBossHop = 30;
constexpr int kBossFrontZ = 5;
}  // namespace

void LevelEditor::celebrateWin() {
  if (!isBossLevel) {
    eng::Audio::instance().playEffect("char_win.mp3");
    hero->stopAllActions();
    hero->runAction(eng::RepeatForever::create(eng::Animate::create(heroJumpAnimation.get())));
    hero->runAction(character::breathing());
    return;
  }
  const float death = bossDeathAnimation->getDuration();
  const eng::Vec2 at = boss->getPosition();
  boss->stopAllActions();
  boss->runAction(eng::Sequence::create(
      {eng::Animate::create(bossDeathAnimation.get()), eng::CallFunc::create([this] { rollOut(); })}));
  boss->runAction(eng::Sequence::create(
      {eng::DelayTime::create(death - 0.25f), eng::MoveBy::create(0.15f, {0, kBossHop}),
       eng::MoveTo::create(std::abs(at.y - kBossFallTo) / kFallSpeed, {at.x, kBossFallTo})}));
  boss->runAction(
      eng::Sequence::create({eng::DelayTime::create(death - 0.35f), delayedEffect("monster_death.mp3")}));
  boss->runAction(eng::Sequence::create(
      {eng::DelayTime::create(death - 0.15f), eng::CallFunc::create([this] { rollOut1(); })}));
}

void LevelEditor::rollOut() {
  lessonStep = kDeadBossStep;
  rollOut1();
  boss->runAction(eng::RepeatForever::create(eng::Animate::create(bossDeadAnimation.get())));
}

void LevelEditor::rollOut1() {
  partsBatch->reorderChild(boss, kBossFrontZ);
}

void LevelEditor::mournLoss() {
  if (isBossLevel) {
    eng::Audio::instance().playEffect("monster_win.mp3");
    boss->stopAllActions();
    boss->runAction(eng::Sequence::create({eng::Animate::create(bossShakeAnimation.get()),
                                           eng::DelayTime::create(character::randomPause()),
                                           eng::CallFunc::create([this] { runBossAnimation(); })}));
    return;
  }
  eng::Audio::instance().playEffect("char_loose.mp3");
  hero->stopAllActions();
  hero->runAction(eng::Animate::create(heroSadAnimation.get()));
  hero->runAction(character::breathing());
}

void LevelEditor::paintColba() {
  blackHole->stopAllActions();
  blackHole->runAction(
      eng::Sequence::create({eng::TintTo::create(0.05f, 255, 0, 0), eng::DelayTime::create(0.1f),
                             eng::TintTo::create(0.4f, 0, 0, 0)}));
  if (levelFinished) {
    endLevel();
    return;
  }
  boss->stopAllActions();
  boss->runAction(eng::Sequence::create({eng::Animate::create(bossKickAnimation.get()),
                                         eng::DelayTime::create(character::randomPause()),
                                         eng::CallFunc::create([this] { runBossAnimation(); })}));
  boss->runAction(character::breathing());
}
