// What the board's pictures may ask of the level layer: the level's state, the flow's counters (score,
// goals, the boss, moves, the end check and loss by height), the boss's throw and fireballs, the lessons'
// checks, the HUD's feedback and the rising-pitch sounds.
#include <algorithm>

#include "level/LevelEditor.h"

namespace {
// The boss's hit sound plays at most once in this many seconds.
constexpr float kHitSoundSpacing = 1.5f;

// Answers the board on behalf of the level layer: queries read the layer's fields and its flow,
// lessons and characters, and events are passed on to the same parts. It holds only a reference;
// the countdown and the timer it changes live in the layer. Two of its questions are not pure:
// freezeDue and takeHitSound use up what they report, so ask them once per event.
class LevelBoardStage final : public BoardStage {
 public:
  explicit LevelBoardStage(LevelEditor& level) : level_(level) {}
  eng::Node* layer() override { return &level_; }

  bool levelFinished() const override { return level_.flow().levelFinished(); }
  bool levelLost() const override { return level_.flow().levelLost(); }
  bool playStopped() const override { return level_.flow().playStopped(); }
  bool paused() const override { return level_.paused; }
  // -1 stands for a level without a move limit, which keeps it apart from 0, a limit that is used
  // up.
  int movesLeft() const override { return level_.flow().maxStep() > 0 ? level_.flow().movesLeft() : -1; }

  void addScore(int points) override { level_.flow().addBoardScore(points); }
  void countGoalColor(int goalColor) override { level_.flow().countGoalColor(goalColor); }
  void countMove(bool exploded) override { level_.flow().countMove(exploded); }
  void endLevel() override { level_.endLevel(); }
  void setOverflowed(bool overflowed) override { level_.flow().setOverflowed(overflowed); }
  void loseByOverflow() override {
    // The loss is recorded before the end check runs, so the check already finds it.
    // loseAfterLanding below only records and does not run the check.
    level_.flow().loseByHeight();
    level_.endLevel();
  }
  // Moves that ran out with the same drop are the reason shown.
  void loseAfterLanding() override { level_.flow().loseOnLanding(); }

  bool bossLevel() const override { return level_.isBossLevel; }
  int bossHealth() const override { return level_.flow().bossHealth(); }
  std::vector<int> bossColors() const override {
    const auto& colors = level_.flow().bossColors();
    // The clamp keeps the end iterator between the start and kMaxGoals entries, so the flow's list
    // must hold at least kMaxGoals colors.
    return {colors.begin(), colors.begin() + std::clamp(level_.bossMaxColors, 0, LevelEditor::kMaxGoals)};
  }
  void hitBoss() override { level_.flow().hitBoss(); }
  // Counts down once per call on a boss level and reloads from freezStep on reaching 0: with both
  // at 3, the calls give false, false, true, and then the same again.
  bool freezeDue() override {
    if (!level_.isBossLevel) return false;
    // A step of 0 never comes back to 0: such a boss never throws.
    if (--level_.freezeCountdown != 0) return false;
    level_.freezeCountdown = level_.freezStep;
    return true;
  }
  void throwIce(float side) override { level_.characters().throwIce(side); }
  eng::Vec2 bossPosition() const override { return level_.characters().bossPosition(); }
  void fireballLaunched() override { level_.flow().fireballLaunched(); }
  void fireballHit() override {
    level_.flow().fireballLanded();
    level_.characters().paintColba();
  }
  bool takeHitSound() override {
    // At exactly 1.5 seconds the sound is still refused. A granted request restarts the timer at
    // once, whether or not the caller then plays anything.
    if (level_.hitSoundTimer <= kHitSoundSpacing) return false;
    level_.hitSoundTimer = 0;
    return true;
  }
  eng::Animation* explosionAnimation() const override { return level_.explosionAnimation.get(); }
  eng::Animation* freezeAnimation() const override { return level_.freezeAnimation.get(); }

  bool firstLessonRuns() const override { return level_.firstLessonRuns(); }
  bool firstLessonLanding() const override {
    return level_.firstLessonRuns() && level_.lessons().step() == LevelLessons::kLessonLandingStep;
  }
  bool lessonRefusesLift(int column) override { return level_.lessons().lessonRefusesLift(column); }
  bool lessonRefusesDrop(int column) override { return level_.lessons().lessonRefusesDrop(column); }
  void lessonGroupLanded() override { level_.lessons().lessonGroupLanded(); }
  void touchRefused() override {
    // A refused touch closes the lesson only at the dismissable step; at other steps it changes
    // nothing.
    if (level_.lessons().step() == LevelLessons::kLessonDismissable) level_.lessons().dismissLesson();
  }
  bool freezeLessonRuns() const override {
    return level_.lessons().stage() == LevelLessons::kFreezeLessonStage;
  }
  void holdForFreezeLesson() override {
    // The flag is what paused() reports back to the board, while the call after it holds the
    // actions; setting the flag alone would not stop them.
    level_.paused = true;
    level_.pauseOrResumeActions(true);
  }
  void runFreezeLesson(float delay, brickStruct* brick) override { level_.runLesson3(delay, brick); }

  void showRefusedTransit(int from, int to, int count) override {
    level_.hud().showRefusedTransit(from, to, count);
  }
  void showCascadeBonus(eng::Vec2 at, int points) override { level_.hud().showCascadeBonus(at, points); }
  void playEffectAfterDelay(eng::Ref* name) override { level_.playEffectAfterDelay(name); }
  eng::CallFuncO* delayedEffect(const char* name) override { return level_.delayedEffect(name); }

 private:
  LevelEditor& level_;
};
}  // namespace

// Runs inside the constructor's initializer list, before the board itself exists. This works
// because the stage only stores the reference; its constructor must not call into the level.
std::unique_ptr<BoardStage> LevelEditor::makeBoardStage() {
  return std::make_unique<LevelBoardStage>(*this);
}

void LevelEditor::enableTouch() {
  setTouchEnabled(true);
}

void LevelEditor::disableTouch() {
  setTouchEnabled(false);
}
