// The hero and the boss between the endings: idle cycles of random animations with their sounds, and
// what a tap on either does.
#include <array>

#include "engine/Actions.h"
#include "engine/Audio.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "level/characters/CharacterMotion.h"
#include "level/characters/LevelCharacters.h"
#include "widgets/TouchableSprite.h"

namespace {
// After this many idle steps the hero speaks and the boss may taunt.
constexpr int kStepsBetweenSounds = 6;

// Stopping all actions also drops a waiting callback to the next idle step, so a restart cannot
// leave two cycles running side by side. Breathing stops too, and the caller has to start it
// again.
void standStill(TouchableSprite* character, const char* frame) {
  character->stopAllActions();
  character->setDisplayFrameName(frame);
}

// `then` after a pause of 1 or 2 s.
eng::Sequence* afterPause(std::function<void()> then) {
  return eng::Sequence::create(
      {eng::DelayTime::create(character::randomPause()), eng::CallFunc::create(std::move(then))});
}
}  // namespace

// Static, so the counts outlive a single LevelCharacters and go on until restartSoundCounts sets
// them to 0.
int LevelCharacters::heroSoundCounter = 0;
int LevelCharacters::bossTauntCounter = 0;

void LevelCharacters::restartSoundCounts() {
  heroSoundCounter = 0;
  bossTauntCounter = 0;
}

void LevelCharacters::runGoodHeroAnimation() {
  // Counting from 0, steps 1 to 6 pass and the seventh speaks and resets the count. The purr comes
  // at steps 2 and 5, so it never falls on the same step as the speech.
  if (++heroSoundCounter > kStepsBetweenSounds) {
    heroSoundCounter = 0;
    eng::Audio::instance().playEffect(eng::effectsRandom() % 2 == 0 ? "char_snd1.mp3" : "char_snd2.mp3");
  }
  if (heroSoundCounter == 2 || heroSoundCounter == 5) eng::Audio::instance().playEffect("char_purr1.mp3");
  const std::array<eng::Animation*, 4> idle = {animation(Move::HeroBlink), animation(Move::HeroEars),
                                               animation(Move::HeroWaves), animation(Move::HeroJump)};
  eng::Animation* step = idle[eng::effectsRandom() % idle.size()];
  // The sequence ends by calling this method again, which keeps the cycle going until the hero's
  // actions are stopped.
  hero_->runAction(
      eng::Sequence::create({eng::Animate::create(step), eng::DelayTime::create(character::randomPause()),
                             eng::CallFunc::create([this] { runGoodHeroAnimation(); })}));
}

// Puts the hero in its start pose and, except on a boss level, starts the idle cycle anew after a
// pause, with breathing beside it.
void LevelCharacters::stopGoodPersAnimation() {
  standStill(hero_, "good_pers_start0000.png");
  if (stage_.bossLevel()) return;
  hero_->runAction(afterPause([this] { runGoodHeroAnimation(); }));
  hero_->runAction(character::breathing());
}

void LevelCharacters::runBossAnimation() {
  // While play is stopped the cycle ends here; play's start brings it back.
  if (stage_.playStopped()) return;
  const bool shake = eng::effectsRandom() % 2 == 1;
  // The count rises on every step, but a taunt also needs a shake. If step 7 blinks and step 8
  // shakes, the taunt comes at step 8 and the count starts over.
  if (++bossTauntCounter > kStepsBetweenSounds && shake) {
    bossTauntCounter = 0;
    eng::Audio::instance().playEffect("monster_pugaet.mp3");
  }
  eng::Animation* step = shake ? animation(Move::BossShake) : animation(Move::BossBlink);
  boss_->runAction(
      eng::Sequence::create({eng::Animate::create(step), eng::DelayTime::create(character::randomPause()),
                             eng::CallFunc::create([this] { runBossAnimation(); })}));
}

void LevelCharacters::stopBossAnimation() {
  standStill(boss_, "bad_pers_start0000.png");
  if (!stage_.bossLevel()) return;
  boss_->runAction(afterPause([this] { runBossAnimation(); }));
  boss_->runAction(character::breathing());
}

// Once the level is finished or lost the boss is left alone, because stopBossAnimation would cut
// off its ending animation.
void LevelCharacters::restartBossIdle() {
  if (stage_.bossLevel() && !stage_.levelFinished() && !stage_.levelLost()) stopBossAnimation();
}

void LevelCharacters::touchHero(eng::Ref* sender) {
  if (sender == hero_) {
    eng::Audio::instance().playEffect("char_purr1.mp3");
    // Must come before the jump and the squash: it stops every action of the hero and would end
    // them as well.
    stopGoodPersAnimation();
    hero_->runAction(eng::Animate::create(animation(Move::HeroJump)));
    hero_->runAction(character::tapSquash());
    return;
  }
  if (sender != boss_) return;
  // All three are needed: bossLiesDead is set only when the death animation has run out, so a tap
  // during it falls through to the check below.
  const bool dead = stage_.playStopped() && stage_.levelFinished() && stage_.bossLiesDead();
  if (dead) {
    eng::Audio::instance().playEffect("monster_tap.mp3");
    boss_->setVisible(false);
    stage_.burstBoss(boss_->getPosition());
    return;
  }
  // The dying boss goes on dying; only once it lies still may it be tapped.
  if (stage_.bossLevel() && stage_.bossHealth() <= 0 && stage_.levelFinished()) return;
  // As with the hero, the restart comes first so that the kick and the squash are not stopped by
  // it.
  stopBossAnimation();
  eng::Audio::instance().playEffect("monster_tap2.mp3");
  boss_->runAction(eng::Animate::create(animation(Move::BossKick)));
  boss_->runAction(character::tapSquash());
}
