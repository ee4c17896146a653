// The hint for a stuck player: after a while in play without a touch, the column to lift and the column to
// drop under pulse until the next touch. The move comes from the same chooser the level checker plays
// with; choosing reads a copy of the board and draws no random number, so a replay ends the same with the
// hint on or off.
#include <algorithm>

#include "board/BoardNodeActions.h"
#include "board/MoveChooser.h"
#include "engine/Actions.h"
#include "engine/Sprite.h"
#include "level/LevelEditor.h"
#include "level/LevelWindowTags.h"
#include "shell/GameData.h"
#include "widgets/TouchableSprite.h"

namespace {

constexpr float kPulse = 0.6f;  // each half of a pulse
constexpr uint8_t kPulseLow = 40, kPulseHigh = 170;
constexpr int kHintZ = 3;  // over the bricks, under the lifted group's layer

// A gentle pulse; the drop beam swells while the lift beam fades, so the eye reads the move.
eng::RepeatForever* pulse(uint8_t from, uint8_t to) {
  return eng::RepeatForever::create(
      eng::Sequence::create({eng::FadeTo::create(kPulse, to), eng::FadeTo::create(kPulse, from)}));
}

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

void LevelEditor::stepHint(float dt) {
  if (!hintMayCount()) {
    stopHint();
    return;
  }
  idleSeconds += dt;
  // Bricks still moving (a new row, a cascade) hide the hint; it comes back for the board they leave.
  const bool due = idleSeconds >= kHintDelay && boardSettled();
  if (due == hintShown()) return;
  if (!due) {
    hideHintBeams();
    return;
  }
  const std::optional<Move> move = MoveChooser().choose(boardValue(), openGoals());
  if (move) showHintBeams(move->from, move->to);
}

void LevelEditor::stopHint() {
  idleSeconds = 0;
  hideHintBeams();
}

bool LevelEditor::hintShown() const {
  return hintBeams[0] && hintBeams[0]->isVisible();
}

void LevelEditor::showHintBeams(int from, int to) {
  const int hinted[2] = {from, to};
  for (int i = 0; i < 2; ++i) {
    eng::Sprite*& beam = hintBeams[size_t(i)];
    if (!beam) {
      beam = eng::Sprite::createWithSpriteFrameName("laser.png");
      beam->setBlendFunc(eng::BlendFunc::additive());
      beam->ignoreAnchorPointForPosition(true);
      addChild(beam, kHintZ);
    }
    const float x = cellPosition(hinted[i], 0).x + boardNode->getPosition().x;
    beam->setPosition(x - board::kLaserOffset, bottomRowY - board::kLaserOffset);
    const uint8_t start = i == 0 ? kPulseLow : kPulseHigh, end = i == 0 ? kPulseHigh : kPulseLow;
    beam->setOpacity(start);
    beam->setVisible(true);
    beam->stopAllActions();
    beam->runAction(pulse(start, end));
  }
  hintColumns = {from, to};
}

void LevelEditor::hideHintBeams() {
  for (eng::Sprite* beam : hintBeams) {
    if (!beam) continue;
    beam->stopAllActions();
    beam->setVisible(false);
  }
  hintColumns = {-1, -1};
}
