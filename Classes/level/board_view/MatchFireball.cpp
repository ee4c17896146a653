// A fireball carries a boss-colour break from the brick up to the boss along a random curve.
#include <cmath>

#include "engine/Director.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "level/LevelEditor.h"
#include "level/board_view/BoardNodeActions.h"
#include "level/board_view/CurvedFlight.h"

namespace {
constexpr float kFireballSpeed = 800;
constexpr float kSwing = 200;
constexpr uint32_t kSwingVariance = 100;
constexpr float kHitSoundSpacing = 1.5f;

float swingVariance() {
  return static_cast<float>(eng::effectsRandom() % kSwingVariance);
}
}  // namespace

void LevelEditor::flyFireball(int colorIndex, eng::Vec2 from) {
  eng::Sprite* fireball = eng::Sprite::createWithSpriteFrameName(traitsOf(colorIndex + 1).fireballPicture);
  fireball->setScale(0.75f);
  fireball->setPosition(from);
  addChild(fireball, 4, board::kEffectTag);
  if (eng::Node* glow = getChildByTag(board::kGoalGlowTag + colorIndex)) {
    glow->runAction(eng::Sequence::create(
        {eng::FadeIn::create(0.05f), eng::DelayTime::create(0.1f), eng::FadeOut::create(0.5f)}));
  }

  const eng::Vec2 end = characters_.bossPosition();
  const float rise = std::abs(end.y - from.y);
  const float side = eng::effectsRandom() % 2 == 1 ? 1.0f : -1.0f;
  float x1 = from.x + side * (kSwing + swingVariance());
  float x2 = from.x + side * (kSwing + swingVariance());
  board::keepInsideWindow(x1, x2, eng::Director::instance().getWinSize().width, kSwingVariance);
  const eng::Vec2 p1(x1, from.y + rise / 3), p2(x2, from.y + 2 * rise / 3);
  const float duration = board::flightLength(from, p1, p2, end) / kFireballSpeed;

  flow_.fireballLaunched();
  fireball->runAction(eng::Sequence::create(
      {eng::BezierTo::create(duration, {p1, p2, end}), eng::CallFunc::create([this] {
         flow_.fireballLanded();
         characters_.paintColba();
         if (hitSoundTimer <= kHitSoundSpacing) return;
         hitSoundTimer = 0;
         playEffectAfterDelay(eng::RefString::create(board::randomNumberedEffect("monster_hit%d.mp3", 2)));
       }),
       eng::ScaleTo::create(0.1f, 0), eng::DelayTime::create(0.1f), board::removeSelf()}));
}
