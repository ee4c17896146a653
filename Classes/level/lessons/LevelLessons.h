#pragma once
// The lessons: the first level's guided exercise (welcome texts, then the run at the foot of column 6
// lifted and dropped on column 1), the messages of the special bricks at Play and of the first freeze,
// the lesson window, finger, text and marks, and which lift and drop a running lesson refuses. The
// lesson stage and step are its own; the board, the dim, play and the rising-pitch sounds it reaches only
// through LessonStage.
#include <string>

#include "engine/Types.h"

namespace eng {
class CallFuncO;
class Node;
class Sprite;
}  // namespace eng

class LabelTTF;
struct brickStruct;

// What the lessons ask of the level they run in.
class LessonStage {
 public:
  virtual ~LessonStage() = default;
  // The lesson window, the finger and the marks stand in the layer; positions are in its space.
  virtual eng::Node* layer() = 0;
  // The board's records: row 0 is a column's top, its height bounds the row.
  virtual int columnHeight(int column) const = 0;
  virtual const brickStruct& brick(int column, int row) const = 0;
  // Where a cell stands in the bricks' node.
  virtual eng::Vec2 cellPosition(int column, int row) const = 0;
  // The y of the lowest row, where a lifted group waits.
  virtual float bottomRowY() const = 0;
  // Atlas frame of a kind's brick ("" for a kind without one).
  virtual std::string brickPicture(int kind, int crackPicture) const = 0;
  // The bricks' node; the overlay of the groups in flight and the beam under a lifted group, which the
  // first lesson lifts above the dim.
  virtual eng::Node* boardNode() = 0;
  virtual eng::Node* overlay() = 0;
  virtual eng::Sprite* laser() = 0;
  // The dim behind the level window, which a lesson message shares.
  virtual eng::Node* dim() = 0;
  virtual void setPlayStopped(bool stopped) = 0;
  virtual void resumeGame() = 0;
  // Play's resume is cancelled and the board paused: it waits for a message.
  virtual void holdBoard() = 0;
  // The level window in its start state, after the first lesson.
  virtual void startLevel() = 0;
  // An action that plays `name` with the level's rising pitch.
  virtual eng::CallFuncO* delayedEffect(const char* name) = 0;
};

class LevelLessons {
 public:
  // Lesson stages: 0..3 the special bricks' lessons at Play (lightning, metal, cracked, bomb).
  static constexpr int kFreezeLessonStage = 4;
  static constexpr int kNoLessonStage = 5;
  // The first level's, which lifts some nodes above the board while it teaches.
  static constexpr int kFirstLessonStage = 6;
  // Lesson steps.
  static constexpr int kLessonWaiting = 2;      // a lesson waits for Play, or is showing
  static constexpr int kLessonDismissable = 3;  // a touch closes the message
  static constexpr int kLessonLiftStep = 4;     // the first lesson waits for the lift in column 6
  static constexpr int kLessonDropStep = 5;     // ... for the drop on column 1
  static constexpr int kLessonLandingStep = 6;  // ... for the group to land
  static constexpr int kDeadBossStep = 7;       // the dead boss may be tapped

  explicit LevelLessons(LessonStage& level);

  // A level opens: its lesson stage and step, and the overlay above the dim for the first lesson.
  void openLevel(int levelIndex);
  // The scene leaves the stage: the lesson nodes go, and so does the dead boss's mark.
  void leaveStage();

  int stage() const { return stage_; }
  int step() const { return step_; }
  // Test support: a lesson stage or step set directly.
  void setStage(int stage) { stage_ = stage; }
  void setStep(int step) { step_ = step; }
  // The first lesson is on: the board runs for the exercise but rows do not come.
  bool firstLessonRuns() const { return stage_ == kFirstLessonStage; }
  // No lesson is set for the level and no step is on (the dead boss's mark counts as one).
  bool idle() const { return stage_ == kNoLessonStage && step_ == 0; }
  // The dead boss lies in front of the panel and may be tapped once; kept as a step, which leaving clears.
  bool bossLiesDead() const { return step_ == kDeadBossStep; }
  void setBossLiesDead() { step_ = kDeadBossStep; }

  // Null until the first lesson of a stay on stage makes them.
  eng::Sprite* window() const { return window_; }
  eng::Sprite* finger() const { return finger_; }
  LabelTTF* text() const { return text_; }

  void createLessonLabels();
  // The lesson text of that key, drawn smaller when a line would not fit the lesson window.
  void setLessonText(const char* key);
  // The lesson text of that key at the size every lesson text of the language shares: the size at which
  // the one that needs the most room fits, so no lesson reads smaller than another.
  void showLessonText(const char* key);

  // The first level's exercise, at the start of its level (level/lessons/LessonFirstLevel.cpp).
  void runLesson1();
  // The board's checks during the first lesson. Each answers true when the lesson refuses the column
  // (after playing "wrong.mp3"); an accepted column moves the lesson on.
  bool lessonRefusesLift(int column);
  bool lessonRefusesDrop(int column);
  // A dropped group landed: the first lesson's marks go, and its end follows.
  void lessonGroupLanded();
  void endLesson1();

  // A special brick's lesson at Play, and the freeze lesson for `brick` after `delay` seconds
  // (level/lessons/LessonSpecialBricks.cpp).
  void runLesson2();
  void runLesson3(float delay, const brickStruct* brick);
  void endLesson2();

  // The highlight is up: the first lesson hands the board to the player; a message may now be closed.
  void accessTapBlock1();
  // A touch the board refuses closes a lesson message that may be closed.
  void dismissLesson();

 private:
  // The message window, its text and the dim come in after `delay`, stay a while and go; the game resumes
  // with the dim's fade.
  void showMessage(const char* textKey, float delay);

  LessonStage& level_;
  int stage_ = kNoLessonStage;
  int step_ = 0;
  eng::Sprite* window_ = nullptr;
  eng::Sprite* finger_ = nullptr;
  LabelTTF* text_ = nullptr;
};
