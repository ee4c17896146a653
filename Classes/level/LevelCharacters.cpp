// The hero's and the boss's parts in a level's ending: cheering or dying at a win, sorrow or a taunt
// at a loss, the boss's flash when a fireball hits, and the way back to standing still.
#include <cmath>

#include "engine/Actions.h"
#include "engine/Audio.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "level/LevelEditor.h"
#include "widgets/TouchableSprite.h"

namespace {

// Half a breath: the two legs of the cycle together take 1.5 seconds.
constexpr float kBreathTime = 0.75f;
constexpr float kBossFallTo = -150;
constexpr float kFallSpeed = 1000;
constexpr int kBossFrontZ = 5;

// Width and height swap between 1.05 and 0.95, so the figure widens as it sinks and narrows as it
// rises. The cycle never ends by itself; stopAllActions ends it.
eng::RepeatForever* breathing() {
  return eng::RepeatForever::create(eng::Sequence::create(
      {eng::ScaleTo::create(kBreathTime, 1.05f, 0.95f), eng::ScaleTo::create(kBreathTime, 0.95f, 1.05f)}));
}

// One or two seconds.
float randomPause() {
  return 1.0f + static_cast<float>(eng::effectsRandom() % 2);
}

// The actions stop first, since an animation still running would replace the frame set here. Scale
// and position stay as the stopped actions left them.
void standStill(TouchableSprite* character, const char* frame) {
  character->stopAllActions();
  character->setDisplayFrameName(frame);
}

}  // namespace

// Only the leading figure of the level breathes: the hero here without a boss, the boss in
// stopBossAnimation with one.
void LevelEditor::stopGoodPersAnimation() {
  standStill(hero, "good_pers_start0000.png");
  if (isBossLevel) return;
  hero->runAction(breathing());
}

void LevelEditor::stopBossAnimation() {
  standStill(boss, "bad_pers_start0000.png");
  if (isBossLevel) boss->runAction(breathing());
}

void LevelEditor::celebrateWin() {
  if (!isBossLevel) {
    eng::Audio::instance().playEffect("char_win.mp3");
    hero->stopAllActions();
    // Both endless actions run at once: one changes the frames, the other the scale.
    hero->runAction(eng::RepeatForever::create(eng::Animate::create(heroJumpAnimation.get())));
    hero->runAction(breathing());
    return;
  }
  // The boss's four sequences run in parallel and are timed back from this duration. With 2
  // seconds, the sound comes at 1.65, the hop at 1.75, the move to the front at 1.85, the fall at
  // 1.9 and the dead loop at 2.
  const float death = bossDeathAnimation->getDuration();
  const eng::Vec2 at = boss->getPosition();
  boss->stopAllActions();
  boss->runAction(eng::Sequence::create(
      {eng::Animate::create(bossDeathAnimation.get()), eng::CallFunc::create([this] {
         partsBatch->reorderChild(boss, kBossFrontZ);
         boss->runAction(eng::RepeatForever::create(eng::Animate::create(bossDeadAnimation.get())));
       })}));
  // The fall's time is taken from the height before the hop: from y 350 it is 500 / 1000 = 0.5
  // seconds.
  boss->runAction(eng::Sequence::create(
      {eng::DelayTime::create(death - 0.25f), eng::MoveBy::create(0.15f, {0, 30}),
       eng::MoveTo::create(std::abs(at.y - kBossFallTo) / kFallSpeed, {at.x, kBossFallTo})}));
  boss->runAction(
      eng::Sequence::create({eng::DelayTime::create(death - 0.35f),
                             eng::CallFuncO::create([this](eng::Ref* name) { playEffectAfterDelay(name); },
                                                    eng::RefString::create("monster_death.mp3"))}));
  // Brings the boss to the front during the hop, 0.05 seconds before the fall starts.
  boss->runAction(eng::Sequence::create({eng::DelayTime::create(death - 0.15f), eng::CallFunc::create([this] {
                                           partsBatch->reorderChild(boss, kBossFrontZ);
                                         })}));
}

void LevelEditor::mournLoss() {
  if (isBossLevel) {
    eng::Audio::instance().playEffect("monster_win.mp3");
    boss->stopAllActions();
    // stopBossAnimation stops the boss's actions, this sequence included, so it has to be the last
    // step.
    boss->runAction(eng::Sequence::create({eng::Animate::create(bossShakeAnimation.get()),
                                           eng::DelayTime::create(randomPause()),
                                           eng::CallFunc::create([this] { stopBossAnimation(); })}));
    return;
  }
  eng::Audio::instance().playEffect("char_loose.mp3");
  hero->stopAllActions();
  hero->runAction(eng::Animate::create(heroSadAnimation.get()));
  hero->runAction(breathing());
}

void LevelEditor::paintColba() {
  blackHole->stopAllActions();
  blackHole->runAction(
      eng::Sequence::create({eng::TintTo::create(0.05f, 255, 0, 0), eng::DelayTime::create(0.1f),
                             eng::TintTo::create(0.4f, 0, 0, 0)}));
  // On a finished level the hit leads straight to the end, and the boss's running actions are left
  // alone.
  if (levelFinished) {
    endLevel();
    return;
  }
  boss->stopAllActions();
  boss->runAction(eng::Sequence::create({eng::Animate::create(bossKickAnimation.get()),
                                         eng::DelayTime::create(randomPause()),
                                         eng::CallFunc::create([this] { stopBossAnimation(); })}));
}
