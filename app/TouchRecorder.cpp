/*
 * Turns one finger's touches into script lines between a header and an end line. open comes first;
 * touch filters by the id of the finger held down and passes what it accepts to writeTouch, which
 * keeps the position so that finish can lift a finger still down.
 */
#include "TouchRecorder.h"

#include <cstdio>

namespace app {
namespace {

const char* phaseWord(eng::TouchPhase phase) {
  switch (phase) {
    case eng::TouchPhase::Began:
      return "down";
    case eng::TouchPhase::Moved:
      return "move";
    default:
      return "up";
  }
}

}  // namespace

bool TouchRecorder::open(const std::string& path, const RecordingHeader& header) {
  out_.open(path, std::ios::binary | std::ios::trunc);
  out_ << recordingHeaderText(header);
  out_.flush();
  if (!out_) {
    error_ = path + ": cannot be written";
    return false;
  }
  return true;
}

void TouchRecorder::writeTouch(double time, eng::TouchPhase phase, eng::Vec2 pixels) {
  char line[128];
  // 17 significant digits bring a double back exactly and 9 a float, so the text loses nothing of
  // either.
  std::snprintf(line, sizeof line, "%.17g %s %.9g %.9g\n", time, phaseWord(phase), double(pixels.x),
                double(pixels.y));
  out_ << line;
  out_.flush();
  lastPixels_ = pixels;
}

bool TouchRecorder::touch(double time, eng::TouchPhase phase, int id, eng::Vec2 pixels) {
  if (phase == eng::TouchPhase::Began) {
    if (finger_) return false;
    finger_ = id;
  } else if (finger_ != id) {
    // An empty finger_ differs from every id, so a move or lift with no press before it is dropped
    // too.
    return false;
  }
  // A cancelled touch ends the finger the same way for the board; the script knows only "up".
  writeTouch(time, phase, pixels);
  if (phase == eng::TouchPhase::Ended || phase == eng::TouchPhase::Cancelled) finger_.reset();
  return true;
}

void TouchRecorder::finish(double time) {
  if (!out_.is_open()) return;
  if (finger_) writeTouch(time, eng::TouchPhase::Ended, lastPixels_);
  finger_.reset();
  char line[64];
  std::snprintf(line, sizeof line, "# end %.17g\n", time);
  out_ << line;
  out_.flush();
}

}  // namespace app
