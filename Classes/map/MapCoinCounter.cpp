// The map's coin counter in the top right corner.
#include <cstdio>

#include "engine/Labels.h"
#include "map/Map.h"
#include "shell/GameData.h"
#include "shell/General.h"
#include "widgets/TouchableSprite.h"

namespace {

constexpr int kCoinZ = 5;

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
  // The number hangs 30 below the coin, which sits 46 in from the right edge and 39 down from the
  // top.
  coinLabel_->setPosition(at.x, at.y - 30);
  addChild(coinLabel_, kCoinZ);
  printCoins();
}

void Map::printCoins() {
  // Without a label, before buildCoinCounter has run, there is nothing to write to.
  if (!coinLabel_) return;
  // Sixteen characters hold any 32-bit int: the longest, -2147483648, takes 11 and the closing
  // zero.
  char text[16];
  std::snprintf(text, sizeof text, "%d", GameData::getCoins());
  coinLabel_->setString(text);
}
