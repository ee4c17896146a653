// The reader of recorded games: what it accepts can be replayed as it stands (a known level, a frame size
// a display can open, a frame step and end the frame loop can reach, touches as --input takes them), and
// what it refuses it says on one printable line.
#include "Recording.h"

#include <cmath>

#include "FuzzSupport.h"
#include "InputScript.h"
#include "QuotedText.h"

namespace {

constexpr const char* kBuild = "quorvex fuzz";

void checkAccepted(const app::Recording& rec) {
  const app::RecordingHeader& h = rec.header;
  if (h.build != kBuild) fuzz::brokenPromise();
  if (h.level && (*h.level < 1 || *h.level > 69)) fuzz::brokenPromise();
  if (h.width < 16 || h.height < 16 || h.width > 8192 || h.height > 8192) fuzz::brokenPromise();
  if (!std::isfinite(h.fixedDt) || h.fixedDt <= 0 || h.fixedDt > app::kMaxFrameStep) fuzz::brokenPromise();
  if (h.endTime && (!std::isfinite(*h.endTime) || *h.endTime < 0 || *h.endTime > app::kMaxRunSeconds))
    fuzz::brokenPromise();
  double last = 0;
  for (const app::ScriptedTouch& t : rec.input.touches) {
    if (!std::isfinite(t.time) || t.time < last || std::fabs(t.pixels.x) > app::kMaxScriptCoordinate ||
        std::fabs(t.pixels.y) > app::kMaxScriptCoordinate || t.time > app::kMaxScriptSeconds)
      fuzz::brokenPromise();
    last = t.time;
  }
  app::Options options;
  app::applyRecording(h, options);
  if (options.seconds && *options.seconds > app::kMaxRunSeconds) fuzz::brokenPromise();
}

void checkRefused(const app::Recording& rec) {
  if (!rec.input.touches.empty()) fuzz::brokenPromise();
  // One line naming the file, quoted text only: no raw bytes of the input, and no more of it than two
  // quotes of 80 escaped bytes beside the reason.
  if (rec.error.rfind("fuzz.rec:", 0) != 0 || rec.error.size() > 2 * 4 * app::kQuotedTextLimit + 200)
    fuzz::brokenPromise();
  for (char c : rec.error)
    if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7f) fuzz::brokenPromise();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::quietLog();
  const app::Recording rec =
      app::parseRecording(std::string(reinterpret_cast<const char*>(data), size), "fuzz.rec", kBuild);
  if (rec.error.empty())
    checkAccepted(rec);
  else
    checkRefused(rec);
  return 0;
}
