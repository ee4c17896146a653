// The checker's bot on fixture levels: it finds the one move that wins, and reports a level it cannot win
// as 0% with the cause; it plays the lessons; the look-ahead plays the board rules a move relies on.
#include <gtest/gtest.h>

#include "Report.h"
#include "Runner.h"
#include "board/LookAhead.h"
#include "board/MoveChooser.h"

namespace {

using namespace levelcheck;

// Plays `level` of the fixture folder (the shipped level when the folder has none) with seeds 1..seeds.
std::vector<GameResult> play(const std::string& fixture, int level, int seeds) {
  PlaySettings settings;
  settings.levelDir = QV_FIXTURE_DIR "/" + fixture;
  settings.limitSeconds = 60;
  std::vector<Job> jobs;
  for (int s = 1; s <= seeds; ++s) jobs.push_back({level, unsigned(s), 0.5});
  return runJobs(jobs, settings, "", 2, false);
}

std::vector<LevelSummary> check(const std::string& fixture, int seeds) {
  return summarise(play(fixture, 1, seeds));
}

TEST(Levelcheck, FindsTheForcedWin) {
  std::vector<LevelSummary> levels = check("win", 2);
  ASSERT_EQ(levels.size(), 1u);
  EXPECT_EQ(levels[0].target().winRate, 100);
  EXPECT_EQ(levels[0].target().threeStars, 2);
  EXPECT_LE(levels[0].target().medianMoves, 2)
      << "the first move wins; one more may start before the end check";
}

TEST(Levelcheck, ReportsAnUnwinnableLevelAsLostWithTheCause) {
  std::vector<LevelSummary> levels = check("lose", 2);
  ASSERT_EQ(levels.size(), 1u);
  EXPECT_EQ(levels[0].target().winRate, 0);
  EXPECT_EQ(levels[0].target().losses.at("no moves"), 2);
  EXPECT_EQ(levels[0].target().medianMoves, 2);
  std::vector<std::string> missed = checkTargets(levels);
  ASSERT_FALSE(missed.empty());
  EXPECT_NE(missed[0].find("won in 0%"), std::string::npos);
}

// The shipped first level starts with the guided lesson: only column 6 then column 1 are accepted, and
// Play must be pressed in the start window that follows. A brick lesson holds the board at Play until a
// tap closes it; left alone it would hold it past the time the whole fixture game takes.
TEST(Levelcheck, PlaysTheLessonsAsAPlayerWould) {
  for (const GameResult& game : play("lesson", 1, 2)) {
    EXPECT_TRUE(game.won) << "seed " << game.seed << ": " << game.cause;
    EXPECT_GE(game.moves, 2) << "the lesson's move, then the level's own";
  }
  constexpr double kLessonHoldsTheBoard = 1.25 + 0.3 + 5;  // its delay, fade-in and showing time
  for (const GameResult& game : play("lesson", 12, 2)) {
    EXPECT_TRUE(game.won) << "seed " << game.seed << ": " << game.cause;
    EXPECT_LE(game.moves, 2) << "the first move wins; one more may start before the end check";
    EXPECT_LT(game.seconds, kLessonHoldsTheBoard) << "the lesson was closed by a tap";
  }
}

TEST(LookAheadRules, BreaksCascadesAndRefusesWhatTheBoardRefuses) {
  const LookAhead rules;
  // Two reds dropped beside two reds: four break; the blue below them moves up beside three blues: a cascade.
  Board b = Board::fromKinds({{2, 2, 2}, {3, 1, 1, 2}, {3}, {1, 1}});
  MoveEffect r = rules.play(b, 3, 2);
  EXPECT_TRUE(r.exploded);
  EXPECT_EQ(r.broken[0], 4);
  EXPECT_EQ(r.waves, 1);
  EXPECT_EQ(r.broken[1], 4);
  EXPECT_EQ(r.points, 80 + 110);
  EXPECT_EQ(b.columns[1].size(), 1u);

  struct Refused {
    std::vector<std::vector<int>> kinds;
    int from, to;
  } refused[] = {{{{1, 8}, {1}}, 0, 1},                                       // metal foot
                 {{{1, 9}, {1}}, 0, 1},                                       // cracked foot
                 {{{}, {1}}, 0, 1},                                           // empty column
                 {{{1}, {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 3}}, 0, 1}};  // no room
  for (const Refused& c : refused) {
    Board copy = Board::fromKinds(c.kinds);
    EXPECT_FALSE(rules.play(copy, c.from, c.to).legal);
  }
  // A lightning foot dropped on a column takes the whole column, cracked bricks only lose a hit.
  Board lightning = Board::fromKinds({{7}, {1, 2, 9, 3}});
  lightning.columns[1][2].crack = 1;
  MoveEffect l = rules.play(lightning, 0, 1);
  EXPECT_TRUE(l.exploded);
  EXPECT_EQ(l.crackHits, 1);
  EXPECT_EQ(lightning.columns[1].size(), 3u) << "the crack stays, with the holes above it";
}

TEST(MoveChooser, PrefersTheMoveThatMeetsTheGoal) {
  const LookAhead rules;
  const MoveChooser chooser;
  Board b = Board::fromKinds({{2, 1, 1, 1}, {2, 2, 2, 1}, {1, 2}, {2}, {1}, {2}, {1}, {2}});
  GoalsLeft goals;
  goals.score = 40;
  std::optional<Move> move = chooser.choose(b, goals);
  ASSERT_TRUE(move);
  EXPECT_GE(rules.play(b, move->from, move->to).points, 40) << move->from << " to " << move->to;
}

}  // namespace
