// The hint for a stuck player on the running scene: after 8 s without a touch the columns of the
// chooser's move pulse, a touch stops them, and a lesson, an open window or the switch turned off keeps
// them away.
#include "board/LookAhead.h"
#include "board/MoveChooser.h"
#include "level/LevelEndFixture.h"

namespace {

class Hint : public LevelEndTest {
 protected:
  // Reds stand in columns 0 and 1: a red lifted from either foot and dropped on the other breaks four.
  void openBoard() {
    openColumns({"2 1 1", "3 1 1", "4 5", "2 3", "5 4", "3 2", "4 2", "5 3"});
    GameData::showHints(true);
  }
  std::vector<eng::Sprite*> visibleMarks() const {
    std::vector<eng::Sprite*> out;
    for (eng::Sprite* mark : layer->hint().marks())
      if (mark->isVisible()) out.push_back(mark);
    return out;
  }
  bool shown() const { return layer->hintShown() && !visibleMarks().empty(); }
};

TEST_F(Hint, AfterEightIdleSecondsTheMovesColumnsPulseUntilTheNextTouch) {
  openBoard();
  const Board board = layer->boardValue();
  const std::vector<std::string> blocks = layer->currentBlocksLines();
  const std::optional<Move> expected = MoveChooser().choose(board, layer->openGoals());
  ASSERT_TRUE(expected);

  advance(LevelEditor::kHintDelay - 0.5f);
  EXPECT_FALSE(shown()) << "too early";
  advance(1);
  ASSERT_TRUE(shown());
  EXPECT_EQ(layer->hint().columns()[0], expected->from);
  EXPECT_EQ(layer->hint().columns()[1], expected->to);
  Board copy = board;
  EXPECT_TRUE(LookAhead().play(copy, expected->from, expected->to).exploded) << "the hint breaks bricks";
  // The run to lift glows brick by brick at its column's foot; its ghost stands under the other column.
  const std::vector<eng::Sprite*> marks = visibleMarks();
  ASSERT_EQ(marks.size(), 3u) << "two reds and their ghost";
  const float boardX = layer->board().boardNode()->getPosition().x;
  for (size_t i = 0; i < marks.size(); ++i) {
    const int column = i + 1 < marks.size() ? expected->from : expected->to;
    EXPECT_NEAR(marks[i]->getPosition().x - boardX, columnX(column), 1) << "mark " << i;
  }
  EXPECT_EQ(marks.back()->getPosition().y, layer->cellPosition(expected->to, 3).y) << "under the foot";
  const uint8_t before = marks[0]->getOpacity();
  advance(0.3f);
  EXPECT_NE(marks[0]->getOpacity(), before) << "a pulse, not a still mark";
  EXPECT_EQ(layer->currentBlocksLines(), blocks) << "the hint moves nothing";

  // A touch anywhere on the board (here an empty tap beside it) ends the hint; the clock starts again.
  eng::Director::instance().getTouchDispatcher().handleTouchAt(eng::TouchPhase::Began, 1, {700, kTouchY});
  eng::Director::instance().getTouchDispatcher().handleTouchAt(eng::TouchPhase::Ended, 1, {700, kTouchY});
  step(1.0f / 60);
  EXPECT_FALSE(shown());
  advance(LevelEditor::kHintDelay - 0.5f);
  EXPECT_FALSE(shown());
  advance(1);
  EXPECT_TRUE(shown()) << "idle again";
}

TEST_F(Hint, APlayedMoveResetsTheClock) {
  openBoard();
  advance(5);
  move(1, 0);  // tap, tap, 3 s to settle
  advance(LevelEditor::kHintDelay - 3.5f);
  EXPECT_FALSE(shown()) << "8 s since the last touch have not passed";
}

TEST_F(Hint, NeverWithAWindowOpenNorWhenSwitchedOff) {
  openBoard();
  layer->pausePressed(nullptr);
  ASSERT_TRUE(layer->paused);
  advance(2 * LevelEditor::kHintDelay);
  EXPECT_FALSE(shown()) << "pause window";
  // The pause window's switch shows the stored value and stores a change at once.
  advance(1);
  eng::Node* tick = layer->windowChild(level::kHintsTickTag);
  EXPECT_TRUE(tick->isVisible());
  press(layer->windowChild(level::kHintsBoxTag));
  EXPECT_FALSE(tick->isVisible());
  EXPECT_FALSE(ObjCCalls::isHintsShown());
  press(layer->windowChild(level::kHintsBoxTag));
  EXPECT_TRUE(tick->isVisible());
  EXPECT_TRUE(ObjCCalls::isHintsShown());
  layer->pausePressed(nullptr);  // closes it again
  advance(1);
  ASSERT_FALSE(layer->paused);

  GameData::showHints(false);
  EXPECT_FALSE(ObjCCalls::isHintsShown()) << "stored at once";
  advance(2 * LevelEditor::kHintDelay);
  EXPECT_FALSE(shown()) << "switched off";

  // Turned on while idle: the clock starts from the switch, not from the last touch.
  GameData::showHints(true);
  step(1.0f / 60);
  EXPECT_FALSE(shown());
  advance(LevelEditor::kHintDelay + 0.5f);
  EXPECT_TRUE(shown());

  // The end of the level shows its window: the hint goes with play.
  layer->failLevel();
  advance(1);
  EXPECT_FALSE(shown()) << "failure window";
}

TEST_F(Hint, NeverDuringTheFirstLesson) {
  GameData::showHints(true);
  eng::Files::instance().setSearchPaths({QV_ASSET_DIR});
  open(0);  // the shipped first level, opened as the map does: its lesson's board runs for the exercise
  runScene();
  advance(8);
  ASSERT_FALSE(layer->flow().playStopped()) << "the lesson hands the board to the player";
  ASSERT_TRUE(layer->firstLessonRuns());
  advance(2 * LevelEditor::kHintDelay);
  EXPECT_FALSE(shown());
}

TEST_F(Hint, TheClockWaitsWhileABrickLessonShows) {
  GameData::showHints(true);
  // Level 12 teaches the lightning brick: its message holds the board for a while after Play.
  eng::Files::instance().setSearchPaths({QV_ASSET_DIR});
  runScene();
  open(11);
  advance(0.7f);
  layer->playButtonPressed(nullptr);
  advance(0.5f);
  ASSERT_NE(layer->lessons().step(), 0) << "the lesson shows";
  float shownFor = 0;
  while (layer->lessons().step() != 0 && shownFor < 20) {
    EXPECT_FALSE(shown());
    advance(0.25f);
    shownFor += 0.25f;
  }
  ASSERT_EQ(layer->lessons().step(), 0) << "the lesson ends by itself";
  advance(LevelEditor::kHintDelay - 0.5f);
  EXPECT_FALSE(shown()) << "the lesson's time did not count as idle";
  advance(1);
  EXPECT_TRUE(shown());
}

}  // namespace
