// How a level ends: the end rules, stars, the row and moves bonuses, saved progress, the failure window
// and the continue offer, on the running scene with real drops.
#include <gtest/gtest.h>

#include "level/LevelEndFixture.h"
#include "map/Map.h"

namespace {

using LevelEnd = LevelEndTest;
using Result = LevelEditor::LevelResult;

// Three reds at the foot of column 0; the red foot of column 1 dropped under them breaks four.
const std::vector<std::string> kFourReds = {"2 1 1 1", "2 1"};
// The same with nothing else on the board: the break empties it.
const std::vector<std::string> kOnlyReds = {"1 1 1", "1"};
// Thirteen bricks that never match, and a foot that does not match them either.
const std::string kThirteen = "2 3 2 3 2 3 2 3 2 3 2 3 2";

// Plays one winning move per case and checks stars, saved progress, coins and final score
// together. The stars and coins are already in the store when the win is seen, while the balance
// in GameData is read only after the bonuses have run.
TEST_F(LevelEnd, StarsFollowTheMovesLeftAndPayCoins) {
  struct Case {
    int movesLeftAfter, stars, coins;
  };
  for (Case c : {Case{7, 3, 20}, Case{4, 2, 10}, Case{3, 1, 5}, Case{0, 1, 5}}) {
    SCOPED_TRACE(c.movesLeftAfter);
    // Rebuilds the fixture by hand inside the loop, so no saved stars, coins or score leak from
    // one case into the next.
    TearDown();
    SetUp();
    play(kFourReds, {.maxStep = 10, .maxScore = 40});
    // The winning move itself uses one, so the counter starts one higher than the number meant to
    // be left.
    layer->flow().setMovesLeft(c.movesLeftAfter + 1);
    // The coins are saved with the win, in the same transaction as the stars.
    const int coinsBefore = GameData::getCoins();
    move(1, 0, 1.5f);
    ASSERT_EQ(layer->flow().result(), Result::Won);
    EXPECT_EQ(layer->flow().starsEarned(), c.stars);
    EXPECT_EQ(ObjCCalls::getLevelStars(1), c.stars);
    EXPECT_EQ(ObjCCalls::getCoinsCount() - coinsBefore, c.coins);
    advance(10);
    EXPECT_EQ(GameData::getCoins() - coinsBefore, c.coins);
    // Every move left became 20 points, and the saved best is the final score.
    EXPECT_EQ(layer->flow().movesLeft(), 0);
    EXPECT_EQ(ObjCCalls::getLevelScore(1), layer->flow().score());
    // The break pays 40 for four reds. One brick stays in each column, so 13 of the 14 rows are
    // empty and pay 20 each. With 7 moves left the sum is 40 + 260 + 140 = 440.
    EXPECT_EQ(layer->flow().score(), 40 + 20 * 13 + 20 * c.movesLeftAfter);
  }
}

// A maxStep of 0 means no move limit. There are then no leftover moves to grade or pay for, so the
// win gives full stars and the score is just the break plus the rows: 40 + 260 = 300.
TEST_F(LevelEnd, WithoutAMoveLimitTheScoreWinsWithThreeStarsAndNoMovesBonus) {
  play(kFourReds, {.maxStep = 0, .maxScore = 40});
  move(1, 0, 1.5f);
  ASSERT_EQ(layer->flow().result(), Result::Won);
  EXPECT_EQ(layer->flow().starsEarned(), 3);
  advance(10);
  EXPECT_EQ(layer->flow().score(), 40 + 20 * 13);
  EXPECT_FALSE(layer->hud().movesLabel()->isVisible());
  EXPECT_EQ(ObjCCalls::getLevelScore(1), 300);
}

// The highest column left after the break decides the bonus. A column of twelve leaves 2 of 14
// rows empty, and an emptied board leaves all 14. Each empty row gives one stripe and 20 points,
// so the two cases end at 80 and 320.
TEST_F(LevelEnd, TheRowBonusCountsEmptyRowsAndTheWindowFollowsTheLastStripe) {
  struct Case {
    std::vector<std::string> columns;
    int stripes;
    float untilWindow;
  };
  const std::vector<Case> cases = {
      {{"1 1 1", "1", "3 4 3 4 3 4 3 4 3 4 3 4"}, 2, 1.1f},
      {kOnlyReds, 14, 13 * 0.35f + 0.4f + 0.35f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stripes);
    TearDown();
    SetUp();
    play(c.columns, {.maxScore = 40});
    // The taps are sent without a fixed wait, and the run stops as soon as the level ends, so that
    // the time measured below starts at the end itself.
    tap(1);
    tap(0);
    runUntilEnded();
    ASSERT_EQ(layer->flow().result(), Result::Won);
    EXPECT_EQ(overlaySprites("level_stripe.png"), c.stripes);
    EXPECT_EQ(layer->flow().score(), 40 + 20 * c.stripes);
    float waited = 0;
    // The limit of ten seconds keeps a window that never shows its title from hanging the test.
    while (windowText(level::kTitleLabelTag) != "LEVEL 2 COMPLETED" && waited < 10) {
      step(1.0f / 60);
      waited += 1.0f / 60;
    }
    // Stripes start 0.35 s apart, and the title follows the last one by 0.75 s. Two stripes give
    // 0.35 + 0.75 = 1.1 s, and fourteen give 4.55 + 0.75 = 5.3 s. Two frames of slack cover the
    // stepping.
    EXPECT_NEAR(waited, c.untilWindow, 2.0f / 60);
  }
}

// Three ways to lose, each with its reason, offer and sound. In the last case the dropped brick
// makes a column of 14 on the final move, so both reasons hold at once, and the missing moves are
// the one that is named.
TEST_F(LevelEnd, LossesNameTheirReasonAndTheirOffer) {
  struct Case {
    const char* what;
    std::vector<std::string> columns;
    BoardSettings settings;
    bool drop;  // one drop without a break, or wait for a new row
    const char *reason, *offer;
    const char* characterSound;
  };
  const std::vector<Case> cases = {
      {"a boss with health left when the moves run out",
       {"2 3", "4"},
       {.maxStep = 1, .maxBossHealth = 5, .bossMaxColors = 1},
       true,
       "NO_MOVES",
       "ADD_MOVES",
       "monster_win.mp3"},
      {"a new row pushing a column to 14",
       {kThirteen},
       {.maxScore = 1000, .rowTime = 1},
       false,
       "REACH_BLOCKS",
       "ADD_LINES",
       "char_loose.mp3"},
      {"the last move filling a column",
       {kThirteen, "4"},
       {.maxStep = 1, .maxScore = 1000},
       true,
       "NO_MOVES",
       "ADD_MOVES",
       "char_loose.mp3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    play(c.columns, c.settings);
    // Without the drop nothing is touched, and the row timer alone has to end the level: its new
    // row adds a brick to the column of thirteen.
    if (c.drop) {
      tap(1);
      tap(0);
    }
    runUntilEnded(5);
    ASSERT_EQ(layer->flow().result(), Result::Lost);
    EXPECT_FALSE(windowOpen()) << "the failure window waits half a second";
    // Longer than the half second before the window starts, to give it time to arrive and fill in
    // its texts.
    advance(1.2f);
    EXPECT_TRUE(windowOpen());
    EXPECT_EQ(windowText(level::kTitleLabelTag), c.reason);
    EXPECT_EQ(offerText(), c.offer);
    EXPECT_TRUE(child(level::kOfferButtonTag)->isVisible());
    EXPECT_FALSE(child(level::kNextButtonTag)->isVisible());
    // With the next button hidden, the replay button takes the same place as after a win on the
    // last level, 266 + 107 = 373.
    EXPECT_EQ(child(level::kReplayButtonTag)->getPosition(), eng::Vec2(373, 44));
    EXPECT_EQ(played(c.characterSound), 1);
    EXPECT_EQ(ObjCCalls::getLevelStars(1), -1) << "a loss saves nothing";
  }
}

// A brick taken from the board is in neither column while it is lifted or flying. If the level
// ended without settling it, it could land later on a finished board, so the end must clear the
// lifted bricks, their node and the flights.
TEST_F(LevelEnd, ALiftedGroupAndAGroupInFlightAreSettledWhenTheLevelEnds) {
  struct Case {
    const char* what;
    bool drop;
  };
  for (Case c : {Case{"lifted", false}, Case{"in flight", true}}) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    play({kThirteen, "4", "", "5"}, {.maxScore = 1000, .rowTime = 2});
    // The new row comes every two seconds. Stopping at 1.6 s leaves just enough time to lift or
    // drop the 5 before the row fills the column of thirteen and ends the level.
    advance(1.6f);
    tap(3);
    if (c.drop) tap(1);
    runUntilEnded(2);
    ASSERT_EQ(layer->flow().result(), Result::Lost);
    EXPECT_TRUE(layer->board().tapBricks().empty());
    EXPECT_EQ(layer->board().tapNode(), nullptr);
    EXPECT_TRUE(layer->board().flyingTaps().empty());
    advance(2);
    EXPECT_EQ(kinds(1).size(), 2u) << "nothing landed after the end: the new row's brick and the 4";
  }
}

// Checks the price on both sides of its limit. With 19 coins the offer is refused and nothing
// changes; with 20 it takes them all, gives ten moves and puts the level back into play.
TEST_F(LevelEnd, TheContinueOfferSpendsTwentyCoinsOrRefuses) {
  struct Case {
    int coins;
    bool continues;
  };
  for (Case c : {Case{19, false}, Case{20, true}}) {
    SCOPED_TRACE(c.coins);
    TearDown();
    SetUp();
    // The balance as saved: coins are added in the store.
    ObjCCalls::setCoinsCount(c.coins);
    GameData::coinsCount = c.coins;
    play({"2 3", "4"}, {.maxStep = 1, .maxScore = 1000});
    move(1, 0, 2);
    ASSERT_EQ(layer->flow().result(), Result::Lost);
    // Earlier sounds are subtracted, so only those caused by the two presses are counted.
    const int wrongBefore = played("wrong.mp3");
    press(child(level::kOfferButtonTag));
    // A second tap of the same opening never spends twice.
    press(child(level::kOfferButtonTag));
    EXPECT_EQ(GameData::getCoins(), c.continues ? 0 : c.coins);
    EXPECT_EQ(layer->flow().movesLeft(), c.continues ? 10 : 0);
    EXPECT_EQ(layer->flow().result(), c.continues ? Result::Playing : Result::Lost);
    // Each refused press plays the sound, hence 2. After an accepted offer the second press is
    // neither paid for nor refused, so it stays silent.
    EXPECT_EQ(played("wrong.mp3") - wrongBefore, c.continues ? 0 : 2);
    advance(1);
    EXPECT_EQ(layer->flow().playStopped(), !c.continues);
    if (c.continues) {
      EXPECT_FALSE(windowOpen());
      EXPECT_EQ(layer->hud().coinsLabel()->getString(), "0") << "the counter rolled down to the balance";
      // Play goes on: a move is taken and counted.
      move(0, 2, 1);
      EXPECT_EQ(layer->flow().movesLeft(), 9);
    }
  }
}

// The drop brings the column to 14 and also uses the last move, so the moves offer comes first.
// Buying it lifts only one of the two reasons: the full column still loses unless it holds a
// crack, here the cell written 9c2.
TEST_F(LevelEnd, MoreMovesCannotSaveAFullColumnUnlessACrackTakesItsPlace) {
  struct Case {
    std::string fullColumn;
    Result afterOffer;
  };
  for (const Case& c :
       {Case{kThirteen, Result::Lost}, Case{"2 3 2 3 2 3 9c2 3 2 3 2 3 2", Result::Playing}}) {
    SCOPED_TRACE(c.fullColumn);
    TearDown();
    SetUp();
    play({c.fullColumn, "4"}, {.maxStep = 1, .maxScore = 1000});
    tap(1);
    tap(0);
    runUntilEnded(5);
    advance(1.2f);
    ASSERT_EQ(windowText(level::kTitleLabelTag), "NO_MOVES");
    press(child(level::kOfferButtonTag));
    EXPECT_EQ(layer->flow().movesLeft(), 10);
    EXPECT_EQ(layer->flow().result(), c.afterOffer);
    // Both cases pay the 20 coins out of the starting 50, also the one that loses again at once.
    EXPECT_EQ(GameData::getCoins(), 30);
    if (c.afterOffer == Result::Lost) {
      // The second loss opens the window afresh, now naming the full column, which the first
      // window did not mention.
      advance(1.5f);
      EXPECT_TRUE(windowOpen());
      EXPECT_EQ(windowText(level::kTitleLabelTag), "REACH_BLOCKS");
      EXPECT_EQ(offerText(), "ADD_LINES");
    }
  }
}

// The order of the end rules matters here. The same break reaches 40 points in both cases with a
// colour goal still open, and only the moves left decide: 5 become 4 and win, 1 becomes 0 and
// loses.
TEST_F(LevelEnd, AScoreGoalMetWithMovesLeftWinsThoughAColourGoalRemains) {
  struct Case {
    int movesLeftBefore;
    Result result;
  };
  // With moves left the met score wins; on the last move the blue goal still open loses.
  for (Case c : {Case{5, Result::Won}, Case{1, Result::Lost}}) {
    SCOPED_TRACE(c.movesLeftBefore);
    TearDown();
    SetUp();
    play(kFourReds, {.maxStep = 10, .maxScore = 40});
    // The pair is a colour and a count: five bricks of colour 1, of which this board has none, so
    // the goal can't move.
    layer->flow().setGoals({{1, 5}});
    layer->flow().setMovesLeft(c.movesLeftBefore);
    move(1, 0, 1.5f);
    runUntilEnded(3);
    EXPECT_GE(layer->flow().score(), 40) << "the score goal was met";
    EXPECT_EQ(layer->flow().curCertainColors()[1], 5) << "no blue broke";
    EXPECT_EQ(layer->flow().result(), c.result);
  }
}

// The end check may be called repeatedly, so it must do nothing before an end flag is set and
// nothing more once the level has ended. A second pass would add stripes and score, and pay the
// coins again.
TEST_F(LevelEnd, TheEndCheckActsOnceAndOnlyWithAnEndFlag) {
  play(kFourReds, {.maxStep = 10, .maxScore = 40});
  layer->endLevel();
  EXPECT_EQ(layer->flow().result(), Result::Playing) << "no end flag is set";
  EXPECT_FALSE(layer->flow().playStopped());
  move(1, 0, 1.5f);
  ASSERT_EQ(layer->flow().result(), Result::Won);
  const int stripes = overlaySprites("level_stripe.png");
  const int score = layer->flow().score();
  layer->endLevel();
  layer->endLevel();
  EXPECT_EQ(overlaySprites("level_stripe.png"), stripes);
  EXPECT_EQ(layer->flow().score(), score);
  advance(10);
  // The move leaves 9 of 10, which is worth three stars and so 20 coins on top of the starting 50.
  EXPECT_EQ(GameData::getCoins(), 50 + 20) << "the stars paid once";
}

// Reaching the last open goal in the middle of a chain must not end the level, because later waves
// still add score. The chain is played once to learn its full score, and that score then becomes
// the goal for the same chain.
TEST_F(LevelEnd, ACollectGoalMetMidCascadeWaitsForTheChainThatReachesTheScore) {
  const int chainScore = chainScoreThenReopen();
  ASSERT_GT(chainScore, 110) << "the fixture should cascade";
  // Red (the first cascade) is the collect goal; the score goal is the whole chain's.
  layer->flow().setMaxScore(chainScore);
  // Four reds are exactly what the first wave breaks, so the collect goal is met while the score
  // goal is still short.
  layer->flow().setGoals({{0, 4}});
  tap(3);
  tap(2);
  runUntilEnded(6);
  EXPECT_EQ(layer->flow().result(), Result::Won);
  EXPECT_EQ(layer->flow().curCertainColors()[0], 0);
  EXPECT_GE(layer->flow().shownScore(), chainScore) << "the end check ran after the last wave";
}

TEST_F(LevelEnd, ABossKilledMidCascadeDiesWhenTheChainHasSettled) {
  const int chainScore = chainScoreThenReopen();
  ASSERT_GT(chainScore, 110) << "the fixture should cascade";
  // The four reds of the first break take the boss's last health; its fireballs land while the chain
  // still breaks further waves, which must not be frozen half way by the end.
  layer->flow().setMaxScore(0);
  layer->isBossLevel = true;
  // The level was opened as an ordinary one, so it is turned into a boss level by hand. Flag,
  // health, number of colours and the colour that hurts must all be set before the drop.
  layer->flow().setBossHealth(4);
  layer->bossMaxColors = 1;
  layer->flow().setBossColor(0, 0);
  tap(3);
  tap(2);
  runUntilEnded(8);
  EXPECT_EQ(layer->flow().result(), Result::Won);
  EXPECT_EQ(layer->flow().bossHealth(), 0);
  EXPECT_GE(layer->flow().shownScore(), chainScore) << "the end waited for the chain's last wave";
}

TEST_F(LevelEnd, ACollectGoalCountsDownOnItsIconAndIsMarkedDone) {
  // With one colour in play the goal's colour is red.
  std::string xml = levelXml({"2 1 1 1 1", "2 1 1 1"}, {.maxStep = 10, .randColor = 1});
  // The edits rely on the exact text of levelXml: 7 and 10 are the lengths of the pieces replaced.
  // If either piece changes, find returns npos and replace throws instead of testing the wrong
  // level.
  xml.replace(xml.find("<param "), 7, "<param maxColors=\"1\" ");
  // Asks for 6 of the first goal colour while the board holds 7 reds, so the break overshoots the
  // goal and shows that the count stops at zero.
  xml.replace(xml.find("<collect/>"), 10, "<collect i0=\"6\"/>");
  openText(xml);
  ASSERT_EQ(layer->flow().levelCertainColors()[0].color, 0);
  auto* counter = dynamic_cast<eng::BitmapLabel*>(layer->getChildByTag(level::kGoalCounterTag));
  ASSERT_NE(counter, nullptr);
  EXPECT_EQ(counter->getString(), " 6");
  // Seven reds break together: the count stops at 0, its counter gives way to the done mark, and the
  // level is won with moves left.
  move(1, 0, 2);
  EXPECT_EQ(layer->flow().curCertainColors()[0], 0);
  EXPECT_EQ(layer->getChildByTag(level::kGoalCounterTag), nullptr);
  EXPECT_NE(layer->getChildByTag(level::kGoalDoneTag), nullptr);
  EXPECT_EQ(layer->flow().result(), Result::Won);
}

// Each broken brick of the boss's colour takes one health, so four reds kill a boss of four
// exactly. There is no score goal here; the death alone wins.
TEST_F(LevelEnd, FourBossColourBreaksKillABossOfFourAndWinWithItsDeath) {
  play(kFourReds, {.maxStep = 10, .maxBossHealth = 4, .bossMaxColors = 1});
  layer->flow().setBossColor(0, 0);  // red hurts the boss
  tap(1);
  tap(0);
  runUntilEnded(5);
  ASSERT_EQ(layer->flow().result(), Result::Won);
  EXPECT_EQ(layer->flow().bossHealth(), 0);
  EXPECT_EQ(layer->hud().bossHealthLabel()->getString(), "0");
  advance(1);
  EXPECT_EQ(played("monster_death.mp3"), 1);
  EXPECT_EQ(played("char_win.mp3"), 0) << "the boss dies instead of the hero cheering";
}

// The rounds share one store and one map, without a rebuild between them, so each starts from the
// best of the round before. The order of the cases therefore matters.
TEST_F(LevelEnd, AReplayKeepsTheBestScoreAndRaisesTheTotalOnlyByTheGain) {
  ObjCCalls::setLevelsCount(3);
  ObjCCalls::setStarsForLevel(3, 1);
  // The value comes first and the level index second: level 1 has 200 and level 0 has 50, which
  // makes the total of 250 expected below.
  ObjCCalls::setScoreForLevel(200, 1);
  ObjCCalls::setScoreForLevel(50, 0);
  Map::scene();
  ASSERT_EQ(Map::getTotalScore(), 250);
  struct Case {
    int movesLeftAfter, best, total;
  };
  // 40 points and 13 empty rows make 300, and each move left 20 more.
  for (Case c : {Case{5, 400, 450}, Case{0, 400, 450}, Case{7, 440, 490}}) {
    play(kFourReds, {.maxStep = 10, .maxScore = 40});
    layer->flow().setMovesLeft(c.movesLeftAfter + 1);
    move(1, 0, 1.5f);
    ASSERT_EQ(layer->flow().result(), Result::Won);
    EXPECT_EQ(ObjCCalls::getLevelScore(1), c.best);
    EXPECT_EQ(Map::getTotalScore(), c.total);
    EXPECT_EQ(ObjCCalls::getLevelStars(1), 3) << "stars are never lowered";
    EXPECT_EQ(ObjCCalls::getLevelsCount(), 3) << "not the frontier level";
  }
}

// The index counts from zero, so index 1 with two levels unlocked is the newest one, and winning
// it opens a third. Index 68 is the last of 69 levels: the count stays, the next button hides, and
// the other two move right to close the gap.
TEST_F(LevelEnd, WinningTheFrontierUnlocksTheNextLevelButTheLastLevelUnlocksNothing) {
  struct Case {
    int index, unlockedBefore, unlockedAfter;
    bool nextShown;
    float menuX;
  };
  for (Case c : {Case{1, 2, 3, true, 213}, Case{68, 69, 69, false, 266}}) {
    SCOPED_TRACE(c.index);
    TearDown();
    SetUp();
    // The map lives for the whole run, so it is told the count rather than built with it.
    Map::scene();
    Map::setUnlockedLevelsCount(c.unlockedBefore);
    Map::setCurrentLevelNumber(c.index);
    play(kFourReds, {.maxScore = 40}, c.index);
    // The long wait lets the stripes run out and the window take its final layout before the
    // buttons are read.
    move(1, 0, 8);
    ASSERT_EQ(layer->flow().result(), Result::Won);
    EXPECT_EQ(Map::getUnlockedLevelsCount(), c.unlockedAfter);
    EXPECT_EQ(ObjCCalls::getLevelsCount(), c.unlockedAfter);
    EXPECT_EQ(child(level::kNextButtonTag)->isVisible(), c.nextShown);
    EXPECT_EQ(child(level::kMenuButtonTag)->getPosition().x, c.menuX);
    EXPECT_EQ(child(level::kReplayButtonTag)->getPosition().x, c.menuX + 107);
  }
}

// A refused offer must leave everything usable: the text changes for a while, the counter shakes
// and returns, and neither the coins nor the result move.
TEST_F(LevelEnd, TheOfferWithoutTheCoinsShakesTheCounterAndSaysWhyThenOffersAgain) {
  GameData::coinsCount = 5;
  play({"2 3", "4"}, {.maxStep = 1, .maxScore = 1000});
  move(1, 0, 2);
  ASSERT_EQ(layer->flow().result(), Result::Lost);
  ASSERT_EQ(offerText(), "ADD_MOVES");
  // Both places are taken before the press, since the shake is measured against them and must end
  // on them.
  const eng::Vec2 coinAt = layer->hud().coinButton()->getPosition();
  const eng::Vec2 labelAt = layer->hud().coinsLabel()->getPosition();

  press(child(level::kOfferButtonTag));
  EXPECT_EQ(offerText(), "NOT_ENOUGH_COINS") << "the offer says why";
  float widest = 0;
  // Samples a quarter of a second frame by frame. One look at a fixed time could catch the shake
  // as it crosses its middle, so the widest offset is kept.
  for (int i = 0; i < 15; ++i) {
    step(1.0f / 60);
    widest = std::max(widest, std::abs(layer->hud().coinButton()->getPosition().x - coinAt.x));
    EXPECT_FLOAT_EQ(layer->hud().coinButton()->getPosition().x - coinAt.x,
                    layer->hud().coinsLabel()->getPosition().x - labelAt.x)
        << "the coin and its count shake together";
  }
  EXPECT_GT(widest, 3) << "the coin counter shakes";
  advance(2);
  EXPECT_EQ(layer->hud().coinButton()->getPosition(), coinAt) << "and comes back to its place";
  EXPECT_EQ(layer->hud().coinsLabel()->getPosition(), labelAt);
  EXPECT_EQ(offerText(), "ADD_MOVES") << "the offer stands again";
  EXPECT_EQ(layer->flow().result(), Result::Lost);
  EXPECT_EQ(GameData::getCoins(), 5);
}

}  // namespace
