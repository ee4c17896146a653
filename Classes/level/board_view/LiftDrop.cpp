// Dropping: the lifted group flies under the target column and up to its foot, with a trail.
#include <cmath>
#include <vector>

#include "engine/Audio.h"
#include "engine/ParticleSystem.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "level/board_view/BoardNodeActions.h"
#include "level/board_view/BoardView.h"
#include "level/board_view/StackedMove.h"

namespace {
constexpr float kSecondsPerUnitToBottom = 0.00025f;
// Ids run from 0 to 200 and then start again at 0, which keeps them within a uint8_t.
constexpr uint8_t kLastTapId = 200;
constexpr float kTrailSpin = -720;
constexpr float kTrailSpinVariance = 1440;
constexpr float kTrailLife = 0.7f;
constexpr float kTrailLifeVariance = 0.3f;

// Positions come out of float moves, so a group within half a unit of the line counts as being on
// it.
bool onLine(float y, float line) {
  return std::abs(y - line) < 0.5f;
}
}  // namespace

// Builds the trail without placing it: the caller sets its position, adds it to the overlay and
// moves it in step with the group.
eng::ParticleSystemQuad* BoardView::makeTrail(int kind) {
  eng::ParticleSystemQuad* trail = eng::ParticleSystemQuad::create("blue_block.plist");
  // Free particles stay where they were emitted while the emitter moves on, which is what draws a
  // trail.
  trail->setPositionType(eng::ParticlePositionType::Free);
  trail->setBlendFunc(eng::BlendFunc::additive());
  trail->setAutoRemoveOnFinish(true);
  eng::EmitterConfig& config = trail->config();
  config.startSpin = config.endSpin = kTrailSpin;
  config.startSpinVar = config.endSpinVar = kTrailSpinVariance;
  // A duration of -1 emits until stopSystem is called, at the foot of the column or when the group
  // is caught. Auto-remove then takes the node away once its last particles have died.
  config.duration = -1;
  config.life = kTrailLife;
  config.lifeVar = kTrailLifeVariance;
  // Lightning and bomb groups have no colour of their own: they trail white.
  const BrickTint& tint = traitsOf(kind).trail;
  config.startColor = config.endColor = eng::Color4F{tint.r, tint.g, tint.b, tint.a};
  config.startColorVar = config.endColorVar = {0, 0, 0, 0};
  return trail;
}

// Needs a lifted group, since tapNode_ and the first of tapBricks_ are used unchecked. Returns
// true when the touch is right of the board or the transit is refused, with the group still
// lifted, and false after a drop; touchBegan hands this value on as its own.
bool BoardView::endTouchAnimation(eng::Touch* touch, bool withSound) {
  const int t = getTapIndex(touch);
  if (t >= kColumns) return true;
  // The lesson's refusal leaves the group where it is, and the touch unclaimed.
  if (stage_.lessonRefusesDrop(t)) return false;
  // After a sideways move the node may still be sliding, so its real position gives the source
  // column; otherwise the target of the last move does. The centre of column 2 gives 2.5 - 0.5 =
  // 2.
  const int f = getBlockIndex(tapMoved_ ? tapNode_->getPosition().x : tapTarget_.x);
  const int n = static_cast<int>(tapBricks_.size());
  if (!checkTransitBetweenCols(f, t, n)) return true;
  if (withSound) eng::Audio::instance().playEffect("tap2.mp3", false, 1.0f, 0, 0.1f);
  tapMoved_ = false;
  const int h = static_cast<int>(columns_[static_cast<size_t>(t)].size());

  const eng::Vec2 overlay = overlayNode_->getPosition();
  const eng::Vec2 under =
      eng::Vec2(boardLeftX_ + kColumnWidth * static_cast<float>(t) + kColumnWidth / 2, bottomRowY_) - overlay;
  // The node sits at its lowest brick, which lands in row n + h - 1 counted from the top. Two
  // bricks joining a column of three put it in row 4, four row heights below the top row.
  const eng::Vec2 foot = eng::Vec2(under.x + overlay.x,
                                   boardTopY_ + boardNode_->getPosition().y - kRowHeight * float(n + h - 1)) -
                         overlay;
  const float d2 = static_cast<float>(std::abs(f - t)) * board::kSecondsPerColumn;

  const eng::Vec2 start = tapNode_->getPosition() - overlay;
  // The position is converted before the change of parent, so the group does not jump on the
  // screen.
  board::reparent(tapNode_, overlayNode_, start);
  const float d1 = std::abs(foot.y - under.y) * board::kSecondsPerUnit;

  eng::ParticleSystemQuad* trail = makeTrail(tapBricks_.front()->kind);
  trail->setPosition(start);
  overlayNode_->addChild(trail, 0, board::kParticleTag);

  // Moves left over from the lift or a sideways drag would otherwise run alongside the new
  // sequence and pull the node off its path.
  tapNode_->stopAllActions();
  laser_->stopAllActions();
  const eng::Vec2 laserTo(under.x + overlay.x - board::kLaserOffset, laser_->getPosition().y);
  std::vector<eng::FiniteTimeAction*> groupMoves, trailMoves, laserMoves;
  // Group, trail and laser each get an extra leg of the same length d0, so that the later legs
  // still start together.
  if (!onLine(start.y + overlay.y, bottomRowY_)) {
    // Still on its way down: first to the bottom line where it is.
    const float d0 = std::abs(start.y + overlay.y - bottomRowY_) * kSecondsPerUnitToBottom;
    const eng::Vec2 below(start.x, bottomRowY_ - overlay.y);
    groupMoves.push_back(board::StackedMove::to(d0, below));
    trailMoves.push_back(eng::MoveTo::create(d0, below));
    laserMoves.push_back(eng::FadeIn::create(d0));
  }
  // The group's legs take along a new row's hold, whenever it comes; the last leg keeps one taken earlier.
  groupMoves.push_back(board::StackedMove::to(d2, under));
  groupMoves.push_back(board::StackedMove::by(d1, {0, foot.y - under.y}));
  trailMoves.push_back(eng::MoveTo::create(d2, under));
  trailMoves.push_back(eng::MoveTo::create(d1, foot));
  groupMoves.push_back(eng::CallFuncN::create([this](eng::Node* node) { animationEnded(node); }));
  trailMoves.push_back(eng::CallFuncN::create([](eng::Node* node) {
    if (auto* system = dynamic_cast<eng::ParticleSystemQuad*>(node)) system->stopSystem();
  }));
  // The laser crosses while the group crosses, then fades out while the group rises.
  laserMoves.push_back(eng::MoveTo::create(d2, laserTo));
  laserMoves.push_back(eng::FadeOut::create(d1));
  tapNode_->runAction(eng::Sequence::create(groupMoves));
  trail->runAction(eng::Sequence::create(trailMoves));
  laser_->runAction(eng::Sequence::create(laserMoves));

  auto tap = std::make_unique<tapStruct>();
  tap->id = nextTapId_;
  nextTapId_ = nextTapId_ >= kLastTapId ? 0 : static_cast<uint8_t>(nextTapId_ + 1);
  // This is the column the group was lifted from, not f: on landing it is compared with the column
  // reached to decide whether a move is counted.
  tap->sourceColumn = static_cast<uint8_t>(tapColumn_);
  tap->trail = trail;
  tap->bricks = std::move(tapBricks_);
  // animationEnded looks the record up by this tag, and flyingGroupNode compares it with the id,
  // so the two must stay equal for the whole flight.
  tapNode_->setTag(tap->id);
  tap->node = tapNode_;
  flyingTaps_.push_back(std::move(tap));
  // A moved-from vector is not guaranteed to be empty, and touchBegan reads an empty tapBricks_ as
  // no group being lifted.
  tapBricks_.clear();
  tapNode_ = nullptr;
  return false;
}
