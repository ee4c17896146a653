// The pictures of an explosion as it spreads: each record it reached gives up its sprite or its ice, gets a
// glow, and breaks after a delay that grows with the distance from where it began.
#include <algorithm>

#include "engine/Sprite.h"
#include "level/board_view/BoardNodeActions.h"
#include "level/board_view/BoardView.h"

namespace {
constexpr float kExplodeDelay = 0.3f;
constexpr float kDelayPerDepth = 0.05f;
constexpr float kGlowFade = 0.3f;
eng::RefString* glassTapName() {
  return eng::RefString::create(board::randomNumberedEffect("glass_tap%d.mp3", 3));
}
}  // namespace

void BoardView::startExplode(int row, int column, int kind, int depth, int& maxDepth) {
  Board board = boardValue();
  const BoardSpread spread = board.spread({column, row}, kind, depth);
  adoptBoard(board);
  applySpread(spread);
  maxDepth = std::max(maxDepth, spread.maxDepth);
}

void BoardView::applySpread(const BoardSpread& spread) {
  for (const BoardHit& hit : spread.hits) applyHit(hit);
}

void BoardView::applyHit(const BoardHit& hit) {
  brickStruct& brick = *recordAt(hit.cell);
  const float delay = kExplodeDelay + kDelayPerDepth * static_cast<float>(hit.depth);
  eng::Sprite* exploding = nullptr;
  switch (hit.outcome) {
    case BoardHit::Outcome::Thawed:
      // Only the ice breaks; the brick keeps its picture.
      exploding = brick.iceSprite;
      board::reparent(exploding, boardNode_, brick.sprite->getPosition());
      brick.iceSprite = nullptr;
      break;
    case BoardHit::Outcome::Hit: {
      exploding = brick.sprite;
      eng::Sprite* next =
          eng::Sprite::createWithSpriteFrameName(brickFrameName(brick.kind, 2 - hit.crackLeft));
      next->setPosition(exploding->getPosition());
      next->setOpacity(0);
      boardNode_->addChild(next);
      next->runAction(
          eng::Sequence::create({eng::DelayTime::create(delay - 0.1f), eng::FadeTo::create(0, 255)}));
      board::continueHold(exploding, next);
      brick.sprite = next;
      break;
    }
    case BoardHit::Outcome::Broke:
      exploding = brick.sprite;
      brick.sprite = nullptr;
      break;
  }
  const int carried = hit.carried;
  countPendingBreak(carried, +1);

  brick.explodingSprite = exploding;
  const eng::Vec2 at = exploding->getPosition() + boardNode_->getPosition() - overlayNode_->getPosition();
  board::reparent(exploding, overlayNode_, at, 0, board::kEffectTag);

  eng::Sprite* glow = nullptr;
  if (traitsOf(carried).showsGlow) {
    glow = eng::Sprite::createWithSpriteFrameName(glowFrameName(carried, 1 - hit.crackLeft));
    glow->setPosition(at);
    glow->setOpacity(0);
    overlayNode_->addChild(glow, 0, board::kEffectTag);
    glow->runAction(eng::FadeIn::create(kGlowFade));
    board::continueHold(exploding, glow);
  }
  brick.glowSprite = glow;

  const bool first = hit.depth == 0;
  // A group lifted again from a pinned column takes the column's glows with it; this one must outlive that.
  eng::Action* explosion =
      board::after(delay, [this, exploding, keptGlow = eng::RefPtr<eng::Sprite>(glow), carried, first] {
        if (first) stage_.playEffectAfterDelay(glassTapName());
        explodeNow(exploding, keptGlow.get(), carried);
      });
  explosion->setTag(board::kExplosionActionTag);
  exploding->runAction(explosion);
}
