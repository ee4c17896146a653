// The lifted group at the end of a level: it breaks where it hangs.
#include "engine/Sprite.h"
#include "level/LevelEditor.h"
#include "level/board_view/BoardNodeActions.h"

namespace {
constexpr float kLaserFade = 0.35f;
constexpr float kAfterBlast = 0.1f;
}  // namespace

void LevelEditor::destroyTapNode() {
  if (tapBricks.empty() || !tapNode) return;
  laser->runAction(eng::FadeOut::create(kLaserFade));
  const brickStruct& first = *tapBricks.front();
  const eng::Vec2 inOverlay = tapNode->getPosition() - overlayNode->getPosition();
  const BreakEvent event = Board::breakEventOf(first.kind);
  lowerSpecialCount(event.counter);
  if (event.effect == BreakEffect::Bomb) {
    bombBlast(first.sprite);
    while (eng::Node* glow = tapNode->getChildByTag(board::kLiftGlowTag)) glow->removeFromParent(true);
    const float blast = explosionAnimation ? explosionAnimation->getDuration() : 0;
    tapNode->runAction(
        eng::Sequence::create({eng::DelayTime::create(blast + kAfterBlast), board::removeSelf()}));
  } else if (event.effect == BreakEffect::Lightning) {
    lightningFlash(inOverlay);
    tapNode->removeFromParent(true);
  } else {
    for (const auto& brick : tapBricks)
      colorBurst(brick->kind - 1, inOverlay + brick->sprite->getPosition(), overlayNode, 4);
    tapNode->removeFromParent(true);
  }
  tapBricks.clear();
  tapNode = nullptr;
}
