// The hero's and the boss's parts in a level's ending: cheering or dying at a win, sorrow or a taunt
// at a loss, and the boss's flash when a fireball hits.
#include "level/characters/LevelCharacters.h"

#include <cmath>

#include "engine/Actions.h"
#include "engine/Audio.h"
#include "engine/Sprite.h"
#include "level/characters/CharacterMotion.h"
#include "widgets/TouchableSprite.h"

namespace {
constexpr float kBossFallTo = -150;
// In units per second: a boss at y 850 has 1000 units to fall to -150 and takes 1 s.
constexpr float kFallSpeed = 1000;
constexpr float kBossHop = 30;
constexpr int kBossFrontZ = 5;
}  // namespace

void LevelCharacters::celebrateWin() {
  if (!stage_.bossLevel()) {
    eng::Audio::instance().playEffect("char_win.mp3");
    // Also drops the callback to the next idle step, which would otherwise play over the endless
    // jumping.
    hero_->stopAllActions();
    hero_->runAction(eng::RepeatForever::create(eng::Animate::create(animation(Move::HeroJump))));
    hero_->runAction(character::breathing());
    return;
  }
  // The other actions are timed back from the end of the death animation. With its 14 frames at
  // 0.05 s it lasts 0.7 s: the sound comes at 0.35 s, the hop at 0.45 s, the move to the front at
  // 0.55 s and the fall at 0.6 s. A much shorter animation would make these delays negative.
  const float death = animation(Move::BossDeath)->getDuration();
  const eng::Vec2 at = boss_->getPosition();
  boss_->stopAllActions();
  boss_->runAction(eng::Sequence::create(
      {eng::Animate::create(animation(Move::BossDeath)), eng::CallFunc::create([this] { rollOut(); })}));
  boss_->runAction(eng::Sequence::create(
      {eng::DelayTime::create(death - 0.25f), eng::MoveBy::create(0.15f, {0, kBossHop}),
       eng::MoveTo::create(std::abs(at.y - kBossFallTo) / kFallSpeed, {at.x, kBossFallTo})}));
  boss_->runAction(eng::Sequence::create(
      {eng::DelayTime::create(death - 0.35f), stage_.delayedEffect("monster_death.mp3")}));
  boss_->runAction(eng::Sequence::create(
      {eng::DelayTime::create(death - 0.15f), eng::CallFunc::create([this] { rollOut1(); })}));
}

// Runs when the death animation ends. It stops no actions, so a fall still under way goes on
// beneath the looping dead frames.
void LevelCharacters::rollOut() {
  stage_.setBossLiesDead();
  rollOut1();
  boss_->runAction(eng::RepeatForever::create(eng::Animate::create(animation(Move::BossDead))));
}

void LevelCharacters::rollOut1() {
  // Lifts the boss from z -1 above the hero's 1; showForLevel puts it back for the next level.
  parent_->reorderChild(boss_, kBossFrontZ);
}

void LevelCharacters::mournLoss() {
  if (stage_.bossLevel()) {
    eng::Audio::instance().playEffect("monster_win.mp3");
    boss_->stopAllActions();
    // One shake, a pause, then the idle cycle. While play is stopped runBossAnimation returns at
    // once, so the boss shakes once and stays still until restartBossIdle.
    boss_->runAction(eng::Sequence::create({eng::Animate::create(animation(Move::BossShake)),
                                            eng::DelayTime::create(character::randomPause()),
                                            eng::CallFunc::create([this] { runBossAnimation(); })}));
    return;
  }
  eng::Audio::instance().playEffect("char_loose.mp3");
  hero_->stopAllActions();
  hero_->runAction(eng::Animate::create(animation(Move::HeroSad)));
  hero_->runAction(character::breathing());
}

void LevelCharacters::paintColba() {
  blackHole_->stopAllActions();
  // Flashes red and fades back to black, the colour build gives the hole.
  blackHole_->runAction(
      eng::Sequence::create({eng::TintTo::create(0.05f, 255, 0, 0), eng::DelayTime::create(0.1f),
                             eng::TintTo::create(0.4f, 0, 0, 0)}));
  // Returns before the kick, whose stopAllActions would break off a death animation begun by the
  // end check.
  if (stage_.levelFinished()) {
    stage_.endLevel();
    return;
  }
  boss_->stopAllActions();
  boss_->runAction(eng::Sequence::create({eng::Animate::create(animation(Move::BossKick)),
                                          eng::DelayTime::create(character::randomPause()),
                                          eng::CallFunc::create([this] { runBossAnimation(); })}));
  boss_->runAction(character::breathing());
}
