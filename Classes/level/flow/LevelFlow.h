#pragma once
// The level's flow: the goals and their counters, moves and score, the boss's health, the end check that
// decides a level once, the stars and bonuses of a win and the win saved into the progress. The counters
// are its own; what the scene shows, plays or stops it asks through FlowStage, and what the map keeps of
// the run through level::mapLink().
#include <array>
#include <vector>

#include "board/LookAhead.h"

struct LevelFile;

// One collect goal: a colour index (5 = cracked bricks) and how many to destroy.
struct CertainColor {
  int color = 0;
  int count = 0;
};

// What the flow asks of the level it runs in.
class FlowStage {
 public:
  virtual ~FlowStage() = default;
  virtual int levelIndex() const = 0;
  virtual bool bossLevel() const = 0;
  // How many of the boss colours are in use.
  virtual int bossColorCount() const = 0;
  // Cascade tests are still to run: the chain has not settled.
  virtual bool chainRunning() const = 0;
  // The rows above the tallest column, each paid at a win.
  virtual int emptyRows() const = 0;
  // The HUD, which reads the counts from the flow: these points against the target, the moves left, the
  // boss's health, a goal counted down.
  virtual void showScore(int points) = 0;
  virtual void showMoves() = 0;
  virtual void showBossHealth() = 0;
  virtual void showGoalCounted(int goalColor, int left) = 0;
  // The ending has begun: no group may land any more, and the board stops.
  virtual void stopBoard() = 0;
  // The win's show: the row bonus stripe by stripe, the completion window, then each move left flying
  // into the score (each calls back minusMoves).
  virtual void showWin(int emptyRows, int movesLeft) = 0;
  virtual void showLoss() = 0;
  // A move left became points: the window's score and the HUD's.
  virtual void showMoveBonus(int score) = 0;
  virtual void stopHeroIdle() = 0;
  virtual void stopBossIdle() = 0;
};

class LevelFlow {
 public:
  static constexpr int kMaxGoals = BrickKind::kGoalColors;
  static constexpr int kRowBonus = 20;
  static constexpr int kMoveBonus = 20;
  enum class Result { Playing, Won, Lost };

  explicit LevelFlow(FlowStage& stage);

  // --- a level opens ---
  // Play stops and waits; no end is pending.
  void resetForOpening();
  // The file's targets: score, moves, the boss's health, how many collect goals.
  void readTargets(const LevelFile& file);
  // The collect goals drawn for the level; each starts with its full count, other colours count nothing.
  void setGoals(const std::vector<CertainColor>& goals);
  void setBossColor(int index, int color);

  // --- play ---
  // Adds points and shows them; reaching the target ends the level once the board has settled.
  void addBoardScore(int points);
  // A broken brick of goal colour 0..5 counts down its collect goal, if the level has one.
  void countGoalColor(int goalColor);
  // A boss-colour break takes one from the boss's health.
  void hitBoss();
  // A drop that counts: the moves left go down; the last one finishes the level, and the end check runs
  // unless the drop broke bricks (the chain's end runs it then).
  void countMove(bool exploded);
  void fireballLaunched() { ++fireballsInFlight_; }
  void fireballLanded() { --fireballsInFlight_; }
  void setPlayStopped(bool stopped) { playStopped_ = stopped; }
  // A landing filled a column: the reason shown is the bricks, unless the same drop used the last move.
  void loseOnLanding();
  // The bricks reached the line.
  void loseByHeight();
  // The continue offer was bought: play goes on, with more moves unless the rows were cleared instead.
  void continuePlay(bool moreMoves);
  // A level opened into the layer waits for Play.
  void forgetResult() { result_ = Result::Playing; }
  // The continue offer's price can be paid.
  bool affordsContinue() const;
  // Coins earned or spent (negative) go into the saved progress at once.
  void storeCoins(int amount);

  // --- the end ---
  // The end check: acts once per level, and only when an end flag is set.
  void endLevel();
  // Stars for the moves left: 3 without a move limit.
  int starsForWin() const;
  // One move left turned into points at the end of a won level.
  void minusMoves();
  // One stripe of the row bonus counted into the shown score.
  void refreshScore();
  // With neither a move limit nor moves left, the level's character ends its idle cycle.
  void stopIfNoMoves();

  // --- readings ---
  int score() const { return score_; }
  // The score the HUD shows while the win's row bonus counts in.
  int shownScore() const { return shownScore_; }
  int maxScore() const { return maxScore_; }
  int maxStep() const { return maxStep_; }
  int movesLeft() const { return movesLeft_; }
  // Drops that counted as moves since the level opened, with or without a move limit.
  int movesPlayed() const { return movesPlayed_; }
  int bossHealth() const { return bossHealth_; }
  int bossMaxHealth() const { return bossMaxHealth_; }
  int starsEarned() const { return starsEarned_; }
  bool levelFinished() const { return finished_; }
  bool levelLost() const { return lost_; }
  bool playStopped() const { return playStopped_; }
  bool overflowed() const { return overflowed_; }
  // What the last end check decided.
  Result result() const { return result_; }
  // The level's goals; the first collectCount are in use.
  int collectCount() const { return collectCount_; }
  const std::array<CertainColor, kMaxGoals>& levelCertainColors() const { return levelCertainColors_; }
  // Bricks still to destroy per goal colour 0..5; -1 for a colour that is no goal.
  const std::array<int, kMaxGoals>& curCertainColors() const { return curCertainColors_; }
  // Colour indices that hurt the boss; the first FlowStage::bossColorCount are in use.
  const std::array<int, kMaxGoals>& bossColors() const { return bossColors_; }
  // Collect goals whose count has not reached 0.
  int goalsLeft() const;
  // The goals still open, in the terms a move chooser values moves by.
  GoalsLeft openGoals() const;

  // --- a state set outright (tests, and a level opened at a given point) ---
  void setScore(int score) { score_ = score; }
  void setMaxScore(int target) { maxScore_ = target; }
  void setMovesLeft(int moves) { movesLeft_ = moves; }
  void setColorLeft(int goalColor, int left) { curCertainColors_[static_cast<size_t>(goalColor)] = left; }
  // A full health bar of that many hits.
  void setBossHealth(int health) { bossHealth_ = bossMaxHealth_ = health; }
  void setLevelFinished(bool finished) { finished_ = finished; }
  void setOverflowed(bool overflowed) { overflowed_ = overflowed; }
  void setStarsEarned(int stars) { starsEarned_ = stars; }

 private:
  // Bonuses, stars, saving and the completion window after a win.
  void runWinSequence();
  // Stores the stars and a better score, raises the map's total and unlocks the next level.
  void saveWin(int finalScore);

  FlowStage& stage_;
  std::array<CertainColor, kMaxGoals> levelCertainColors_{};
  std::array<int, kMaxGoals> curCertainColors_{-1, -1, -1, -1, -1, -1};
  std::array<int, kMaxGoals> bossColors_{};
  int collectCount_ = 0;
  int score_ = 0;
  int shownScore_ = 0;
  int maxScore_ = 0;
  int maxStep_ = 0;
  int movesLeft_ = 0;
  int movesPlayed_ = 0;
  int bossHealth_ = 0, bossMaxHealth_ = 0;
  int starsEarned_ = 0;
  bool finished_ = false;
  bool lost_ = false;
  bool playStopped_ = true;
  bool overflowed_ = false;
  // Fireballs on their way to the boss; a level the boss lost ends when the last one hits.
  int fireballsInFlight_ = 0;
  Result result_ = Result::Playing;
};
