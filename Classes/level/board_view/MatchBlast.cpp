// What one brick does when its delayed explosion comes: shards, blasts, flashes, points and fireballs.
#include <algorithm>
#include <cstdint>

#include "engine/Audio.h"
#include "engine/ParticleSystem.h"
#include "engine/Sprite.h"
#include "level/board_view/BoardNodeActions.h"
#include "level/board_view/BoardView.h"
#include "particle_nodes/ParticleSystemAnim.h"

namespace {
constexpr int kBurstParticles = 12;
constexpr float kBurstFrameInterval = 1.0f / 30;
constexpr int kBurstRandomFrames = 69;

// The glow may be null, because not every kind shows one; the sprite must exist.
void removeBoth(eng::Sprite* sprite, eng::Sprite* glow) {
  board::removeNow(sprite);
  if (glow) board::removeNow(glow);
}

// All twelve shards leave in the first frame: the rate is the unsigned value of minus their count.
constexpr float kBurstRate = static_cast<float>(static_cast<uint32_t>(-kBurstParticles));
}  // namespace

// The index is the brick kind minus one, and the position is in the parent's coordinates.
void BoardView::colorBurst(int colorIndex, eng::Vec2 at, eng::Node* parent, int zOrder) {
  ParticleSystemAnim* burst = ParticleSystemAnim::create();
  eng::EmitterConfig config;
  config.maxParticles = kBurstParticles;
  config.startSize = 30;
  config.endSize = 0;
  config.duration = 8;
  config.angle = 0;
  config.angleVar = 360;
  config.speed = 700;
  config.speedVar = 200;
  config.gravity = {0, -700};
  config.posVar = {40, 40};
  config.life = 2;
  config.startSpin = config.endSpin = -360;
  config.startSpinVar = config.endSpinVar = 720;
  config.startColor = config.endColor = {1, 1, 1, 1};
  // The rate is about 4.29 billion a second, so maxParticles is what holds the burst to twelve.
  config.emissionRate = kBurstRate;
  config.blend = eng::BlendFunc::alphaBlend();
  burst->initWithConfig(config);
  burst->setType(static_cast<explode_type>(colorIndex));
  burst->setFrameInterval(kBurstFrameInterval);
  burst->setRandomFrame(kBurstRandomFrames);
  burst->setTexture(particlesBatch_->getTexture());
  burst->setPositionType(eng::ParticlePositionType::Grouped);
  burst->setAutoRemoveOnFinish(true);
  burst->setPosition(at);
  parent->addChild(burst, zOrder, board::kParticleTag);
}

void BoardView::shardPuff(eng::Sprite* sprite, bool white) {
  eng::ParticleSystemQuad* puff = eng::ParticleSystemQuad::create("blue_block.plist");
  puff->setPositionType(eng::ParticlePositionType::Free);
  puff->setBlendFunc(eng::BlendFunc::additive());
  puff->setAutoRemoveOnFinish(true);
  // Only these settings change; the rest, variances of size and life included, are the definition's.
  eng::EmitterConfig& config = puff->config();
  const eng::Size size = sprite->getContentSize();
  config.startSize = 20;
  // The variance works both ways from the centre, so half the size spreads the shards over the
  // whole sprite: 60 units wide gives 30 to either side.
  config.posVar = {size.width / 2, size.height / 2};
  config.angle = config.angleVar = 0;
  config.gravity = {0, -400};
  // With no starting speed, the shards get their downward movement from the gravity set above.
  config.speed = config.speedVar = 0;
  config.life = 1.0f;
  config.duration = 0.25f;
  const float grey = white ? 1.0f : 0.5f;
  // Blending is additive, so the half grey adds half as much light as the white. Alpha runs to 0,
  // which fades the shards out.
  config.startColor = {grey, grey, grey, 1};
  config.endColor = {grey, grey, grey, 0};
  // The position is taken over unconverted, so the sprite must already be a child of the overlay;
  // applyHit moves it there.
  puff->setPosition(sprite->getPosition());
  overlayNode_->addChild(puff, 0, board::kParticleTag);
}

// Takes over the removal of the sprite: it goes when the animation ends, or at once if there is
// none. Callers must not remove it themselves, or the blast would be cut off.
void BoardView::bombBlast(eng::Sprite* sprite) {
  eng::Audio::instance().playEffect("expl.mp3");
  sprite->setBlendFunc(eng::BlendFunc::additive());
  eng::Animation* explosion = stage_.explosionAnimation();
  if (!explosion) {
    board::removeNow(sprite);
    return;
  }
  sprite->runAction(eng::Sequence::create({eng::Animate::create(explosion), board::removeSelf()}));
}

// Two copies of one picture play together: the flash is gone after 0.25 s, while the beam narrows
// to a twentieth of its width and stretches to eight times its height before it fades.
void BoardView::lightningFlash(eng::Vec2 at) {
  eng::Sprite* flash = eng::Sprite::create("coin_big_glow.png");
  eng::Sprite* beam = eng::Sprite::create("coin_big_glow.png");
  for (eng::Sprite* sprite : {flash, beam}) {
    sprite->setBlendFunc(eng::BlendFunc::additive());
    sprite->setPosition(at);
    sprite->setOpacity(0);
    overlayNode_->addChild(sprite, 1, board::kEffectTag);
  }
  flash->runAction(eng::Sequence::create({eng::FadeIn::create(0.1f), eng::ScaleTo::create(0.1f, 1, 2),
                                          eng::FadeOut::create(0.05f), board::removeSelf()}));
  beam->setScaleY(0.5f);
  beam->runAction(eng::Sequence::create({stage_.delayedEffect("lightning.mp3"), eng::FadeIn::create(0.1f),
                                         eng::ScaleTo::create(0.1f, 0.5f, 2),
                                         eng::ScaleTo::create(0.1f, 0.05f, 8), eng::FadeOut::create(0.25f),
                                         eng::DelayTime::create(0.25f), board::removeSelf()}));
}

// Runs when the delay set in applyHit is over. The kind is the one noted at the hit, because the
// record itself may have changed since then.
void BoardView::explodeNow(eng::Sprite* explodingSprite, eng::Sprite* glow, int kind) {
  const eng::Vec2 at = explodingSprite->getPosition();
  const BreakEvent event = Board::breakEventOf(kind);
  // Balances the +1 from applyHit, and stands before the switch so that every way out of the
  // method has done it.
  countPendingBreak(kind, -1);
  lowerSpecialCount(event.counter);
  switch (event.effect) {
    case BreakEffect::GreyShards:
    case BreakEffect::WhiteShards:
      // Shards only: no burst and no points; a crack's last hit counts for the crack goal.
      shardPuff(explodingSprite, event.effect == BreakEffect::WhiteShards);
      // A negative goal colour means that this break counts for no goal.
      if (event.goalColor >= 0) stage_.countGoalColor(event.goalColor);
      removeBoth(explodingSprite, glow);
      return;
    case BreakEffect::Bomb:
      // The sprite stays for its animation, so only the glow is removed here.
      bombBlast(explodingSprite);
      if (glow) board::removeNow(glow);
      return;
    case BreakEffect::Lightning:
      lightningFlash(at);
      removeBoth(explodingSprite, glow);
      return;
    case BreakEffect::None:
      removeBoth(explodingSprite, glow);
      return;
    case BreakEffect::ColorBurst:
      break;
  }
  // Kinds of coloured bricks start at 1 and colour indexes at 0, so kind 3 becomes index 2.
  const int colorIndex = kind - 1;
  colorBurst(colorIndex, at, overlayNode_, 4);
  eng::Sprite* plus = eng::Sprite::createWithSpriteFrameName("plus_10.png");
  // The points picture and the fireball live in the stage's layer, so the overlay's own offset is
  // added.
  const eng::Vec2 inLayer = at + overlayNode_->getPosition();
  plus->setPosition(inLayer);
  plus->setOpacity(0);
  stage_.layer()->addChild(plus, stage_.firstLessonLanding() ? 6 : 3, board::kEffectTag);
  plus->runAction(eng::Sequence::create(
      {eng::FadeIn::create(0.1f), eng::DelayTime::create(0.3f), eng::FadeOut::create(0.3f)}));
  // Runs beside the fade above: both take 0.7 s, and the picture is removed 0.2 s later.
  plus->runAction(eng::Sequence::create({eng::EaseSineOut(eng::MoveBy::create(0.7f, {0, 25})),
                                         eng::DelayTime::create(0.2f), board::removeSelf()}));
  stage_.addScore(event.points);
  stage_.countGoalColor(event.goalColor);

  // The health is tested before the hit, so a boss already at zero gets neither another hit nor a
  // fireball. The hit is reported now, before the fireball arrives.
  if (event.hurtsBoss && stage_.bossLevel() && stage_.bossHealth() > 0 && isBossColor(colorIndex)) {
    stage_.hitBoss();
    flyFireball(colorIndex, inLayer);
  }
  removeBoth(explodingSprite, glow);
}
