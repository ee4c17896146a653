#pragma once
// The level's head-up display: the score, moves and boss health with their captions, the boss's health
// dial, the pause button, the coin counter rolling to the balance, the goal and boss icons laid into the
// top panel's plaques, and the feedback the sounds alone would leave easy to miss (a cascade's bonus, a
// refused travel, a continue offer without the coins). Its nodes stand in the parent it is built into;
// the counts they show belong to the level, which the HUD reads through HudStage and never changes.
#include <cstdint>

#include "board/Board.h"
#include "engine/Types.h"

namespace eng {
class BitmapLabel;
class Node;
class ProgressTimer;
class Sprite;
}  // namespace eng

class TouchableSprite;

// What the HUD asks of the level it stands in.
class HudStage {
 public:
  virtual ~HudStage() = default;
  virtual int score() const = 0;
  // The points to reach; 0 on a level without a score goal.
  virtual int scoreTarget() const = 0;
  virtual int movesLeft() const = 0;
  // 0 on a level without a move limit.
  virtual int moveLimit() const = 0;
  virtual bool bossLevel() const = 0;
  virtual int bossHealth() const = 0;
  virtual int bossMaxHealth() const = 0;
  // The collect goals and the boss's colours, one icon each.
  virtual int goalCount() const = 0;
  virtual int bossColorCount() const = 0;
  // The saved coin balance.
  virtual int coins() const = 0;
  // The board in the HUD's parent: the top row's centre line, the left edge, how far the board's bricks
  // are slid from there, and the size of a cell.
  virtual float boardTop() const = 0;
  virtual float boardLeft() const = 0;
  virtual eng::Vec2 boardOffset() const = 0;
  virtual eng::Size cellSize() const = 0;
  virtual Board boardValue() const = 0;
  // The node carrying the lifted group, or null.
  virtual eng::Node* liftedGroup() const = 0;
  // The first lesson lifts its marks above the dim that covers the rest of the board.
  virtual bool lessonAboveBoard() const = 0;
};

class LevelHud {
 public:
  // The columns blocking a refused travel, and the lifted group's blinks, carry this tag.
  static constexpr int kRefusalTag = 341;
  static constexpr int kRefusalZ = 4;
  static constexpr eng::Color3B kRefusalRed{255, 70, 70};
  // Goal colours 0..5 (5: cracked bricks); each tags an icon, its glow, its counter and its done mark.
  static constexpr int kGoalColors = BrickKind::kGoalColors;

  // The coin counter's roll toward the balance.
  struct CoinRoll {
    bool counting = false;
    int pending = 0;  // coins still to roll through
    int step = 0;     // coins a frame
    int shown = 0;
    int soundId = -1;  // the counting sound, -1 when silent
  };

  explicit LevelHud(HudStage& stage);

  // Builds the dial, the labels, the pause button and the coin counter into `parent`, hidden until a
  // level shows them, for a window of that size.
  void build(eng::Node* parent, eng::Size window);
  // A level was read: the labels, the dial and their captions for its kind, at their starting counts.
  void showForLevel();
  // Icons for a boss colour and a collect goal (colour 5: cracked bricks) with its counter, placed by
  // layOut.
  void addBossIcon(int color);
  void addGoalIcon(int color, int count);
  void removeGoalIcons();
  // Lays the HUD for the level's goals into the top panel's plaques.
  void layOut();

  // The counts as the stage reports them now; the score may also show a count of its own (a bonus rolling
  // in).
  void showScore();
  void showScore(int points);
  void showMoves();
  // The boss's health, with the dial turning to it.
  void showBossHealth();

  // The coin counter at the balance at once, or rolling by `amount` to it, one step a frame.
  void showBalance();
  void rollCoins(int amount);
  void stepCoinCounter();
  // The roll is forgotten and the counter stands at the balance (the scene comes on screen).
  void resetCoinCounter();
  void fadeCoins(uint8_t opacity);
  // The coin counter shakes (a continue it cannot pay for).
  void shakeCoins();

  // The cascade bonus rising and fading at a wave, in the parent's coordinates.
  void showCascadeBonus(eng::Vec2 at, int points);
  // A refused travel or drop: the lifted group flashes red and shakes where it is, and each column in its
  // way flashes red and shakes (nodes tagged kRefusalTag).
  void showRefusedTransit(int from, int to, int count);

  TouchableSprite* pauseButton() const { return pauseButton_; }
  TouchableSprite* coinButton() const { return coinButton_; }
  eng::BitmapLabel* coinsLabel() const { return coinsLabel_; }
  eng::BitmapLabel* scoreLabel() const { return scoreLabel_; }
  eng::BitmapLabel* scoreCaptionLabel() const { return scoreCaptionLabel_; }
  eng::BitmapLabel* movesLabel() const { return movesLabel_; }
  eng::BitmapLabel* movesCaptionLabel() const { return movesCaptionLabel_; }
  eng::BitmapLabel* bossHealthLabel() const { return bossHealthLabel_; }
  eng::BitmapLabel* healthCaptionLabel() const { return healthCaptionLabel_; }
  eng::Sprite* bossHealthFrame() const { return bossHealthFrame_; }
  eng::ProgressTimer* bossHealthBar() const { return bossHealthBar_; }
  eng::BitmapLabel* completeLabel() const { return completeLabel_; }
  // Open for the tests that set a roll up by hand.
  CoinRoll& coinRoll() { return coinRoll_; }

 private:
  void buildCoins();

  HudStage& stage_;
  eng::Node* parent_ = nullptr;
  eng::Size window_;
  eng::Sprite* bossHealthFrame_ = nullptr;
  eng::ProgressTimer* bossHealthBar_ = nullptr;
  TouchableSprite* pauseButton_ = nullptr;
  eng::BitmapLabel* scoreLabel_ = nullptr;
  eng::BitmapLabel* scoreCaptionLabel_ = nullptr;
  eng::BitmapLabel* bossHealthLabel_ = nullptr;
  eng::BitmapLabel* healthCaptionLabel_ = nullptr;
  eng::BitmapLabel* movesLabel_ = nullptr;
  eng::BitmapLabel* movesCaptionLabel_ = nullptr;
  eng::BitmapLabel* completeLabel_ = nullptr;
  TouchableSprite* coinButton_ = nullptr;
  eng::BitmapLabel* coinsLabel_ = nullptr;
  CoinRoll coinRoll_;
};
