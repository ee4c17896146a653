// What the level's flow asks of the layer: the level's make-up, the HUD's score, moves, boss health and
// goal marks, the board stopped at the end, the win's show and the failure window.
#include <algorithm>

#include "engine/Actions.h"
#include "engine/Audio.h"
#include "engine/Labels.h"
#include "engine/ParticleSystem.h"
#include "engine/Sprite.h"
#include "level/LevelEditor.h"
#include "level/TextFormat.h"
#include "level/board_view/BoardNodeActions.h"
#include "level/window/LevelWindowTags.h"
#include "shell/General.h"
#include "shell/Localization.h"

namespace {

// Carries out on screen what the level's flow decides: counters and goal marks during play, then
// the halted board, the win show or the loss. The flow calls the stage, and the win show calls
// back into the flow from timed actions, refreshScore for each empty row and minusMoves for each
// move left, so the counting keeps pace with the pictures. The delays are computed up front from
// one time line: rows first, then completeLevel, then the moves.
constexpr float kDoneMarkDrop = 20;
constexpr float kDoneMarkScale = 0.5f;
constexpr float kStripeStep = 0.35f;
constexpr float kStripeStart = 0.4f;
constexpr float kStripeFade = 0.35f;
constexpr float kWindowToMovesBonus = 1.0f + 1.8f;
constexpr float kSparkSpeed = 1500;

// Holds no state beyond the reference to the layer. Timed callbacks capture a pointer to the layer
// rather than to this stage, so the layer must outlive the actions.
class LevelFlowStage final : public FlowStage {
 public:
  explicit LevelFlowStage(LevelEditor& level) : level_(level) {}
  int levelIndex() const override { return level_.levelIndex; }
  bool bossLevel() const override { return level_.isBossLevel; }
  int bossColorCount() const override { return level_.bossMaxColors; }
  bool chainRunning() const override { return level_.board().cascadeTestsPending() > 0; }
  // Counts the free rows above the tallest column: a capacity of 12 and a tallest column of 9 give
  // 3. The cast makes the subtraction signed, so a column over capacity gives a negative number,
  // which showWin treats as no rows.
  int emptyRows() const override {
    return static_cast<int>(level_.board().columnCapacity()) - level_.tallestColumnHeight();
  }
  void showScore(int points) override { level_.hud().showScore(points); }
  void showMoves() override { level_.hud().showMoves(); }
  void showBossHealth() override { level_.hud().showBossHealth(); }
  void showGoalCounted(int goalColor, int left) override;
  void stopBoard() override;
  void showWin(int emptyRows, int movesLeft) override;
  void showLoss() override { level_.failLevel(); }
  void showMoveBonus(int score) override;
  void stopHeroIdle() override { level_.characters().stopGoodPersAnimation(); }
  void stopBossIdle() override { level_.characters().stopBossAnimation(); }

 private:
  LevelEditor& level_;
};

// Finds the glow, counter and frame by a base tag plus the goal's color, and skips a node that is
// not there. While some are left it only flashes the glow and updates the number; at 0 it also
// fades the counter out and adds the done mark.
void LevelFlowStage::showGoalCounted(int goalColor, int left) {
  if (eng::Node* glow = level_.getChildByTag(board::kGoalGlowTag + goalColor)) {
    // A flash still running is cut off, so goals counted in quick succession restart it instead of
    // having two fades set the same opacity.
    glow->stopAllActions();
    glow->runAction(eng::Sequence::create(
        {eng::FadeTo::create(0.05f, 255), eng::DelayTime::create(0.1f), eng::FadeTo::create(0.5f, 0)}));
  }
  auto* counter = dynamic_cast<eng::BitmapLabel*>(level_.getChildByTag(level::kGoalCounterTag + goalColor));
  if (counter) counter->setString(level::textf("%2d", left));
  if (left > 0) return;

  if (counter) {
    counter->runAction(eng::Sequence::create({eng::DelayTime::create(0.25f), eng::FadeTo::create(0.25f, 0),
                                              eng::CallFuncN::create([layer = &level_](eng::Node* node) {
                                                layer->removeLabelAfterDelay(node);
                                              })}));
  }
  if (eng::Node* frame = level_.getChildByTag(level::kGoalFrameTag + goalColor)) {
    eng::Sprite* done = eng::Sprite::createWithSpriteFrameName("done_symbol.png");
    done->setScale(kDoneMarkScale);
    done->setOpacity(0);
    done->setPosition(frame->getPosition() - eng::Vec2(0, kDoneMarkDrop));
    level_.addChild(done, 4, level::kGoalDoneTag + goalColor);
    done->runAction(eng::FadeIn::create(0.25f));
  }
}

// Clears the lifted group and the groups in flight, then pauses the board. Bricks of a color kind
// burst; other kinds vanish with their group's node.
void LevelFlowStage::stopBoard() {
  LevelEditor& l = level_;
  l.destroyTapNode();
  for (const auto& tap : l.board().flyingTaps()) {
    eng::Node* node = l.flyingGroupNode(*tap);
    if (!node) continue;
    for (const auto& brick : tap->bricks) {
      // Color kinds start at 1 and burst colors at 0, hence the - 1. Brick positions are relative
      // to the group's node, so the two are added.
      if (BrickKind::isColor(brick->kind))
        l.colorBurst(brick->kind - 1, node->getPosition() + brick->sprite->getPosition(),
                     l.board().overlayNode(), 4);
    }
    node->removeFromParent(true);
  }
  // Emptied only after the loop, which is still walking this list. Taps without a node are dropped
  // here too.
  l.board().flyingTaps().clear();

  // The per-frame step runs on its own node and keeps the coin counter rolling.
  l.pauseSchedulerAndActions();
  // The timer bar runs its own actions, so pausing the layer does not cover it.
  l.board().rowTimerBar()->pauseSchedulerAndActions();
}

// Schedules the whole win show at once: a stripe and a plus for each empty row, then
// completeLevel, then a plus for each move left. Nothing waits for an earlier piece to finish;
// only the computed delays keep the order.
void LevelFlowStage::showWin(int emptyRows, int movesLeft) {
  LevelEditor& l = level_;
  l.board().platformGlow()->stopAllActions();
  l.board().platformGlow()->runAction(eng::FadeTo::create(0.5f, 0));
  l.backgroundSprite->setOpacity(0);
  l.backgroundSprite->runAction(eng::EaseSineOut(eng::FadeTo::create(1.25f, 255)));
  l.characters().celebrateWin();
  l.playEffectAfterDelay(nullptr);

  const float cx = General::centerPoint.x;
  for (int i = 0; i < emptyRows; ++i) {
    const float delay = kStripeStep * static_cast<float>(i) + kStripeStart;
    // Rows climb from the bottom in steps of 50: row 0 lies 650 below the board's top, row 3 lies
    // 500 below.
    const eng::Vec2 at(cx, l.board().boardTopY() - (650 - 50 * static_cast<float>(i)));
    eng::Sprite* stripe = eng::Sprite::createWithSpriteFrameName("level_stripe.png");
    stripe->setPosition(at);
    stripe->setOpacity(0);
    l.board().overlayNode()->addChild(stripe);
    stripe->runAction(
        eng::Sequence::create({eng::DelayTime::create(delay), eng::FadeTo::create(kStripeFade, 255)}));

    eng::Sprite* plus = eng::Sprite::createWithSpriteFrameName("plus_20.png");
    plus->setPosition(at);
    plus->setOpacity(0);
    l.board().overlayNode()->addChild(plus, 10);
    plus->runAction(eng::Sequence::create(
        {eng::DelayTime::create(delay), eng::FadeTo::create(0.1f, 255), l.delayedEffect("star.mp3"),
         eng::CallFunc::create([layer = &l] { layer->flow().refreshScore(); }), eng::DelayTime::create(0.3f),
         eng::FadeTo::create(0.7f, 0)}));
    // Runs beside the fade above. Removal sits in this longer sequence, 1.3 seconds after the
    // delay against 1.1 for the fade; in the shorter one it would cut the other off.
    plus->runAction(eng::Sequence::create({eng::DelayTime::create(delay),
                                           eng::EaseSineOut(eng::ScaleTo::create(1.1f, 1.3f)),
                                           eng::DelayTime::create(0.2f), board::removeSelf()}));
  }

  // The moment the last stripe is fully visible: 3 rows give 2 * 0.35 + 0.4 + 0.35 = 1.45 seconds.
  // Without empty rows the level completes with no wait.
  const float untilWindow =
      emptyRows >= 1 ? static_cast<float>(emptyRows - 1) * kStripeStep + kStripeStart + kStripeFade : 0;
  // Run on the overlay node, because stopBoard pauses the layer's own actions.
  l.board().overlayNode()->runAction(
      eng::Sequence::create({eng::DelayTime::create(untilWindow),
                             eng::CallFunc::create([layer = &l] { layer->completeLevel(); })}));

  float spacing = 0;
  for (int i = 0; i < movesLeft; ++i) {
    // The gaps shrink from 0.35 by 0.025 per move down to 0.1, reached at i = 10, so many moves
    // left do not drag on. The first two pluses come 0.35 and 0.675 seconds into this phase.
    spacing += std::max(0.1f, 0.35f - 0.025f * static_cast<float>(i));
    const float delay = untilWindow + kWindowToMovesBonus + spacing;
    eng::Sprite* plus = eng::Sprite::createWithSpriteFrameName("plus_20.png");
    plus->setPosition(l.hud().movesLabel()->getPosition());
    plus->setOpacity(0);
    l.addChild(plus, 5, board::kEffectTag);
    plus->runAction(
        eng::Sequence::create({eng::DelayTime::create(delay), eng::FadeTo::create(0.1f, 255),
                               eng::CallFunc::create([layer = &l] { layer->flow().minusMoves(); }),
                               eng::DelayTime::create(0.3f), eng::FadeTo::create(0.3f, 0)}));
    plus->runAction(eng::Sequence::create({eng::DelayTime::create(delay),
                                           eng::EaseSineOut(eng::MoveBy::create(0.7f, {0, -100})),
                                           eng::DelayTime::create(0.2f), board::removeSelf()}));
  }
}

// Writes the new score to both the window and the HUD, then sends sparks from the moves label to
// the window's score. If the window had no score label on entry, the texts are still updated but
// no sparks fly.
void LevelFlowStage::showMoveBonus(int score) {
  LevelEditor& l = level_;
  auto* windowScore = dynamic_cast<eng::BitmapLabel*>(l.windowChild(level::kWindowScoreTag));
  l.window().showScore(level::textf("%s %d", Localization::getString("SCORE"), score));
  showScore(score);
  if (!windowScore) return;

  eng::ParticleSystemQuad* sparks = eng::ParticleSystemQuad::create("blue_block.plist");
  sparks->setPositionType(eng::ParticlePositionType::Free);
  sparks->setBlendFunc({eng::BF_DST_COLOR, eng::BF_ONE_MINUS_SRC_ALPHA});
  sparks->setAutoRemoveOnFinish(true);
  eng::EmitterConfig& config = sparks->config();
  config.startSpin = config.endSpin = -720;
  config.startSpinVar = config.endSpinVar = 1440;
  config.life = 1;
  config.startColor = {1, 0, 0, 0.5f};
  config.endColor = {0, 1, 0, 0.5f};
  config.startColorVar = config.endColorVar = {0, 0, 0, 0};
  const eng::Vec2 p0 = l.hud().movesLabel()->getPosition();
  const eng::Size scoreSize = windowScore->getContentSize();
  // The label's position is in its parent's coordinates while the sparks belong to the layer, so
  // the target is converted first. The score is set before the width is read, so the offset can
  // follow the new text.
  const eng::Vec2 p3 = windowScore->getParent()->convertToWorldSpace(windowScore->getPosition() +
                                                                     eng::Vec2(scoreSize.width / 2 + 20, 0));
  const eng::Vec2 p1 = p0, p2(p0.x + 100, p3.y + 30);
  // The length of the control polygon over the speed: 1200 units take 0.8 seconds. The first leg
  // is 0 because p1 equals p0. The curve is never longer than the polygon, so the average speed
  // stays at or below kSparkSpeed.
  const float duration = (p0.distance(p1) + p1.distance(p2) + p2.distance(p3)) / kSparkSpeed;
  // Emission lasts exactly as long as the flight; the particles already out live on, and the
  // system then removes itself.
  config.duration = duration;
  sparks->setPosition(p0);
  l.addChild(sparks, 7, board::kParticleTag);
  sparks->runAction(eng::BezierTo::create(duration, {p1, p2, p3}));
  eng::Audio::instance().playEffect("blue_sparks.mp3");
}

}  // namespace

// Called while the layer is still being constructed and before flow_ exists, so the stage may only
// store the reference here.
std::unique_ptr<FlowStage> LevelEditor::makeFlowStage() {
  return std::make_unique<LevelFlowStage>(*this);
}
