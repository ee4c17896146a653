// The lifted group at the end of a level: it breaks where it hangs.
#include <algorithm>

#include "board/BoardNodeActions.h"
#include "engine/Sprite.h"
#include "level/LevelEditor.h"

namespace {
constexpr float kLaserFade = 0.35f;
constexpr float kAfterBlast = 0.1f;
}  // namespace

// The front brick's kind picks the ending for the whole group, and the laser fades in each case.
void LevelEditor::destroyTapNode() {
  if (tapBricks.empty() || !tapNode) return;
  laser->runAction(eng::FadeOut::create(kLaserFade));
  const brickStruct& first = *tapBricks.front();
  // Bursts and flashes are placed relative to overlayNode, hence the subtraction.
  const eng::Vec2 inOverlay = tapNode->getPosition() - overlayNode->getPosition();
  if (first.kind == BrickKind::kBomb) {
    bombsCount = std::max(0, bombsCount - 1);
    bombBlast(first.sprite);
    while (eng::Node* glow = tapNode->getChildByTag(board::kLiftGlowTag)) glow->removeFromParent(true);
    const float blast = explosionAnimation ? explosionAnimation->getDuration() : 0;
    tapNode->runAction(
        eng::Sequence::create({eng::DelayTime::create(blast + kAfterBlast), board::removeSelf()}));
  } else if (first.kind == BrickKind::kLightning) {
    lightsCount = std::max(0, lightsCount - 1);
    lightningFlash(inOverlay);
    tapNode->removeFromParent(true);
  } else {
    // The bursts read the sprites' positions, so they come before the node is removed.
    for (const auto& brick : tapBricks)
      colorBurst(brick->kind - 1, inOverlay + brick->sprite->getPosition(), overlayNode, 4);
    tapNode->removeFromParent(true);
  }
  // `first` refers to a record in this list, so it is emptied last. After a bomb the node itself
  // lives on until its delayed removal.
  tapBricks.clear();
  tapNode = nullptr;
}
