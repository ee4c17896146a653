#pragma once
// The board's pictures: the columns of records, each with its sprites, the lifted group and the groups in
// flight, and the playing out on sprites of what each rule of board/ reported (delays, sounds, bursts, the
// freeze throw, the clearing's slide). A rule runs on boardValue(); adoptBoard takes its result back,
// finding every record, and so its pictures, by id. What the level does with a drop, a break or a height
// (score, goals, the boss, moves, the end check, lessons, the HUD, sound) the board asks of BoardStage.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "board/Board.h"
#include "engine/Types.h"
#include "level/board_view/BrickStruct.h"
#include "level/board_view/TapStruct.h"

namespace eng {
class Animation;
class CallFuncO;
class Node;
class ParticleSystemQuad;
class Ref;
class Sprite;
class SpriteBatch;
class Touch;
}  // namespace eng

struct LevelFile;

// What the board asks of the level it stands in.
class BoardStage {
 public:
  virtual ~BoardStage() = default;
  // The layer that carries the lifted group, points, fireballs, the ice ball and the delayed cascades.
  virtual eng::Node* layer() = 0;

  // --- the level's state ---
  virtual bool levelFinished() const = 0;
  virtual bool levelLost() const = 0;
  virtual bool playStopped() const = 0;
  virtual bool paused() const = 0;
  // Moves left under a move limit; -1 without one.
  virtual int movesLeft() const = 0;

  // --- the flow ---
  virtual void addScore(int points) = 0;
  // A broken brick of goal colour 0..5.
  virtual void countGoalColor(int goalColor) = 0;
  // A drop that counts as a move (after the boss's throw for it).
  virtual void countMove(bool exploded) = 0;
  virtual void endLevel() = 0;
  // A row found the board too high, or the lifted group with no room: the row may still come.
  virtual void setOverflowed(bool overflowed) = 0;
  // Loss by height: lost, finished and overflowed, then the end check.
  virtual void loseByOverflow() = 0;
  // A landing left a column over the line: lost, by height unless the moves ran out with it.
  virtual void loseAfterLanding() = 0;

  // --- the boss ---
  virtual bool bossLevel() const = 0;
  virtual int bossHealth() const = 0;
  // The colour indices that hurt the boss (and that it freezes).
  virtual std::vector<int> bossColors() const = 0;
  virtual void hitBoss() = 0;
  // A counted move brings the boss's throw one closer: true when it is due now.
  virtual bool freezeDue() = 0;
  virtual void throwIce(float side) = 0;
  virtual eng::Vec2 bossPosition() const = 0;
  virtual void fireballLaunched() = 0;
  // A fireball reached the boss.
  virtual void fireballHit() = 0;
  // The boss's hit sound may play again; asking takes it.
  virtual bool takeHitSound() = 0;
  virtual eng::Animation* explosionAnimation() const = 0;
  virtual eng::Animation* freezeAnimation() const = 0;

  // --- the lessons ---
  // The first lesson is on: its nodes stand above the board and rows do not come.
  virtual bool firstLessonRuns() const = 0;
  // ... and waits for the dropped group to land.
  virtual bool firstLessonLanding() const = 0;
  // Each answers true when the lesson refuses the column.
  virtual bool lessonRefusesLift(int column) = 0;
  virtual bool lessonRefusesDrop(int column) = 0;
  virtual void lessonGroupLanded() = 0;
  // A touch the board refuses (over the HUD, or while play does not run).
  virtual void touchRefused() = 0;
  // The freeze lesson holds the board from the throw on and shows at the ice.
  virtual bool freezeLessonRuns() const = 0;
  virtual void holdForFreezeLesson() = 0;
  virtual void runFreezeLesson(float delay, brickStruct* brick) = 0;

  // --- the HUD and sound ---
  // A refused travel or drop of `count` bricks.
  virtual void showRefusedTransit(int from, int to, int count) = 0;
  virtual void showCascadeBonus(eng::Vec2 at, int points) = 0;
  // name: an eng::RefString, played with the level's rising pitch.
  virtual void playEffectAfterDelay(eng::Ref* name) = 0;
  virtual eng::CallFuncO* delayedEffect(const char* name) = 0;
};

class BoardView {
 public:
  static constexpr int kColumns = Board::kColumns;
  static constexpr float kColumnWidth = 80;
  static constexpr float kRowHeight = 50;
  static constexpr float kBoardWidth = 640;
  using FlyingGroups = std::vector<std::unique_ptr<tapStruct>>;

  explicit BoardView(BoardStage& stage);

  // --- building (BoardBuild.cpp), once, into the stage's layer ---
  // The shards' and the bricks' batches and the overlay of groups in flight and effects.
  void createBatches();
  // Where the board stands in a window of that size.
  void setGeometry(eng::Size window);
  // The platform with its glow, the row timer's bar (into `partsBatch`) and the laser under the group.
  void buildFrame(eng::Node* partsBatch);

  // --- opening a level (BoardOpen.cpp) ---
  // The lifted group, the groups in flight and the overlay's effects go; the laser and the glow go dark.
  void forgetGroupsAndEffects();
  // The board's counters from the file.
  void applyLevelFile(const LevelFile& file);
  // No cascade test waits and the row timer starts from 0.
  void restartPlay();
  // The board back at the top, the last level's bricks gone, the file's columns built with their
  // sprites. Answers how many bricks take hits (the crack goal's count).
  int buildColumns(const LevelFile& file);
  void restartRowTimerBar();

  // --- records and the board value (BoardValueSync.cpp, BoardTables.cpp, BoardLog.cpp) ---
  // The board part of the records, for a rule to run on.
  Board boardValue() const;
  // Takes back what a rule left: records (from the columns and `incoming`) are found by id and rearranged,
  // new ids get fresh records without pictures, the counters follow. Answers the records no longer on the
  // board, in the order they stood.
  BrickColumn adoptBoard(const Board& board, BrickColumn incoming = {});
  // The brick record at (row, column), or null off the board.
  brickStruct* brickAt(int row, int column);
  // The dev build's check after every phase: a broken board stops the program with what is wrong.
  void validateBoard(bool holesClosed) const;
  eng::Vec2 cellPosition(int column, int row) const;
  // Atlas frame of a kind (from the kind table; "" for a kind without one); a cracked brick's name takes its
  // picture number.
  static std::string brickFrameName(int kind, int crackPicture);
  static std::string glowFrameName(int kind, int crackPicture);
  // Height of the tallest column, holes included.
  int tallestColumnHeight() const;
  // Largest (records - 1) of a column holding a cracked brick and (records) of any other column.
  int rowHeight() const;
  // The board as text, in the form a level table can be pasted from, one line per element.
  std::vector<std::string> currentBlocksLines() const;
  // Writes them to the log (a debugging aid).
  void logCurrentBlocks() const;

  // --- lifting and dropping (Lift*.cpp) ---
  // A touch the level let through; answers whether the board claims it.
  bool touchBegan(eng::Touch* touch);
  void touchMoved(eng::Touch* touch);
  void touchEnded(eng::Touch* touch);
  // The column under a touch (may exceed 7 right of the board).
  int getTapIndex(const eng::Touch* touch) const;
  // The column of a node centred at x.
  int getBlockIndex(float x) const;
  // The lifted group at the end of a level: it breaks where it hangs.
  void destroyTapNode();
  // The node carrying a flying group (ids share tag values with effect sprites, so the kind is checked).
  eng::Node* flyingGroupNode(const tapStruct& tap) const;

  // --- breaks (Match*.cpp) ---
  void colorBurst(int colorIndex, eng::Vec2 at, eng::Node* parent, int zOrder);
  void lightningFlash(eng::Vec2 at);
  // The delayed explosion of one brick; `kind` is the kind its exploding sprite carries.
  void explodeNow(eng::Sprite* explodingSprite, eng::Sprite* glow, int kind);
  // The burst of a brick sprite taken off the board, carrying its kind; no points, no goals.
  void explodeCrackNow(eng::Sprite* sprite, int kind);

  // --- rows (Gravity*.cpp, ClearRowsAfterOverflow.cpp) ---
  // One step of the row timer (scheduled by the level every half second).
  void addOneRowTimer(float dt);
  void addOneRow();
  // Holes close toward the top, except above a crack; sprites then settle into their cells after `delay`.
  void removeNoColor();
  void refreshBlockPosition(float delay);
  // The second chance after an overflow: five rows go, the board slides back toward the top.
  void clearRowsAfterOverflow();

  // --- what the level, its parts and tests look at ---
  std::array<BrickColumn, kColumns>& columns() { return columns_; }
  const std::array<BrickColumn, kColumns>& columns() const { return columns_; }
  // The lifted group; element 0 is the former foot.
  BrickColumn& tapBricks() { return tapBricks_; }
  const BrickColumn& tapBricks() const { return tapBricks_; }
  FlyingGroups& flyingTaps() { return flyingTaps_; }
  const FlyingGroups& flyingTaps() const { return flyingTaps_; }
  // Carries the lifted group's sprites; null while none is lifted.
  eng::Node*& tapNode() { return tapNode_; }
  eng::Node* tapNode() const { return tapNode_; }
  // The lifted group has travelled sideways since the touch began.
  bool tapMoved() const { return tapMoved_; }
  float boardTopY() const { return boardTopY_; }
  float bottomRowY() const { return bottomRowY_; }
  float boardLeftX() const { return boardLeftX_; }
  int columnCapacity() const { return columnCapacity_; }
  int randColor() const { return randColor_; }
  eng::SpriteBatch* boardNode() const { return boardNode_; }
  eng::Node* overlayNode() const { return overlayNode_; }
  eng::Sprite* laser() const { return laser_; }
  eng::Sprite* platformGlow() const { return platformGlow_; }
  eng::Sprite* rowTimerBar() const { return rowTimerBar_; }
  float rowTimerElapsed() const { return rowTimerElapsed_; }
  // Cascade tests still to come: while any is, the board has not settled and the end check waits.
  int cascadeTestsPending() const { return cascadeTestsPending_; }
  int comboStep() const { return comboStep_; }
  // Where the lifted group is bound (its column's foot on the bottom line once it travelled), and the
  // column it counts as lifted from.
  eng::Vec2 tapTarget() const { return tapTarget_; }
  int tapColumn() const { return tapColumn_; }
  // The id the next dropped group gets.
  uint8_t& nextTapId() { return nextTapId_; }
  float addRowLeft() const { return addRowLeft_; }
  // The specials standing on the board and in the lifted and flying groups, by the board's count.
  int& lightsCount() { return lightsCount_; }
  int& bombsCount() { return bombsCount_; }
  int& stealCount() { return stealCount_; }
  const BrickColumn& removedTopBricks() const { return removedTopBricks_; }

 private:
  // The record of that id, taken out of `records`; null when it is not among them.
  static std::unique_ptr<brickStruct> takeRecord(BrickColumn& records, uint32_t id);
  brickStruct* recordAt(Cell cell);

  // Lifting and dropping (Lift*.cpp).
  // Plays "wrong.mp3" and answers false when a column on the way has no room for `count` bricks.
  bool checkTransitBetweenCols(int from, int to, int count);
  void fillTapBricksForIndex(int column);
  // True when the drop was refused.
  bool endTouchAnimation(eng::Touch* touch, bool withSound);
  void animationEnded(eng::Node* node);
  void pullTapGroupDown(int column);
  void catchFlyingGroup(size_t flyingIndex);
  void moveTapGroupSideways(int from, int to);
  eng::ParticleSystemQuad* makeTrail(int kind);
  void joltColumn(int column);
  void fadeLandedGlows(eng::Node* groupNode, bool exploded, bool crackedColumn);
  // The flying group over a column, or -1.
  int flyingGroupOverColumn(int column) const;
  // The level is over, stopped or paused: touches do nothing to the board.
  bool playHalted() const;
  // The layer z of the lifted group: above the board, and above the first lesson's marks while it runs.
  int liftedZ() const;

  // Matching and explosions (Match*.cpp).
  bool getexplode4(int row, int column, int kind, int& count);
  void cleanup(int row, int column, int kind);
  void startExplode(int row, int column, int kind, int depth, int& maxDepth);
  // The pictures of an explosion: each record reached gives up its sprite or ice and breaks after its delay.
  void applySpread(const BoardSpread& spread);
  void applyHit(const BoardHit& hit);
  // Special bricks whose explosion is still to come, which their counters still count.
  void countPendingBreak(int carriedKind, int delta);
  void lowerSpecialCount(SpecialCounter counter);
  void reorderBlocks();
  // The follow-up of an explosion wave: movers marked, holes closed, settling and the next cascade test.
  void followUpExplosion(int maxDepth);
  void checkCombo();
  void shardPuff(eng::Sprite* sprite, bool white);
  void bombBlast(eng::Sprite* sprite);
  void flyFireball(int colorIndex, eng::Vec2 from);
  bool isBossColor(int colorIndex) const;

  // Gravity and new rows (Gravity*.cpp).
  void applyHeightRuleAfterLanding(bool exploded);
  void applyHeightRuleAfterCascade();
  void applyHeightRuleForNewRow(int heightBeforeRow);
  void pulsePlatformGlow(float fadeIn, float fadeOut);
  void lightPlatformGlow();
  // Keeps the column's bricks from `start` to the foot (and the groups flying over it) where they are on
  // screen.
  void holdColumnFrom(int column, size_t start);
  // The lifted group would not fit under its column any more.
  bool liftedGroupOverflows() const;
  // Loss by height: the platform lights up and play stops.
  void loseByOverflow();

  // Special bricks (FreezeMove.cpp, CrackCleanup.cpp, ClearRowsAfterOverflow.cpp).
  // The boss's ice throw, run for every counted move before the move counter goes down.
  void startFreezMove();
  // The unfrozen brick of a boss colour the boss throws at, or null when every one is frozen.
  brickStruct* chooseFreezeTarget();
  // Effects of columns pinned by a crack leave their records, so that new rows can hold them in place.
  void checkCrack();
  void remove5RowBricks();
  void clearBoard();
  void addBrickSprite(brickStruct& brick, int column, int row);

  BoardStage& stage_;

  // Geometry (set when the layer is built).
  uint8_t columnCapacity_ = 14;
  float boardTopY_ = 0;                         // y of row 0
  float bottomRowY_ = 0;                        // y of the lowest row, where lifted groups wait
  float boardLeftX_ = 0;                        // left edge of column 0
  std::array<BrickColumn, kColumns> columns_;   // element 0 is the top brick, the last the foot
  uint32_t nextBrickId_ = 1;                    // the id the next record gets
  OffBoardSpecials pendingBreaks_;              // specials broken whose explosion has not come yet
  eng::SpriteBatch* boardNode_ = nullptr;       // "bricks.png" batch holding the bricks in columns
  eng::Node* overlayNode_ = nullptr;            // groups in flight and effects
  eng::SpriteBatch* particlesBatch_ = nullptr;  // shards of the bursts

  // Counters read from the level file.
  int randColor_ = 1;
  int maxLights_ = 0, lightsCount_ = 0;
  int maxBombs_ = 0, bombsCount_ = 0;
  int maxSteal_ = 0, stealCount_ = 0;
  float addRowTime_ = 0, addRowLeft_ = 0;

  // Lift and drop.
  BrickColumn tapBricks_;
  eng::Node* tapNode_ = nullptr;
  eng::Vec2 tapTarget_;
  bool tapMoved_ = false;
  int lastTapColumn_ = 0;
  int tapColumn_ = 0;
  FlyingGroups flyingTaps_;
  uint8_t nextTapId_ = 0;
  eng::Sprite* laser_ = nullptr;

  // Matching and gravity.
  int comboStep_ = 1;
  int cascadeTestsPending_ = 0;
  float rowTimerElapsed_ = 0;
  float latchedRowInterval_ = 0;
  eng::Sprite* rowTimerBar_ = nullptr;
  eng::Sprite* platformGlow_ = nullptr;

  // Records cleared off the top, until their sprites go at the end of the slide.
  BrickColumn removedTopBricks_;
};
