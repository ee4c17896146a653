// The coin balance in the level scene: the label beside the pause button, rolling up or down with a
// counting sound when coins are earned or spent.
#include <cstdlib>

#include "engine/Actions.h"
#include "engine/Audio.h"
#include "engine/Labels.h"
#include "engine/ParticleSystem.h"
#include "level/LevelEditor.h"
#include "level/LevelWindowTags.h"
#include "level/TextFormat.h"
#include "shell/GameData.h"
#include "widgets/TouchableSprite.h"

namespace {
constexpr int kFramesPerRoll = 50;
constexpr float kCoinsFade = 0.5f;
}  // namespace

void LevelEditor::printCoins() {
  coinsLabel->setString(level::textf("%d", GameData::getCoins()));
}

void LevelEditor::fadeCoins(uint8_t opacity) {
  for (eng::Node* coins : {static_cast<eng::Node*>(coinButton), static_cast<eng::Node*>(coinsLabel)}) {
    coins->stopAllActions();
    coins->runAction(eng::FadeTo::create(kCoinsFade, opacity));
  }
}

void LevelEditor::resumeAfterDelay() {
  backgroundCarrier()->runAction(eng::Sequence::create(
      {eng::DelayTime::create(level::kResumeDelay), eng::CallFunc::create([this] { resumeGame(); })}));
}

void LevelEditor::addCoins(int amount, bool animate, bool silent) {
  if (amount == 0) return;
  if (!silent) eng::Audio::instance().playEffect("coin_pickup1.mp3");
  if (!animate) {
    flow_.storeCoins(amount);
    coinsShown = GameData::getCoins();
    printCoins();
    return;
  }
  coinCounting = true;
  flow_.storeCoins(amount);
  coinsPending += amount;
  if (counterSoundId == -1)
    counterSoundId = static_cast<int>(eng::Audio::instance().playEffect("counter2.mp3", true, 1, 0, 1));
  coinStep = coinsPending / kFramesPerRoll;
  if (coinStep == 0) coinStep = coinsPending > 0 ? 1 : -1;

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
  const eng::Size coin = coinButton->getContentSize();
  config.posVar = {coin.width / 2 - 20, 0};
  sparks->setPosition(coinButton->getPosition() + eng::Vec2(0, coin.height / 2 - 17));
  addChild(sparks, 5, level::kCoinSparkTag);
}

void LevelEditor::stepCoinCounter() {
  if (!coinCounting) return;
  const int old = coinsPending;
  coinsPending = old - coinStep;
  if (old == coinStep || std::abs(old) < std::abs(coinStep)) {
    eng::Audio::instance().stopEffect(static_cast<unsigned>(counterSoundId));
    counterSoundId = -1;
    coinCounting = false;
    coinsShown += coinsPending;
    coinsPending = 0;
  }
  coinsShown += coinStep;
  if (coinsShown >= 0) coinsLabel->setString(level::textf("%d", coinsShown));
}
