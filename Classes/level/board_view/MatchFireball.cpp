// A fireball carries a boss-colour break from the brick up to the boss along a random curve.
#include <cmath>

#include "engine/Director.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "level/board_view/BoardNodeActions.h"
#include "level/board_view/BoardView.h"
#include "level/board_view/CurvedFlight.h"

namespace {
constexpr float kFireballSpeed = 800;
constexpr float kSwing = 200;
constexpr uint32_t kSwingVariance = 100;

// Yields whole numbers from 0 to 99, so a control point swings out by 200 to 299 units before it
// is fitted to the window.
float swingVariance() {
  return static_cast<float>(eng::effectsRandom() % kSwingVariance);
}
}  // namespace

void BoardView::flyFireball(int colorIndex, eng::Vec2 from) {
  // Adding one turns the colour index back into the brick kind.
  eng::Sprite* fireball = eng::Sprite::createWithSpriteFrameName(traitsOf(colorIndex + 1).fireballPicture);
  fireball->setScale(0.75f);
  fireball->setPosition(from);
  stage_.layer()->addChild(fireball, 4, board::kEffectTag);
  if (eng::Node* glow = stage_.layer()->getChildByTag(board::kGoalGlowTag + colorIndex)) {
    glow->runAction(eng::Sequence::create(
        {eng::FadeIn::create(0.05f), eng::DelayTime::create(0.1f), eng::FadeOut::create(0.5f)}));
  }

  const eng::Vec2 end = stage_.bossPosition();
  const float rise = std::abs(end.y - from.y);
  // Drawn once for both control points, so the curve bows to one side rather than forming an S.
  const float side = eng::effectsRandom() % 2 == 1 ? 1.0f : -1.0f;
  float x1 = from.x + side * (kSwing + swingVariance());
  float x2 = from.x + side * (kSwing + swingVariance());
  board::keepInsideWindow(x1, x2, eng::Director::instance().getWinSize().width, kSwingVariance);
  // The control points stand at one and two thirds of the climb: from height 300 to 900 they lie
  // at 500 and 700.
  const eng::Vec2 p1(x1, from.y + rise / 3), p2(x2, from.y + 2 * rise / 3);
  // Time follows the length of the curve, so every fireball averages the same speed: 1200 units
  // take 1.5 s.
  const float duration = board::flightLength(from, p1, p2, end) / kFireballSpeed;

  // Each launch is paired with the fireballHit call at the end of the flight.
  stage_.fireballLaunched();
  // The hit is reported on arrival, before the fireball shrinks away. When takeHitSound says no,
  // only the sound is skipped.
  fireball->runAction(eng::Sequence::create(
      {eng::BezierTo::create(duration, {p1, p2, end}), eng::CallFunc::create([this] {
         stage_.fireballHit();
         if (!stage_.takeHitSound()) return;
         stage_.playEffectAfterDelay(
             eng::RefString::create(board::randomNumberedEffect("monster_hit%d.mp3", 2)));
       }),
       eng::ScaleTo::create(0.1f, 0), eng::DelayTime::create(0.1f), board::removeSelf()}));
}
