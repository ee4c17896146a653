// The hint for a stuck player: after a while in play without a touch, the run to lift glows and a ghost of
// it pulses where it would land, until the next touch. The move comes from the same chooser the level
// checker plays with. A replay ends the same with the hint on or off: choosing reads a copy of the board
// and draws no random number, and the marks are made with the layer and pulse from the frame step, so
// showing them allocates no node or action that could change how the scene's own are ordered.
#include "level/hint/LevelHint.h"

#include <cmath>
#include <numbers>

#include "board/MoveChooser.h"
#include "engine/Log.h"
#include "engine/Sprite.h"

namespace {

constexpr float kPulsePeriod = 1.2f;
constexpr float kPulseLow = 40, kPulseHigh = 200;
constexpr int kHintZ = 3;  // over the bricks, under the lifted group's layer

}  // namespace

LevelHint::LevelHint(HintStage& stage) : stage_(stage) {}

void LevelHint::build(eng::Node* parent) {
  // A whole column's run and its landing place.
  for (size_t i = 0; i < marks_.size(); ++i) {
    eng::Sprite* mark = eng::Sprite::createWithSpriteFrameName(stage_.glowPicture(1));
    // The glows brighten the bricks under them; the ghost is a brick picture, drawn plainly.
    if (i + 1 < marks_.size()) mark->setBlendFunc(eng::BlendFunc::additive());
    mark->setVisible(false);
    parent->addChild(mark, kHintZ);
    marks_[i] = mark;
  }
}

void LevelHint::step(float dt) {
  if (!stage_.hintMayCount()) {
    stop();
    return;
  }
  idleSeconds_ += dt;
  // Bricks still moving (a new row, a cascade) hide the hint; it comes back for the board they leave.
  const bool due = idleSeconds_ >= kHintDelay && stage_.boardSettled();
  if (due && !looked_) {
    // Once for each still board: a board with no move left keeps none to show.
    looked_ = true;
    const std::optional<Move> move = MoveChooser().choose(stage_.boardValue(), stage_.openGoals());
    if (move) show(move->from, move->to);
  } else if (!due && looked_) {
    hide();
  }
  if (!shown()) return;
  // A gentle pulse: the run and its ghost swell and fade together.
  const float wave =
      0.5f - 0.5f * std::cos(2 * std::numbers::pi_v<float> * (idleSeconds_ - kHintDelay) / kPulsePeriod);
  const auto opacity = static_cast<uint8_t>(kPulseLow + (kPulseHigh - kPulseLow) * wave);
  for (eng::Sprite* mark : marks_) {
    if (mark->isVisible()) mark->setOpacity(opacity);
  }
}

void LevelHint::stop() {
  idleSeconds_ = 0;
  hide();
}

bool LevelHint::shown() const {
  return columns_[0] >= 0;
}

void LevelHint::show(int from, int to) {
  Board board = stage_.boardValue();
  const std::vector<BoardBrick> run = board.liftRun(from);
  const int foot = stage_.columnHeight(from) - 1;
  const int landing = stage_.columnHeight(to);
  const auto place = [&](eng::Sprite* mark, const std::string& frame, eng::Vec2 at) {
    // A kind without such a picture keeps its mark hidden.
    if (!mark->setDisplayFrameName(frame)) return;
    mark->setPosition(at);
    mark->setOpacity(uint8_t(kPulseLow));
    mark->setVisible(true);
  };
  for (size_t i = 0; i < run.size() && i + 1 < marks_.size(); ++i)
    place(marks_[i], stage_.glowPicture(run[i].kind), stage_.markPosition(from, foot - int(i)));
  // The run's ghost at the foot of the column it goes under.
  place(marks_.back(), stage_.brickPicture(run.front().kind), stage_.markPosition(to, landing));
  columns_ = {from, to};
  eng::logLine("Hint: lift column %d, drop under column %d", from, to);
}

void LevelHint::hide() {
  for (eng::Sprite* mark : marks_) {
    if (mark) mark->setVisible(false);
  }
  columns_ = {-1, -1};
  looked_ = false;
}
