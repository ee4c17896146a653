#include "LessonPlayer.h"

#include "Taps.h"
#include "level/LevelEditor.h"
#include "level/window/LevelWindowTags.h"

namespace levelcheck {
namespace {

// The first lesson's exercise: the run at the foot of this column goes under that one.
constexpr int kLessonLiftColumn = 6;
constexpr int kLessonDropColumn = 1;

}  // namespace

bool LessonPlayer::step(LevelEditor& l, double now, Taps& taps) {
  const State state{l.lessons().stage(), l.lessons().step(), l.flow().playStopped(), l.windowReady()};
  if (!(state == seen_)) {
    seen_ = state;
    seenSince_ = now;
  }
  const bool thought = now - seenSince_ >= think_;
  if (dropNext_) {
    // The lifted run goes under its column one frame after the lift, as the bot's own moves do.
    dropNext_ = false;
    taps.column(kLessonDropColumn);
    return true;
  }
  if (l.firstLessonRuns()) {
    // The board is handed over with the highlight; until then, and while the run lands, nothing to do.
    if (l.lessons().step() == LevelLessons::kLessonLiftStep && !l.flow().playStopped() && thought) {
      taps.column(kLessonLiftColumn);
      dropNext_ = true;
    }
    return true;
  }
  if (l.lessons().step() == LevelLessons::kLessonDismissable) {
    if (thought) taps.column(0);
    return true;
  }
  if (l.flow().playStopped() && state.windowOpen) {
    if (thought) {
      const eng::Node* play = l.windowChild(level::kPlayButtonTag);
      taps.at(play->getParent()->convertToWorldSpace(play->getPosition()));
    }
    return true;
  }
  return false;
}

}  // namespace levelcheck
