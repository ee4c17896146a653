// What the hint for a stuck player asks of the level layer: whether its clock may run, whether the board
// stands still, the board and the open goals for the chooser, and where its marks go.
#include "engine/Sprite.h"
#include "level/LevelEditor.h"
#include "shell/GameData.h"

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
  const bool lesson = !lessons_.idle();
  const bool windowOpen = window_.showing();
  return GameData::isHintsShown() && !lesson && !windowOpen && !flow_.playStopped() && !paused &&
         !flow_.levelFinished() && !flow_.levelLost();
}
