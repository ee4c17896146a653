// The lifted group at the end of a level: it breaks where it hangs.
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "level/board_view/BoardNodeActions.h"
#include "level/board_view/BoardView.h"

namespace {
constexpr float kLaserFade = 0.35f;
constexpr float kAfterBlast = 0.1f;
}  // namespace

// The first brick alone picks the effect for the whole group, and its special counter is lowered
// once, however many bricks hang here. With no lifted group the call does nothing.
void BoardView::destroyTapNode() {
  if (tapBricks_.empty() || !tapNode_) return;
  laser_->runAction(eng::FadeOut::create(kLaserFade));
  const brickStruct& first = *tapBricks_.front();
  const eng::Vec2 inOverlay = tapNode_->getPosition() - overlayNode_->getPosition();
  const BreakEvent event = Board::breakEventOf(first.kind);
  lowerSpecialCount(event.counter);
  if (event.effect == BreakEffect::Bomb) {
    // The blast plays on a sprite that is a child of tapNode_, so the node must stay until the
    // animation has run.
    bombBlast(first.sprite);
    while (eng::Node* glow = tapNode_->getChildByTag(board::kLiftGlowTag)) glow->removeFromParent(true);
    eng::Animation* explosion = stage_.explosionAnimation();
    const float blast = explosion ? explosion->getDuration() : 0;
    // With a 0.5 s animation the node goes after 0.6 s; without one it goes after 0.1 s.
    tapNode_->runAction(
        eng::Sequence::create({eng::DelayTime::create(blast + kAfterBlast), board::removeSelf()}));
  } else if (event.effect == BreakEffect::Lightning) {
    lightningFlash(inOverlay);
    tapNode_->removeFromParent(true);
  } else {
    for (const auto& brick : tapBricks_)
      colorBurst(brick->kind - 1, inOverlay + brick->sprite->getPosition(), overlayNode_, 4);
    tapNode_->removeFromParent(true);
  }
  // Emptied together with tapNode_, so a second call stops at the guard above.
  tapBricks_.clear();
  tapNode_ = nullptr;
}
