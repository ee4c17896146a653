// Feedback the sounds alone would leave easy to miss (on a muted phone nothing else tells): the bonus of a
// cascade wave rises where the wave starts; a refused travel or drop flashes and shakes the lifted group
// and the columns in its way; a continue offer without the coins shakes the coin counter.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/Actions.h"
#include "engine/Labels.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"
#include "level/board_view/BoardNodeActions.h"
#include "level/hud/LevelHud.h"
#include "widgets/TouchableSprite.h"

namespace {

constexpr float kBonusFadeIn = 0.1f;
constexpr float kBonusHold = 0.45f;
constexpr float kBonusFadeOut = 0.4f;
constexpr float kBonusRise = 60;
constexpr float kBonusRiseTime = 0.95f;
constexpr float kBonusAbove = 20;  // over the +10 marks of the wave's own bricks
constexpr eng::Color3B kBonusColor{255, 214, 70};

constexpr int kShakeActionTag = 342;
constexpr float kShakeTime = 0.3f;
constexpr float kShakeReach = 9;
constexpr float kShakeSwings = 3;

// Two red blinks (LevelHud::kRefusalRed): over the bricks of the group, and as a red glass over each
// blocking column.
constexpr eng::Color4B kBlockedColumn{255, 40, 40, 0};
constexpr uint8_t kBlockedOpacity = 150;
constexpr float kBlinkOn = 0.08f, kBlinkOff = 0.14f;
constexpr int kBlinks = 2;
constexpr float kColumnShake = 6;

constexpr int kCoinShakeTag = 343;

// Swings nodes sideways and puts them back, stopped early or not. The group's bricks and glows swing
// inside the group's node, so the node's own moves (down to the bottom line, sideways, a drop) go on
// undisturbed; a column's glass or the coin counter swings itself.
class Shake : public eng::ActionInterval {
 public:
  enum class Swings { Children, Itself };
  static Shake* create(Swings what, float reach) {
    auto* shake = new Shake(what, reach);
    shake->autorelease();
    return shake;
  }
  void startWithTarget(eng::Node* target) override {
    eng::ActionInterval::startWithTarget(target);
    // Kept alive here, so putting them back is safe however the target goes.
    if (what_ == Swings::Itself) {
      pieces_.push_back({target, target->getPosition()});
      return;
    }
    for (eng::Node* piece : target->getChildren()) pieces_.push_back({piece, piece->getPosition()});
  }
  void update(float t) override {
    const float offset = reach_ * (1 - t) * std::sin(t * kShakeSwings * 2 * std::numbers::pi_v<float>);
    for (const Piece& p : pieces_) p.node->setPosition(t >= 1 ? p.at : p.at + eng::Vec2(offset, 0));
  }
  void stop() override {
    for (const Piece& p : pieces_) p.node->setPosition(p.at);
    pieces_.clear();
    eng::ActionInterval::stop();
  }
  Shake* clone() const override { return create(what_, reach_); }

 private:
  Shake(Swings what, float reach) : eng::ActionInterval(kShakeTime), what_(what), reach_(reach) {}
  Swings what_;
  float reach_;
  struct Piece {
    eng::RefPtr<eng::Node> node;
    eng::Vec2 at;
  };
  std::vector<Piece> pieces_;
};

eng::FiniteTimeAction* redBlinks() {
  std::vector<eng::FiniteTimeAction*> steps;
  for (int i = 0; i < kBlinks; ++i) {
    steps.push_back(eng::TintTo::create(kBlinkOn, LevelHud::kRefusalRed.r, LevelHud::kRefusalRed.g,
                                        LevelHud::kRefusalRed.b));
    steps.push_back(eng::TintTo::create(kBlinkOff, 255, 255, 255));
  }
  return eng::Sequence::create(steps);
}

eng::FiniteTimeAction* glassBlinks() {
  std::vector<eng::FiniteTimeAction*> steps;
  for (int i = 0; i < kBlinks; ++i) {
    steps.push_back(eng::FadeTo::create(kBlinkOn, kBlockedOpacity));
    steps.push_back(eng::FadeTo::create(kBlinkOff, 0));
  }
  return eng::Sequence::create(steps);
}

}  // namespace

void LevelHud::showCascadeBonus(eng::Vec2 at, int points) {
  eng::BitmapLabel* mark =
      eng::BitmapLabel::create("+" + std::to_string(points), "font_36pt.fnt", -1, eng::TextAlignment::Center);
  mark->setColor(kBonusColor);
  // Over the board from start to end: not cut by the window's edge, not risen into the panel.
  const eng::Size size = mark->getContentSize();
  const eng::Size cell = stage_.cellSize();
  const float left = stage_.boardLeft(), right = left + cell.width * float(Board::kColumns);
  const float x = std::clamp(at.x, left + size.width / 2, right - size.width / 2);
  const float highest = stage_.boardTop() + cell.height / 2 - kBonusRise - size.height / 2;
  mark->setPosition(x, std::min(at.y + kBonusAbove, highest));
  mark->setOpacity(0);
  parent_->addChild(mark, stage_.lessonAboveBoard() ? 6 : 3, board::kEffectTag);
  mark->runAction(
      eng::Sequence::create({eng::FadeIn::create(kBonusFadeIn), eng::DelayTime::create(kBonusHold),
                             eng::FadeOut::create(kBonusFadeOut)}));
  mark->runAction(eng::Sequence::create(
      {eng::EaseSineOut(eng::MoveBy::create(kBonusRiseTime, {0, kBonusRise})), board::removeSelf()}));
}

void LevelHud::showRefusedTransit(int from, int to, int count) {
  if (eng::Node* group = stage_.liftedGroup()) {
    group->stopActionByTag(kShakeActionTag);
    eng::Action* shake = Shake::create(Shake::Swings::Children, kShakeReach);
    shake->setTag(kShakeActionTag);
    group->runAction(shake);
    for (eng::Node* piece : group->getChildren()) {
      piece->stopActionByTag(kRefusalTag);
      eng::Action* blink = redBlinks();
      blink->setTag(kRefusalTag);
      piece->runAction(blink);
    }
  }
  const Board board = stage_.boardValue();
  const eng::Size cell = stage_.cellSize();
  for (int c : board.blockingColumns(from, to, count)) {
    const float height = cell.height * float(board.height(c));
    eng::LayerColor* glass = eng::LayerColor::create(kBlockedColumn, cell.width, height);
    const float top = stage_.boardTop() + stage_.boardOffset().y + cell.height / 2;
    glass->setPosition(stage_.boardLeft() + cell.width * float(c), top - height);
    parent_->addChild(glass, kRefusalZ, kRefusalTag);
    glass->runAction(eng::Sequence::create({glassBlinks(), board::removeSelf()}));
    glass->runAction(Shake::create(Shake::Swings::Itself, kColumnShake));
  }
}

void LevelHud::shakeCoins() {
  for (eng::Node* coins : {static_cast<eng::Node*>(coinButton_), static_cast<eng::Node*>(coinsLabel_)}) {
    if (coins->getActionByTag(kCoinShakeTag)) continue;
    eng::Action* shake = Shake::create(Shake::Swings::Itself, kShakeReach);
    shake->setTag(kCoinShakeTag);
    coins->runAction(shake);
  }
}
