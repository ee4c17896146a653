#pragma once
// The hero and the boss in the flask above the board: their sprites and frame animations, the idle
// cycles with their sounds, what a tap on either does, the boss's ice throw and their parts in a level's
// ending. They learn what the level is doing only through CharacterStage, and change nothing of it but
// what CharacterStage offers.
#include <array>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/SpriteFrame.h"
#include "engine/Types.h"

namespace eng {
class CallFuncO;
class Node;
class Sprite;
}  // namespace eng

class TouchableSprite;

// What the characters ask of the level they stand in.
class CharacterStage {
 public:
  virtual ~CharacterStage() = default;
  virtual bool bossLevel() const = 0;
  virtual bool playStopped() const = 0;
  virtual bool levelFinished() const = 0;
  virtual bool levelLost() const = 0;
  virtual int bossHealth() const = 0;
  // The boss lies dead in front of the panel and may be tapped once (the level forgets it when left).
  virtual bool bossLiesDead() const = 0;
  virtual void setBossLiesDead() = 0;
  // An action that plays `name` with the level's rising pitch.
  virtual eng::CallFuncO* delayedEffect(const char* name) = 0;
  // The dead boss bursts into shards at `at`.
  virtual void burstBoss(eng::Vec2 at) = 0;
  // A last fireball hit: the level's end check.
  virtual void endLevel() = 0;
};

class LevelCharacters {
 public:
  // The kept frame animations.
  enum class Move {
    HeroBlink,
    HeroEars,
    HeroJump,
    HeroWaves,
    HeroSad,
    BossBlink,
    BossDropLeft,
    BossDropRight,
    BossKick,
    BossShake,
    BossDeath,
    BossDead,
  };
  static constexpr int kMoves = static_cast<int>(Move::BossDead) + 1;
  // Each animation with the frame names it is built from, in order. An animation skips a name the atlases
  // lack, so this table is what the built frames are checked against.
  struct AnimationRecipe {
    Move move;
    std::vector<std::string> frameNames;
    float delay;
  };
  static std::vector<AnimationRecipe> animationRecipes();

  explicit LevelCharacters(CharacterStage& stage);

  // Builds the animations, the black hole, the boss and the hero into `parent` (the panel's batch), centred
  // at the top of a window `width` x `height`.
  void build(eng::Node* parent, eng::Size window);
  // A level was read: the boss back in its place behind the panel, and only the level's character shown.
  void showForLevel();
  // The level's character: the boss on a boss level, the hero otherwise.
  eng::Node* shownCharacter() const;
  eng::Vec2 bossPosition() const;

  // One idle step: an animation, then a pause of 1 or 2 s, then the next step.
  void runGoodHeroAnimation();
  void stopGoodPersAnimation();
  // Ends by itself while play is stopped.
  void runBossAnimation();
  void stopBossAnimation();
  // Play (re)starts: the boss, whose idle cycle ended while play was stopped, comes alive again.
  void restartBossIdle();
  // A tap on the hero or the boss (the sender); the dead boss bursts.
  void touchHero(eng::Ref* sender);
  void celebrateWin();
  void mournLoss();
  // A fireball reached the boss: the black hole flashes, and a last hit ends the level.
  void paintColba();
  // The boss throws its ice ball to the left (side > 0) or to the right.
  void throwIce(float side);

  TouchableSprite* hero() const { return hero_; }
  TouchableSprite* boss() const { return boss_; }
  eng::Sprite* blackHole() const { return blackHole_; }
  eng::Animation* animation(Move move) const;

  // The idle steps since the hero's last sound and the boss's last taunt are kept for the run; a fresh
  // count starts here.
  static void restartSoundCounts();

 private:
  // The end of the boss's death: it lies in front of the panel and may be tapped.
  void rollOut();
  void rollOut1();

  CharacterStage& stage_;
  eng::Node* parent_ = nullptr;
  TouchableSprite* boss_ = nullptr;
  TouchableSprite* hero_ = nullptr;
  eng::Sprite* blackHole_ = nullptr;
  std::array<eng::RefPtr<eng::Animation>, kMoves> animations_;
  static int heroSoundCounter;
  static int bossTauntCounter;
};
