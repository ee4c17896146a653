// Feedback the sounds alone would leave easy to miss: the bonus of a cascade wave rises where the wave
// starts, and a lifted group shakes when the board refuses where the player wants it.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "board/BoardNodeActions.h"
#include "engine/Actions.h"
#include "engine/Labels.h"
#include "level/LevelEditor.h"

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

// Swings the group's bricks and glows sideways inside the group's node and puts them back, so the node's own
// moves (down to the bottom line, sideways, a drop) go on undisturbed. Stopping it early puts them back too.
class GroupShake : public eng::ActionInterval {
 public:
  static GroupShake* create() {
    auto* shake = new GroupShake();
    shake->autorelease();
    return shake;
  }
  void startWithTarget(eng::Node* target) override {
    eng::ActionInterval::startWithTarget(target);
    // Kept alive here, so putting them back is safe however the group's node goes.
    for (eng::Node* piece : target->getChildren()) pieces_.push_back({piece, piece->getPosition()});
  }
  void update(float t) override {
    const float offset = kShakeReach * (1 - t) * std::sin(t * kShakeSwings * 2 * std::numbers::pi_v<float>);
    for (const Piece& p : pieces_) p.node->setPosition(t >= 1 ? p.at : p.at + eng::Vec2(offset, 0));
  }
  void stop() override {
    for (const Piece& p : pieces_) p.node->setPosition(p.at);
    pieces_.clear();
    eng::ActionInterval::stop();
  }
  GroupShake* clone() const override { return create(); }

 private:
  GroupShake() : eng::ActionInterval(kShakeTime) {}
  struct Piece {
    eng::RefPtr<eng::Node> node;
    eng::Vec2 at;
  };
  std::vector<Piece> pieces_;
};

}  // namespace

void LevelEditor::showCascadeBonus(eng::Vec2 at, int points) {
  eng::BitmapLabel* mark =
      eng::BitmapLabel::create("+" + std::to_string(points), "font_36pt.fnt", -1, eng::TextAlignment::Center);
  mark->setColor(kBonusColor);
  // Over the board from start to end: not cut by the window's edge, not risen into the panel.
  const eng::Size size = mark->getContentSize();
  const float x = std::clamp(at.x, boardLeftX + size.width / 2, boardLeftX + kBoardWidth - size.width / 2);
  const float highest = boardTopY + kRowHeight / 2 - kBonusRise - size.height / 2;
  mark->setPosition(x, std::min(at.y + kBonusAbove, highest));
  mark->setOpacity(0);
  addChild(mark, lessonStage == kFirstLessonStage ? 6 : 3, board::kEffectTag);
  mark->runAction(
      eng::Sequence::create({eng::FadeIn::create(kBonusFadeIn), eng::DelayTime::create(kBonusHold),
                             eng::FadeOut::create(kBonusFadeOut)}));
  mark->runAction(eng::Sequence::create(
      {eng::EaseSineOut(eng::MoveBy::create(kBonusRiseTime, {0, kBonusRise})), board::removeSelf()}));
}

void LevelEditor::shakeRefusedGroup() {
  if (!tapNode) return;
  tapNode->stopActionByTag(kShakeActionTag);
  eng::Action* shake = GroupShake::create();
  shake->setTag(kShakeActionTag);
  tapNode->runAction(shake);
}
