#include "LessonPlayer.h"

#include "engine/Director.h"
#include "engine/Touch.h"
#include "level/LevelEditor.h"

namespace levelcheck {
namespace {

constexpr float kTapY = 700;  // below the HUD band, on the board
// The first lesson's exercise: the run at the foot of this column goes under that one.
constexpr int kLessonLiftColumn = 6;
constexpr int kLessonDropColumn = 1;

}  // namespace

void tapColumn(int column) {
  eng::TouchDispatcher& touches = eng::Director::instance().getTouchDispatcher();
  const eng::Vec2 at(float(column) * LevelEditor::kColumnWidth + LevelEditor::kColumnWidth / 2, kTapY);
  touches.handleTouch(eng::TouchPhase::Began, 0, at);
  touches.handleTouch(eng::TouchPhase::Ended, 0, at);
}

bool LessonPlayer::step(LevelEditor& l, double now) {
  const State state{l.lessonStage, l.lessonStep, l.playStopped, l.windowReady()};
  if (!(state == seen_)) {
    seen_ = state;
    seenSince_ = now;
  }
  const bool thought = now - seenSince_ >= think_;
  if (dropNext_) {
    // The lifted run goes under its column one frame after the lift, as the bot's own moves do.
    dropNext_ = false;
    tapColumn(kLessonDropColumn);
    ++moves_;
    return true;
  }
  if (l.firstLessonRuns()) {
    // The board is handed over with the highlight; until then, and while the run lands, nothing to do.
    if (l.lessonStep == LevelEditor::kLessonLiftStep && !l.playStopped && thought) {
      tapColumn(kLessonLiftColumn);
      dropNext_ = true;
    }
    return true;
  }
  if (l.lessonStep == LevelEditor::kLessonDismissable) {
    if (thought) tapColumn(0);
    return true;
  }
  if (l.playStopped && state.windowOpen) {
    if (thought) l.playButtonPressed(nullptr);
    return true;
  }
  return false;
}

}  // namespace levelcheck
