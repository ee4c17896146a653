// The dev build checks the board after every phase and stops at once when it is broken, saying what is wrong.
#include "board/lift_scenario.h"

namespace {

class ValidateBoardTest : public BoardScenarioTest {};

#ifndef NDEBUG
TEST_F(ValidateBoardTest, ABrokenBoardStopsTheProgramWithWhatIsWrong) {
#ifdef QV_TESTS_UNDER_EMULATOR
  // qemu-user can neither start the program again by exec nor fork it safely while its threads run.
  GTEST_SKIP() << "death tests do not run under qemu-user";
#endif
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  openColumns({"1 2 10", "8 3"}, {.maxBombs = 1});
  layer->validateBoard(true);  // a sound board passes
  struct Case {
    const char* name;
    std::function<void()> breakIt;
    const char* message;
  };
  for (const Case& c : std::vector<Case>{
           {"a frozen hole",
            [this] {
              layer->board().columns()[0][1]->kind = BrickKind::kEmpty;
              layer->board().columns()[0][1]->frozen = true;
            },
            "a frozen hole"},
           {"a bomb nobody counted", [this] { layer->board().bombsCount() = 0; },
            "bombs counted 0, standing 1"},
           {"a hole left standing", [this] { layer->board().columns()[0][1]->kind = BrickKind::kEmpty; },
            "a hole"},
       }) {
    EXPECT_DEATH(
        {
          c.breakIt();
          layer->validateBoard(true);
        },
        c.message)
        << c.name;
  }
}

TEST_F(ValidateBoardTest, PlayKeepsTheBoardSoundThroughBlastsCascadesRowsAndTheClearing) {
  // Every phase validates; a run through them all must not stop.
  openColumns({"1 1 7", "2 1 1 10", "9c1 3 3 3 1", "8 2 2 3", "", "4 4 4"}, {.rowTime = 2, .maxBombs = 2});
  move(0, 4);
  move(1, 4);
  move(3, 2);
  advance(5);
  EXPECT_GT(layer->flow().score(), 0);
  const int rowsBefore = layer->tallestColumnHeight();
  layer->clearRowsAfterOverflow();
  advance(1);
  EXPECT_LT(layer->tallestColumnHeight(), rowsBefore);
}
#endif

}  // namespace
