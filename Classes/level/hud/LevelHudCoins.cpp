// The coin counter beside the pause button: the balance, rolling up or down to it with a counting sound
// when coins are earned or spent.
#include <cstdlib>

#include "engine/Actions.h"
#include "engine/Audio.h"
#include "engine/Labels.h"
#include "engine/ParticleSystem.h"
#include "level/TextFormat.h"
#include "level/hud/LevelHud.h"
#include "level/window/LevelWindowTags.h"
#include "widgets/TouchableSprite.h"

namespace {
// Sets the step, not the exact length: 120 coins roll 2 a frame for 60 frames, while 30 coins, at
// the smallest step of 1, take 30.
constexpr int kFramesPerRoll = 50;
constexpr float kCoinsFade = 0.5f;
}  // namespace

// Needs parent_ and pauseButton_ set already, since the coin takes the pause button's position.
// Both nodes start transparent and show once fadeCoins raises their opacity.
void LevelHud::buildCoins() {
  coinButton_ = TouchableSprite::createWithFrame("coin.png", 0, -1, -1, true, true, 0, true);
  coinButton_->setLitTexture("coin.png");
  coinButton_->setIsButton(true);
  coinButton_->setTouchAnchorPoint({15, 15});
  coinButton_->setPosition(pauseButton_->getPosition());
  coinButton_->setOpacity(0);
  parent_->addChild(coinButton_, 6);

  coinsLabel_ = eng::BitmapLabel::create("", "font_24pt_coins.fnt", -1, eng::TextAlignment::Center);
  coinsLabel_->setBlendFunc({eng::BF_ONE, eng::BF_ONE_MINUS_SRC_ALPHA});
  coinsLabel_->setPosition(coinButton_->getPosition() + eng::Vec2(0, -30));
  coinsLabel_->setOpacity(0);
  parent_->addChild(coinsLabel_, 6);
  coinsLabel_->setString(std::to_string(stage_.coins()));
}

void LevelHud::showBalance() {
  coinRoll_.shown = stage_.coins();
  coinsLabel_->setString(level::textf("%d", stage_.coins()));
}

void LevelHud::fadeCoins(uint8_t opacity) {
  for (eng::Node* coins : {static_cast<eng::Node*>(coinButton_), static_cast<eng::Node*>(coinsLabel_)}) {
    // An earlier fade left running would write the opacity against the new one; this also ends a
    // shake from shakeCoins.
    coins->stopAllActions();
    coins->runAction(eng::FadeTo::create(kCoinsFade, opacity));
  }
}

void LevelHud::rollCoins(int amount) {
  coinRoll_.counting = true;
  // A roll begun before the last one ends joins it, and the step below comes from the combined
  // remainder.
  coinRoll_.pending += amount;
  // Overlapping rolls share the sound already playing; stepCoinCounter uses its id to stop it.
  if (coinRoll_.soundId == -1)
    coinRoll_.soundId = static_cast<int>(eng::Audio::instance().playEffect("counter2.mp3", true, 1, 0, 1));
  coinRoll_.step = coinRoll_.pending / kFramesPerRoll;
  // Integer division gives 0 below 50 coins, and a zero step would never finish the roll.
  if (coinRoll_.step == 0) coinRoll_.step = coinRoll_.pending > 0 ? 1 : -1;

  eng::ParticleSystemQuad* sparks = eng::ParticleSystemQuad::create("blue_block.plist");
  sparks->setPositionType(eng::ParticlePositionType::Free);
  sparks->setBlendFunc({eng::BF_ONE, eng::BF_ONE});
  sparks->setAutoRemoveOnFinish(true);
  eng::EmitterConfig& config = sparks->config();
  config.startColor = {1, 0.5f, 0, 1};
  config.endColor = {1, 0.5f, 0, 0};
  config.startSize = 10;
  config.angle = config.angleVar = 0;
  config.gravity = {0, -400};
  config.speed = config.speedVar = 0;
  config.life = 1;
  config.duration = 0.75f;
  const eng::Size coin = coinButton_->getContentSize();
  config.posVar = {coin.width / 2 - 20, 0};
  sparks->setPosition(coinButton_->getPosition() + eng::Vec2(0, coin.height / 2 - 17));
  parent_->addChild(sparks, 5, level::kCoinSparkTag);
}

void LevelHud::stepCoinCounter() {
  CoinRoll& roll = coinRoll_;
  if (!roll.counting) return;
  const int old = roll.pending;
  roll.pending = old - roll.step;
  // The last frame. With 1 coin left and a step of 2, pending becomes -1; adding that here and the
  // full step below moves shown by exactly 1.
  if (old == roll.step || std::abs(old) < std::abs(roll.step)) {
    eng::Audio::instance().stopEffect(static_cast<unsigned>(roll.soundId));
    roll.soundId = -1;
    roll.counting = false;
    roll.shown += roll.pending;
    roll.pending = 0;
  }
  roll.shown += roll.step;
  // A negative count is not drawn; the label keeps its previous text.
  if (roll.shown >= 0) coinsLabel_->setString(level::textf("%d", roll.shown));
}

void LevelHud::resetCoinCounter() {
  // Clears counting too, so stepCoinCounter does nothing until the next rollCoins.
  coinRoll_ = {};
  coinRoll_.shown = stage_.coins();
}
