// What the hint for a stuck player asks of the level layer: whether its clock may run, whether the board
// stands still, the board and the open goals for the chooser, and where its marks go.
#include <algorithm>

#include "engine/Sprite.h"
#include "level/LevelEditor.h"
#include "level/LevelWindowTags.h"
#include "shell/GameData.h"
#include "widgets/TouchableSprite.h"

namespace {
class LevelHintStage final : public HintStage {
 public:
  explicit LevelHintStage(const LevelEditor& level) : level_(level) {}
  bool hintMayCount() const override { return level_.hintMayCount(); }
  bool boardSettled() const override { return level_.boardSettled(); }
  Board boardValue() const override { return level_.boardValue(); }
  GoalsLeft openGoals() const override { return level_.openGoals(); }
  int columnHeight(int column) const override { return int(level_.board().columns()[size_t(column)].size()); }
  eng::Vec2 markPosition(int column, int row) const override {
    return level_.cellPosition(column, row) + level_.board().boardNode()->getPosition();
  }
  std::string glowPicture(int kind) const override { return LevelEditor::glowFrameName(kind, 0); }
  std::string brickPicture(int kind) const override { return LevelEditor::brickFrameName(kind, 0); }

 private:
  const LevelEditor& level_;
};
}  // namespace

std::unique_ptr<HintStage> LevelEditor::makeHintStage() {
  return std::make_unique<LevelHintStage>(*this);
}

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
  if (!board_.flyingTaps().empty() || !board_.tapBricks().empty()) return false;
  for (size_t c = 0; c < board_.columns().size(); ++c) {
    for (size_t r = 0; r < board_.columns()[c].size(); ++r) {
      const brickStruct& b = *board_.columns()[c][r];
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
