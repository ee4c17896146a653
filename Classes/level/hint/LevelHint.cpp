// The hint for a stuck player: after a while in play without a touch, the run to lift glows and a ghost of
// it pulses where it would land, until the next touch. The move comes from the same chooser the level
// checker plays with. A replay ends the same with the hint on or off: choosing reads a copy of the board
// and draws no random number, and the marks are made with the layer and pulse from the frame step, so
// showing them allocates no node or action that could change how the scene's own are ordered.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "board/MoveChooser.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "level/LevelEditor.h"
#include "level/LevelWindowTags.h"
#include "shell/GameData.h"
#include "widgets/TouchableSprite.h"

namespace {

constexpr float kPulsePeriod = 1.2f;
constexpr float kPulseLow = 40, kPulseHigh = 200;
constexpr int kHintZ = 3;  // over the bricks, under the lifted group's layer

}  // namespace

GoalsLeft LevelEditor::openGoals() const {
  GoalsLeft g;
  g.score = std::max(0, maxScore - score);
  for (size_t c = 0; c < g.colors.size(); ++c) g.colors[c] = std::max(0, curCertainColors[c]);
  if (collectCount <= 0) g.colors.fill(0);
  for (int j = 0; j < bossMaxColors && j < kMaxGoals; ++j) {
    const int color = bossColors[size_t(j)];
    if (color >= 0 && color < 5) g.bossHits[size_t(color)] = true;
  }
  g.bossHealth = isBossLevel ? bossHealth : 0;
  g.moveLimit = maxStep > 0;
  return g;
}

bool LevelEditor::boardSettled() const {
  if (!flyingTaps.empty() || !tapBricks.empty()) return false;
  for (size_t c = 0; c < columns.size(); ++c) {
    for (size_t r = 0; r < columns[c].size(); ++r) {
      const brickStruct& b = *columns[c][r];
      if (b.exploding || b.shifted || b.explodingSprite) return false;
      if (b.sprite && b.sprite->getPosition() != cellPosition(int(c), int(r))) return false;
    }
  }
  return true;
}

bool LevelEditor::hintMayCount() const {
  const bool lesson = lessonStage != kNoLessonStage || lessonStep != 0;
  const bool windowOpen = levelWindow && levelWindow->getOpacity() > level::kClosedOpacity;
  return GameData::isHintsShown() && !lesson && !windowOpen && !playStopped && !paused && !levelFinished &&
         !levelLost;
}

void LevelEditor::buildHintMarks() {
  // A whole column's run and its landing place.
  for (size_t i = 0; i < hintMarks.size(); ++i) {
    eng::Sprite* mark = eng::Sprite::createWithSpriteFrameName(glowFrameName(1, 0));
    // The glows brighten the bricks under them; the ghost is a brick picture, drawn plainly.
    if (i + 1 < hintMarks.size()) mark->setBlendFunc(eng::BlendFunc::additive());
    mark->setVisible(false);
    addChild(mark, kHintZ);
    hintMarks[i] = mark;
  }
}

void LevelEditor::stepHint(float dt) {
  if (!hintMayCount()) {
    stopHint();
    return;
  }
  idleSeconds += dt;
  // Bricks still moving (a new row, a cascade) hide the hint; it comes back for the board they leave.
  const bool due = idleSeconds >= kHintDelay && boardSettled();
  if (due && !hintLooked) {
    // Once for each still board: a board with no move left keeps none to show.
    hintLooked = true;
    const std::optional<Move> move = MoveChooser().choose(boardValue(), openGoals());
    if (move) showHintMarks(move->from, move->to);
  } else if (!due && hintLooked) {
    hideHintMarks();
  }
  if (!hintShown()) return;
  // A gentle pulse: the run and its ghost swell and fade together.
  const float wave =
      0.5f - 0.5f * std::cos(2 * std::numbers::pi_v<float> * (idleSeconds - kHintDelay) / kPulsePeriod);
  const auto opacity = static_cast<uint8_t>(kPulseLow + (kPulseHigh - kPulseLow) * wave);
  for (eng::Sprite* mark : hintMarks) {
    if (mark->isVisible()) mark->setOpacity(opacity);
  }
}

void LevelEditor::stopHint() {
  idleSeconds = 0;
  hideHintMarks();
}

bool LevelEditor::hintShown() const {
  return hintColumns[0] >= 0;
}

void LevelEditor::showHintMarks(int from, int to) {
  Board board = boardValue();
  const std::vector<BoardBrick> run = board.liftRun(from);
  const int foot = int(columns[size_t(from)].size()) - 1;
  const int landing = int(columns[size_t(to)].size());
  const eng::Vec2 offset = boardNode->getPosition();
  const auto place = [&](eng::Sprite* mark, const std::string& frame, eng::Vec2 at) {
    // A kind without such a picture keeps its mark hidden.
    if (!mark->setDisplayFrameName(frame)) return;
    mark->setPosition(at + offset);
    mark->setOpacity(uint8_t(kPulseLow));
    mark->setVisible(true);
  };
  for (size_t i = 0; i < run.size() && i + 1 < hintMarks.size(); ++i)
    place(hintMarks[i], glowFrameName(run[i].kind, 0), cellPosition(from, foot - int(i)));
  // The run's ghost at the foot of the column it goes under.
  place(hintMarks.back(), brickFrameName(run.front().kind, 0), cellPosition(to, landing));
  hintColumns = {from, to};
  eng::logLine("Hint: lift column %d, drop under column %d", from, to);
}

void LevelEditor::hideHintMarks() {
  for (eng::Sprite* mark : hintMarks) {
    if (mark) mark->setVisible(false);
  }
  hintColumns = {-1, -1};
  hintLooked = false;
}
