// The hero and the boss between the endings: idle cycles of random animations with their sounds, and
// what a tap on either does.
#include <array>

#include "engine/Actions.h"
#include "engine/Audio.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "level/LevelEditor.h"
#include "level/characters/CharacterMotion.h"
#include "widgets/TouchableSprite.h"

namespace {
// After this many idle steps the hero speaks and the boss may taunt.
constexpr int kStepsBetweenSounds = 6;
constexpr int kBurstZ = 4;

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

int LevelEditor::heroSoundCounter = 0;
int LevelEditor::bossTauntCounter = 0;

void LevelEditor::runGoodHeroAnimation() {
  if (++heroSoundCounter > kStepsBetweenSounds) {
    heroSoundCounter = 0;
    eng::Audio::instance().playEffect(eng::effectsRandom() % 2 == 0 ? "char_snd1.mp3" : "char_snd2.mp3");
  }
  if (heroSoundCounter == 2 || heroSoundCounter == 5) eng::Audio::instance().playEffect("char_purr1.mp3");
  const std::array<eng::Animation*, 4> idle = {heroBlinkAnimation.get(), heroEarsAnimation.get(),
                                               heroWavesAnimation.get(), heroJumpAnimation.get()};
  eng::Animation* animation = idle[eng::effectsRandom() % idle.size()];
  hero->runAction(eng::Sequence::create({eng::Animate::create(animation),
                                         eng::DelayTime::create(character::randomPause()),
                                         eng::CallFunc::create([this] { runGoodHeroAnimation(); })}));
}

void LevelEditor::stopGoodPersAnimation() {
  standStill(hero, "good_pers_start0000.png");
  if (isBossLevel) return;
  hero->runAction(afterPause([this] { runGoodHeroAnimation(); }));
  hero->runAction(character::breathing());
}

void LevelEditor::runBossAnimation() {
  // While play is stopped the cycle ends here; play's start brings it back.
  if (playStopped) return;
  const bool shake = eng::effectsRandom() % 2 == 1;
  if (++bossTauntCounter > kStepsBetweenSounds && shake) {
    bossTauntCounter = 0;
    eng::Audio::instance().playEffect("monster_pugaet.mp3");
  }
  eng::Animation* animation = shake ? bossShakeAnimation.get() : bossBlinkAnimation.get();
  boss->runAction(eng::Sequence::create({eng::Animate::create(animation),
                                         eng::DelayTime::create(character::randomPause()),
                                         eng::CallFunc::create([this] { runBossAnimation(); })}));
}

void LevelEditor::stopBossAnimation() {
  standStill(boss, "bad_pers_start0000.png");
  if (!isBossLevel) return;
  boss->runAction(afterPause([this] { runBossAnimation(); }));
  boss->runAction(character::breathing());
}

void LevelEditor::restartBossIdle() {
  if (isBossLevel && !levelFinished && !levelLost) stopBossAnimation();
}

void LevelEditor::touchHero(eng::Ref* sender) {
  if (sender == hero) {
    eng::Audio::instance().playEffect("char_purr1.mp3");
    stopGoodPersAnimation();
    hero->runAction(eng::Animate::create(heroJumpAnimation.get()));
    hero->runAction(character::tapSquash());
    return;
  }
  if (sender != boss) return;
  const bool dead = playStopped && levelFinished && lessonStep == kDeadBossStep;
  if (dead) {
    eng::Audio::instance().playEffect("monster_tap.mp3");
    boss->setVisible(false);
    colorBurst(0, boss->getPosition(), this, kBurstZ);
    return;
  }
  // The dying boss goes on dying; only once it lies still may it be tapped.
  if (isBossLevel && bossHealth <= 0 && levelFinished) return;
  stopBossAnimation();
  eng::Audio::instance().playEffect("monster_tap2.mp3");
  boss->runAction(eng::Animate::create(bossKickAnimation.get()));
  boss->runAction(character::tapSquash());
}
