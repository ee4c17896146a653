// Feedback the sounds alone would leave easy to miss (on a muted phone nothing else tells): the bonus of a
// cascade wave rises where the wave starts; a refused travel or drop flashes and shakes the lifted group
// and the columns in its way; a continue offer without the coins shakes the coin counter and says why.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/Actions.h"
#include "engine/Labels.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"
#include "level/LevelEditor.h"
#include "level/LevelWindowTags.h"
#include "level/board_view/BoardNodeActions.h"
#include "shell/Localization.h"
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

// Two red blinks: over the bricks of the group, and as a red glass over each blocking column.
constexpr eng::Color3B kRefusalRed{255, 70, 70};
constexpr eng::Color4B kBlockedColumn{255, 40, 40, 0};
constexpr uint8_t kBlockedOpacity = 150;
constexpr float kBlinkOn = 0.08f, kBlinkOff = 0.14f;
constexpr int kBlinks = 2;
constexpr float kColumnShake = 6;

constexpr int kCoinShakeTag = 343;
constexpr int kOfferNoteTag = 344;
constexpr float kOfferNoteTime = 1.6f;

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
    steps.push_back(eng::TintTo::create(kBlinkOn, kRefusalRed.r, kRefusalRed.g, kRefusalRed.b));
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

void LevelEditor::showCascadeBonus(eng::Vec2 at, int points) {
  eng::BitmapLabel* mark =
      eng::BitmapLabel::create("+" + std::to_string(points), "font_36pt.fnt", -1, eng::TextAlignment::Center);
  mark->setColor(kBonusColor);
  // Over the board from start to end: not cut by the window's edge, not risen into the panel.
  const eng::Size size = mark->getContentSize();
  const float x = std::clamp(at.x, board_.boardLeftX() + size.width / 2,
                             board_.boardLeftX() + kBoardWidth - size.width / 2);
  const float highest = board_.boardTopY() + kRowHeight / 2 - kBonusRise - size.height / 2;
  mark->setPosition(x, std::min(at.y + kBonusAbove, highest));
  mark->setOpacity(0);
  addChild(mark, lessonStage == kFirstLessonStage ? 6 : 3, board::kEffectTag);
  mark->runAction(
      eng::Sequence::create({eng::FadeIn::create(kBonusFadeIn), eng::DelayTime::create(kBonusHold),
                             eng::FadeOut::create(kBonusFadeOut)}));
  mark->runAction(eng::Sequence::create(
      {eng::EaseSineOut(eng::MoveBy::create(kBonusRiseTime, {0, kBonusRise})), board::removeSelf()}));
}

void LevelEditor::showRefusedTransit(int from, int to, int count) {
  if (board_.tapNode()) {
    board_.tapNode()->stopActionByTag(kShakeActionTag);
    eng::Action* shake = Shake::create(Shake::Swings::Children, kShakeReach);
    shake->setTag(kShakeActionTag);
    board_.tapNode()->runAction(shake);
    for (eng::Node* piece : board_.tapNode()->getChildren()) {
      piece->stopActionByTag(kRefusalTag);
      eng::Action* blink = redBlinks();
      blink->setTag(kRefusalTag);
      piece->runAction(blink);
    }
  }
  const Board board = boardValue();
  for (int c : board.blockingColumns(from, to, count)) {
    const float height = kRowHeight * float(board.height(c));
    eng::LayerColor* glass = eng::LayerColor::create(kBlockedColumn, kColumnWidth, height);
    const float top = board_.boardTopY() + board_.boardNode()->getPosition().y + kRowHeight / 2;
    glass->setPosition(board_.boardLeftX() + kColumnWidth * float(c), top - height);
    addChild(glass, kRefusalZ, kRefusalTag);
    glass->runAction(eng::Sequence::create({glassBlinks(), board::removeSelf()}));
    glass->runAction(Shake::create(Shake::Swings::Itself, kColumnShake));
  }
}

void LevelEditor::showNotEnoughCoins(const std::string& caption) {
  for (eng::Node* coins : {static_cast<eng::Node*>(coinButton), static_cast<eng::Node*>(coinsLabel)}) {
    if (coins->getActionByTag(kCoinShakeTag)) continue;
    eng::Action* shake = Shake::create(Shake::Swings::Itself, kShakeReach);
    shake->setTag(kCoinShakeTag);
    coins->runAction(shake);
  }
  // The offer says why for a moment, then offers again.
  eng::Node* offer = windowChild(level::kOfferButtonTag);
  auto* label = static_cast<eng::BitmapLabel*>(offer->getChildByTag(level::kOfferLabelTag));
  showOfferCaption(Localization::getString("NOT_ENOUGH_COINS"));
  label->setColor(kRefusalRed);
  label->stopActionByTag(kOfferNoteTag);
  eng::Action* back = eng::Sequence::create(
      {eng::DelayTime::create(kOfferNoteTime), eng::CallFunc::create([this, label, caption] {
         label->setColor({255, 255, 255});
         showOfferCaption(caption);
       })});
  back->setTag(kOfferNoteTag);
  label->runAction(back);
}
