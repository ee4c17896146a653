#include "Taps.h"

#include "RecordedProgress.h"
#include "TouchRecorder.h"
#include "engine/Director.h"
#include "level/LevelEditor.h"

namespace levelcheck {
namespace {

constexpr float kTapY = 700;  // frame pixels: below the HUD band, on the board

}  // namespace

Taps::Taps() = default;
Taps::~Taps() = default;

bool Taps::record(const std::string& path, unsigned seed, int level, double frameStep) {
  eng::Director& director = eng::Director::instance();
  const app::RecordingHeader header = app::headerStartingNow(seed, level, int(director.getFrameSize().width),
                                                             int(director.getFrameSize().height), frameStep);
  frameStep_ = frameStep;
  recorder_ = std::make_unique<app::TouchRecorder>();
  if (recorder_->open(path, header)) return true;
  recorder_.reset();
  return false;
}

void Taps::column(int column) {
  const eng::Vec2 pixels(float(column) * LevelEditor::kColumnWidth + LevelEditor::kColumnWidth / 2, kTapY);
  touch(eng::TouchPhase::Began, pixels);
  touch(eng::TouchPhase::Ended, pixels);
}

void Taps::at(eng::Vec2 design) {
  const eng::Vec2 pixels = eng::Director::instance().convertDesignToView(design);
  touch(eng::TouchPhase::Began, pixels);
  touch(eng::TouchPhase::Ended, pixels);
}

void Taps::touch(eng::TouchPhase phase, eng::Vec2 pixels) {
  // Half a frame early: the replay's frame loop gives it to the game before the same frame as here.
  if (recorder_) recorder_->touch(time_ - frameStep_ / 2, phase, 0, pixels);
  eng::Director::instance().getTouchDispatcher().handleTouch(phase, 0, pixels);
}

void Taps::finish(double playTime) {
  if (recorder_) recorder_->finish(playTime);
}

}  // namespace levelcheck
