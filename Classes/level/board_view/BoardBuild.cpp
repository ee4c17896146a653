// Building the board's nodes once into the stage's layer: the batches, the overlay, the platform, the
// row timer's bar and the laser, and where the board stands.
#include "engine/Sprite.h"
#include "level/board_view/BoardView.h"
#include "shell/General.h"

namespace {
// Creates the nodes that outlast single levels and works out where the board stands. setGeometry
// has to run before buildFrame, which places the platform, the bar and the laser by its numbers,
// and createBatches before any brick gets a sprite. The members are plain pointers to nodes added
// to the layer or the parts batch.
constexpr int kBatchCapacity = 29;

eng::Sprite* frameSprite(const char* name) {
  return eng::Sprite::createWithSpriteFrameName(name);
}
}  // namespace

BoardView::BoardView(BoardStage& stage) : stage_(stage) {}

void BoardView::createBatches() {
  eng::Node* layer = stage_.layer();
  particlesBatch_ = eng::SpriteBatch::create("particles.png", kBatchCapacity);
  layer->addChild(particlesBatch_, 0);
  boardNode_ = eng::SpriteBatch::create("bricks.png", kBatchCapacity);
  layer->addChild(boardNode_, 2);
  overlayNode_ = eng::Node::create();
  layer->addChild(overlayNode_, 2);
  tapNode_ = nullptr;
}

void BoardView::setGeometry(eng::Size window) {
  boardTopY_ = window.height - 25 - 151 + 11;
  // Centres the eight columns of 80: a window 768 wide leaves 64 on either side.
  boardLeftX_ = (window.width - kBoardWidth) / 2;
  columnCapacity_ = 14;
  // Row 0 is at the top and rows are 50 apart, so the last of 14 lies 13 * 50 = 650 lower.
  bottomRowY_ = boardTopY_ - 700 + 50;
}

void BoardView::buildFrame(eng::Node* partsBatch) {
  eng::Node* layer = stage_.layer();
  const float cx = General::windowSize.width / 2;
  eng::Sprite* platform = frameSprite("platform.png");
  platform->setPosition(cx, bottomRowY_ - platform->getContentSize().height / 2 - 7);
  layer->addChild(platform, 0);
  platformGlow_ = frameSprite("platform_glow.png");
  platformGlow_->setPosition(platform->getPosition());
  platformGlow_->setOpacity(0);
  layer->addChild(platformGlow_, 0);

  rowTimerBar_ = frameSprite("colba_fill.png");
  rowTimerBar_->setColor({255, 0, 0});
  // Anchored at its left end, the bar grows to the right as its x scale rises from 0, while that
  // end stays in place.
  rowTimerBar_->setAnchorPoint({0, 0.5f});
  rowTimerBar_->setScaleX(0);
  rowTimerBar_->setPosition(boardLeftX_ + 35, boardTopY_ + 48);
  partsBatch->addChild(rowTimerBar_, 2);

  laser_ = frameSprite("laser.png");
  laser_->setBlendFunc(eng::BlendFunc::additive());
  laser_->ignoreAnchorPointForPosition(true);
  laser_->setPosition(cx, bottomRowY_ - 50);
  laser_->setOpacity(0);
  layer->addChild(laser_, 0);
}
