// The boss's ice throw: every few counted moves the boss freezes a brick of one of its colours.
#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/ParticleSystem.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "level/board_view/BoardNodeActions.h"
#include "level/board_view/BoardView.h"
#include "level/board_view/CurvedFlight.h"
#include "shell/General.h"

namespace {
constexpr float kWindUp = 0.4f;  // the ball leaves the boss's hand after this
constexpr float kBallSpeed = 2000;
constexpr float kBallLife = 0.5f;
constexpr int kBallParticles = 100;
constexpr float kBallRate = 200;
constexpr float kBallSpin = -720;
constexpr float kBallSpinVariance = 1440;
constexpr float kBallGravity = 400;
constexpr float kHandOffset = 50;  // the ball starts beside the boss, on its throwing side
constexpr float kHandBelowTop = 70;
constexpr float kSwing = 100;
constexpr uint32_t kSwingVariance = 50;
constexpr float kLoop = 50;  // a throw that first goes up rises this much and more
constexpr uint32_t kLoopVariance = 50;
constexpr uint32_t kShiftMargin = 100;

// Repeated, a shuffle that draws as it goes: only the columns and rows looked at cost a draw.
float randomSide() {
  return eng::effectsRandom() % 2 == 1 ? 1.0f : -1.0f;
}

float randomBelow(uint32_t range) {
  return static_cast<float>(eng::effectsRandom() % range);
}

// Launches the ball toward `target` (level coordinates) and answers how long it flies after the wind-up.
float launchIceBall(BoardStage& stage, float side, eng::Vec2 target) {
  eng::ParticleSystemQuad* ball = eng::ParticleSystemQuad::create("red_block.plist");
  ball->setPositionType(eng::ParticlePositionType::Free);
  ball->setBlendFunc(eng::BlendFunc::additive());
  ball->setTotalParticles(kBallParticles);
  eng::EmitterConfig& config = ball->config();
  config.maxParticles = kBallParticles;
  config.emissionRate = kBallRate;
  config.startSpin = config.endSpin = kBallSpin;
  config.startSpinVar = config.endSpinVar = kBallSpinVariance;
  config.startColor = config.endColor = {1, 1, 1, 1};
  config.startColorVar = config.endColorVar = {1, 1, 1, 1};
  config.gravity = {0, kBallGravity};
  ball->setAutoRemoveOnFinish(true);
  const eng::Vec2 start(General::centerPoint.x + kHandOffset * side,
                        General::windowSize.height - kHandBelowTop);
  ball->setPosition(start);
  stage.layer()->addChild(ball, 4, board::kParticleTag);

  const float dy = std::abs(target.y - start.y);
  const float y1 =
      eng::effectsRandom() % 2 == 1 ? start.y - dy / 3 : start.y + kLoop + randomBelow(kLoopVariance);
  const float y2 = start.y - 2 * dy / 3;
  // The two control points lie on opposite sides of the start.
  const float swing = randomSide();
  float x1 = start.x + swing * (kSwing + randomBelow(kSwingVariance));
  float x2 = start.x - swing * (kSwing + randomBelow(kSwingVariance));
  board::keepInsideWindow(x1, x2, eng::Director::instance().getWinSize().width, kShiftMargin);
  const eng::Vec2 p1(x1, y1), p2(x2, y2);
  const float flight = board::flightLength(start, p1, p2, target) / kBallSpeed;

  config.life = kBallLife;
  config.duration = flight + kWindUp;
  ball->setVisible(false);
  ball->runAction(eng::Sequence::create({eng::DelayTime::create(kWindUp), eng::Show::create(),
                                         stage.delayedEffect("monster_throw.mp3"),
                                         eng::BezierTo::create(flight, {p1, p2, target})}));
  return flight;
}

// The brick counts as frozen at once; its ice shows when the ball arrives.
void coverWithIce(BoardStage& stage, brickStruct& brick, float arrival) {
  brick.frozen = true;
  if (!brick.iceSprite) {
    eng::Sprite* ice = eng::Sprite::createWithSpriteFrameName("brick_freeze_000.png");
    const eng::Size size = ice->getContentSize();
    ice->setPosition(size.width / 2, size.height / 2);
    brick.sprite->addChild(ice);
    brick.iceSprite = ice;
  }
  brick.iceSprite->setOpacity(0);
  brick.iceSprite->runAction(eng::Sequence::create(
      {eng::DelayTime::create(arrival), eng::FadeTo::create(0, 255), stage.delayedEffect("freeze1.mp3"),
       eng::Animate::create(stage.freezeAnimation())}));
}
}  // namespace

bool BoardView::isBossColor(int colorIndex) const {
  const std::vector<int> colors = stage_.bossColors();
  return std::find(colors.begin(), colors.end(), colorIndex) != colors.end();
}

brickStruct* BoardView::chooseFreezeTarget() {
  const std::vector<int> colors = stage_.bossColors();
  const std::optional<Cell> target = boardValue().freezeTarget(colors, [] { return eng::boardRandom(); });
  return target ? recordAt(*target) : nullptr;
}

void BoardView::startFreezMove() {
  if (!stage_.freezeDue()) return;
  brickStruct* target = chooseFreezeTarget();
  if (!target) return;
  // The freeze lesson holds the board until its message has gone.
  if (stage_.freezeLessonRuns()) stage_.holdForFreezeLesson();

  const float side = randomSide();
  stage_.throwIce(side);
  const eng::Vec2 at = target->sprite->getPosition();
  const float flight = launchIceBall(stage_, side, {at.x, at.y + boardNode_->getPosition().y});
  coverWithIce(stage_, *target, kWindUp + flight);
  if (stage_.freezeLessonRuns()) stage_.runFreezeLesson(kWindUp + flight, target);
  validateBoard(false);
}
