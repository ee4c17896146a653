// Spreading an explosion through its group, through blasts, into ice and cracks.
#include <algorithm>

#include "board/LiftBoardActions.h"
#include "engine/Sprite.h"
#include "level/LevelEditor.h"

namespace {
constexpr float kExplodeDelay = 0.3f;
constexpr float kDelayPerDepth = 0.05f;
constexpr float kGlowFade = 0.3f;
constexpr int kSideNeighbours = 4;
constexpr int kAllNeighbours = 8;

bool isBlast(int kind) {
  return kind == BrickKind::kLightning || kind == BrickKind::kBomb;
}

eng::RefString* glassTapName() {
  return eng::RefString::create(board::randomNumberedEffect("glass_tap%d.mp3", 3));
}
}  // namespace

// Spreads depth first. The record changes at once, while the visible break waits 0.05 s more per
// depth: depth 3 breaks at 0.45 s. maxDepth gathers the deepest step, so that the caller can time
// what follows the wave.
void LevelEditor::startExplode(int row, int column, int kind, int depth, int& maxDepth, int wave) {
  brickStruct* found = brickAt(row, column);
  // Neighbour steps arrive without a bounds check; a null record ends the spread there.
  if (!found) return;
  brickStruct& brick = *found;
  // A blast takes whatever kind it meets, and a cracked brick gives way to a hit of any kind.
  // Otherwise the brick must match the group, so a colour group leaves a bomb beside it alone.
  const int effective = isBlast(kind) || brick.kind == BrickKind::kCracked ? brick.kind : kind;
  if (brick.kind != effective || brick.kind == BrickKind::kEmpty || brick.exploding) return;

  // Set before the spread below, since this flag turns back calls that return to the same brick
  // and so ends the recursion.
  brick.exploding = true;
  brick.visited = false;
  brick.shifted = false;
  maxDepth = std::max(maxDepth, depth);
  // The explosion spreads with the kind the brick had when it was hit; its record may be a hole by then.
  const int hitKind = brick.kind;
  const float delay = kExplodeDelay + kDelayPerDepth * static_cast<float>(depth);

  eng::Sprite* exploding = nullptr;
  int carried = hitKind;
  if (brick.frozen) {
    // Only the ice breaks; the brick keeps its kind and its picture.
    exploding = brick.iceSprite;
    // Held across the change of parent, because the old parent's reference may be the last one.
    exploding->retain();
    exploding->removeFromParent(false);
    exploding->setPosition(brick.sprite->getPosition());
    boardNode->addChild(exploding);
    exploding->release();
    carried = BrickKind::kIce;
    brick.iceSprite = nullptr;
    brick.frozen = false;
  } else {
    exploding = brick.sprite;
    brick.sprite = nullptr;
    // The count drops before the test: 2 becomes 1 and picture 1 follows, while 0 becomes -1 and
    // the brick turns into a hole.
    if (hitKind == BrickKind::kCracked && --brick.crack >= 0) {
      eng::Sprite* next = eng::Sprite::createWithSpriteFrameName(brickFrameName(hitKind, 2 - brick.crack));
      next->setPosition(exploding->getPosition());
      next->setOpacity(0);
      boardNode->addChild(next);
      // The next picture appears 0.1 s before the old one breaks, so no gap shows between them.
      next->runAction(
          eng::Sequence::create({eng::DelayTime::create(delay - 0.1f), eng::FadeTo::create(0, 255)}));
      board::continueHold(exploding, next);
      brick.sprite = next;
    } else {
      if (hitKind == BrickKind::kCracked) carried = BrickKind::kSpentCracked;
      brick.kind = BrickKind::kEmpty;
    }
  }

  brick.explodingSprite = exploding;
  const eng::Vec2 at = exploding->getPosition() + boardNode->getPosition() - overlayNode->getPosition();
  exploding->retain();
  exploding->removeFromParent(false);
  overlayNode->addChild(exploding, 0, board::kEffectTag);
  exploding->setPosition(at);
  exploding->release();

  eng::Sprite* glow = nullptr;
  if (carried != BrickKind::kMetal) {
    const int glowKind = carried == BrickKind::kSpentCracked ? BrickKind::kCracked : carried;
    // The count is already lowered here, so cracked bricks at 2, 1 and 0 hits left use glow 0, 1
    // and 2.
    glow = eng::Sprite::createWithSpriteFrameName(glowFrameName(glowKind, 1 - brick.crack));
    glow->setPosition(at);
    glow->setOpacity(0);
    overlayNode->addChild(glow, 0, board::kEffectTag);
    glow->runAction(eng::FadeIn::create(kGlowFade));
    board::continueHold(exploding, glow);
  }
  brick.glowSprite = glow;

  // Only the brick that starts a group plays the glass sound, so it is heard once per group.
  const bool first = depth == 0;
  // A group lifted again from a pinned column takes the column's glows with it; this one must outlive that.
  eng::Action* explosion =
      board::after(delay, [this, exploding, keptGlow = eng::RefPtr<eng::Sprite>(glow), carried, first] {
        if (first) playEffectAfterDelay(glassTapName());
        explodeNow(exploding, keptGlow.get(), carried);
      });
  explosion->setTag(board::kExplosionActionTag);
  // Running on the sprite itself keeps the captured raw pointer valid when the action fires.
  exploding->runAction(explosion);

  const int next = depth + 1;
  if (hitKind == BrickKind::kBomb) {
    for (int d = 0; d < kAllNeighbours; ++d) {
      const auto& step = direction[static_cast<size_t>(d)];
      startExplode(row + step[0], column + step[1], BrickKind::kBomb, next, maxDepth, wave);
    }
  }
  // Each brick struck with the lightning kind sweeps the column in its turn. The upward loop
  // begins at the brick's own row, where the exploding flag turns the call back.
  if (kind == BrickKind::kLightning || (kind == BrickKind::kBomb && hitKind == BrickKind::kLightning)) {
    // The sweep goes up the column from the brick, then down from below it.
    for (int r = row; r >= 0; --r)
      startExplode(r, column, BrickKind::kLightning, depth + 1 + (row - r), maxDepth, wave);
    for (int r = row + 1; r < static_cast<int>(columns[static_cast<size_t>(column)].size()); ++r)
      startExplode(r, column, BrickKind::kLightning, depth + (r - row), maxDepth, wave);
  } else if (!isBlast(kind) && hitKind != BrickKind::kCracked) {
    // Broken ice passes the explosion on just as a broken brick does. Cracked bricks, and colour
    // bricks struck by a blast, do not spread it to their sides.
    for (int d = 0; d < kSideNeighbours; ++d) {
      const auto& step = direction[static_cast<size_t>(d)];
      startExplode(row + step[0], column + step[1], hitKind, next, maxDepth, wave);
    }
  }
}
