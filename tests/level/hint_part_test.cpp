// LevelHint on its own: a made-up stage in place of the level layer shows that the hint's clock, its move
// and its marks follow only what the stage tells it.
#include <gtest/gtest.h>

#include <optional>

#include "board/MoveChooser.h"
#include "engine/Sprite.h"
#include "level/LevelSceneFixture.h"
#include "level/hint/LevelHint.h"

namespace {

class FakeHintStage : public HintStage {
 public:
  bool mayCount = true;
  bool settled = true;
  // Top first: lifting column 0's two reds under column 1 makes five reds touching.
  Board board = Board::fromKinds({{2, 1, 1}, {3, 1, 1, 1}, {4, 5}, {5, 4}});

  bool hintMayCount() const override { return mayCount; }
  bool boardSettled() const override { return settled; }
  Board boardValue() const override { return board; }
  GoalsLeft openGoals() const override { return {}; }
  int columnHeight(int column) const override { return int(board.columns[size_t(column)].size()); }
  // A grid easy to read back: 100 units a column, 10 a row.
  eng::Vec2 markPosition(int column, int row) const override {
    return {100.0f * float(column), 10.0f * float(row)};
  }
  std::string glowPicture(int kind) const override { return LevelEditor::glowFrameName(kind, 0); }
  std::string brickPicture(int kind) const override { return LevelEditor::brickFrameName(kind, 0); }
};

class HintPart : public LevelSceneTest {
 public:
  void SetUp() override {
    LevelSceneTest::SetUp();
    parent = eng::Node::create();
    scene->addChild(parent);
    hint.build(parent);
  }
  std::vector<eng::Sprite*> visibleMarks() const {
    std::vector<eng::Sprite*> out;
    for (eng::Sprite* mark : hint.marks())
      if (mark->isVisible()) out.push_back(mark);
    return out;
  }
  void idle(float seconds) {
    for (float t = 0; t < seconds; t += 0.1f) hint.step(0.1f);
  }

  FakeHintStage stage;
  LevelHint hint{stage};
  eng::Node* parent = nullptr;
};

TEST_F(HintPart, TheChoosersMoveShowsAtTheStagesCellsAfterTheDelay) {
  const std::optional<Move> expected = MoveChooser().choose(stage.board, stage.openGoals());
  ASSERT_TRUE(expected);
  idle(LevelHint::kHintDelay - 0.5f);
  EXPECT_FALSE(hint.shown()) << "too early";
  idle(1);
  ASSERT_TRUE(hint.shown());
  EXPECT_EQ(hint.columns()[0], expected->from);
  EXPECT_EQ(hint.columns()[1], expected->to);

  // The run glows brick by brick up from its column's foot; the ghost stands at the foot of the other.
  Board lifted = stage.board;
  const std::vector<BoardBrick> run = lifted.liftRun(expected->from);
  const std::vector<eng::Sprite*> marks = visibleMarks();
  ASSERT_EQ(marks.size(), run.size() + 1);
  const int foot = stage.columnHeight(expected->from) - 1;
  for (size_t i = 0; i + 1 < marks.size(); ++i)
    EXPECT_EQ(marks[i]->getPosition(), stage.markPosition(expected->from, foot - int(i))) << i;
  EXPECT_EQ(marks.back()->getPosition(), stage.markPosition(expected->to, stage.columnHeight(expected->to)));

  hint.stop();
  EXPECT_FALSE(hint.shown());
  EXPECT_TRUE(visibleMarks().empty());
}

TEST_F(HintPart, TheClockWaitsForTheStage) {
  stage.mayCount = false;
  idle(2 * LevelHint::kHintDelay);
  EXPECT_FALSE(hint.shown()) << "the stage holds the clock";

  // Bricks still moving hide the hint; the still board they leave brings it back.
  stage.mayCount = true;
  idle(LevelHint::kHintDelay + 0.5f);
  ASSERT_TRUE(hint.shown());
  stage.settled = false;
  idle(0.2f);
  EXPECT_FALSE(hint.shown());
  stage.settled = true;
  idle(0.2f);
  EXPECT_TRUE(hint.shown());

  // Play stopping mid-hint clears it and starts the clock again.
  stage.mayCount = false;
  idle(0.2f);
  EXPECT_FALSE(hint.shown());
  stage.mayCount = true;
  idle(LevelHint::kHintDelay - 0.5f);
  EXPECT_FALSE(hint.shown());
}

}  // namespace
