// The map's coin counter and its internet indicator.
#include <cstdio>

#include "engine/Actions.h"
#include "engine/Labels.h"
#include "engine/Sprite.h"
#include "map/Map.h"
#include "shell/GameData.h"
#include "shell/General.h"
#include "shell/MFacebook.h"
#include "widgets/TouchableSprite.h"

namespace {

constexpr int kIndicatorZ = 0;
constexpr int kCoinZ = 5;
constexpr eng::Vec2 kIndicatorAt{40, 50};
constexpr float kIndicatorFade = 0.25f;
constexpr float kSpinDegreesPerSecond = 180;
constexpr float kAnswerWait = 2;
constexpr float kOnlineShown = 3;
constexpr const char* kIndicatorFrames[] = {"wifi_load.png", "wifi_znak.png", "wifi_on.png", "wifi_off.png"};

// Holds the result back for 2 s, then fades over 0.25 s, so a quick answer still leaves the
// spinner on view for a moment.
eng::FiniteTimeAction* waitThenFade(uint8_t opacity) {
  return eng::Sequence::create(
      {eng::DelayTime::create(kAnswerWait), eng::FadeTo::create(kIndicatorFade, opacity)});
}

}  // namespace

void Map::buildCoinCounter() {
  eng::Vec2 at{General::windowSize.width - 46, General::windowSize.height - 39};
  coinButton_ = TouchableSprite::createWithFrame("coin.png", 0, 0, 0, true, true, 10, true);
  coinButton_->setIsButton(true);
  coinButton_->setLitTexture("coin.png");
  coinButton_->setAdditionalTouchArea(-1, -1);
  coinButton_->setTouchAnchorPoint({15, 15});
  coinButton_->setPriority(0);
  coinButton_->setPosition(at);
  addChild(coinButton_, kCoinZ);

  coinLabel_ = eng::BitmapLabel::create("", "font_24pt_coins.fnt", -1, eng::TextAlignment::Center);
  coinLabel_->setBlendFunc({eng::BF_ONE, eng::BF_ONE_MINUS_SRC_ALPHA});
  coinLabel_->setPosition(at.x, at.y - 30);
  addChild(coinLabel_, kCoinZ);
  // The label was created empty, so the first number is put in here.
  printCoins();
}

void Map::printCoins() {
  if (!coinLabel_) return;
  char text[16];
  std::snprintf(text, sizeof text, "%d", GameData::getCoins());
  coinLabel_->setString(text);
}

void Map::buildInternetIndicator() {
  for (int i = 0; i < kInternetSpriteCount; ++i) {
    // Picture i goes to internet_[i], so kIndicatorFrames must keep the order of the kWifi indexes
    // used below.
    internet_[i] = eng::Sprite::createWithSpriteFrameName(kIndicatorFrames[i]);
    internet_[i]->setPosition(kIndicatorAt);
    internet_[i]->setOpacity(0);
    addChild(internet_[i], kIndicatorZ);
  }
  internetState_ = 0;
}

void Map::resetInternetIndicator() {
  for (eng::Sprite* s : internet_) {
    // Stopped before hiding, because a pending waitThenFade could otherwise bring the sprite back.
    // internetState_ stays as it is.
    s->stopAllActions();
    s->setOpacity(0);
  }
}

void Map::checkInternetConnection() {
  for (eng::Sprite* mark : {internet_[kWifiOn], internet_[kWifiOff]}) {
    mark->stopAllActions();
    mark->setOpacity(0);
  }
  // State 0 means no connection is confirmed, so the check is shown; once online, later checks run
  // without the spinner.
  if (internetState_ == 0) {
    eng::Sprite* spinner = internet_[kWifiLoad];
    // Without this, repeated checks would stack endless rotations on the spinner.
    spinner->stopAllActions();
    spinner->runAction(eng::FadeTo::create(kIndicatorFade, 255));
    spinner->runAction(eng::RepeatForever::create(eng::RotateBy::create(1, kSpinDegreesPerSecond)));
    internet_[kWifiSign]->stopAllActions();
    internet_[kWifiSign]->runAction(eng::FadeTo::create(kIndicatorFade, 255));
  }
  // Asked last, so that an answer arriving at once is not wiped by the resets above.
  MFacebook::checkInternetConnection();
}

void Map::intertetConnected(bool connected) {
  Map* map = sharedInstance();
  if (!map || !map->internet_[kWifiLoad]) return;
  // Must come before internetState_ changes below: the old state tells whether the spinner was
  // started.
  if (map->internetState_ == 0) map->internet_[kWifiLoad]->runAction(waitThenFade(0));
  if (connected) {
    // A second "connected" shows nothing new.
    if (map->internetState_ == 1) return;
    map->internetState_ = 1;
    // Counted from the answer, the online mark is full at 2.25 s, holds for 3 s and is gone at 5.5
    // s.
    map->internet_[kWifiOn]->runAction(eng::Sequence::create(
        {eng::DelayTime::create(kAnswerWait), eng::FadeTo::create(kIndicatorFade, 255),
         eng::DelayTime::create(kOnlineShown), eng::FadeTo::create(kIndicatorFade, 0)}));
    map->internet_[kWifiSign]->runAction(waitThenFade(0));
  } else {
    // State 0 makes the next check show the spinner again; until a check or a reset hides it, the
    // offline mark stays up.
    map->internetState_ = 0;
    map->internet_[kWifiOff]->runAction(waitThenFade(255));
  }
}
