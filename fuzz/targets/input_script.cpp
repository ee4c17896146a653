// The --input script reader: what it accepts is in time order, finite and on a sane scale.
#include <cmath>

#include "FuzzSupport.h"
#include "InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::quietLog();
  app::InputScript script =
      app::parseInputScript(std::string(reinterpret_cast<const char*>(data), size), "fuzz.txt");
  if (!script.error.empty() && !script.touches.empty()) fuzz::brokenPromise();
  double last = 0;
  for (const app::ScriptedTouch& t : script.touches) {
    if (!std::isfinite(t.time) || t.time < last || !std::isfinite(t.pixels.x) || !std::isfinite(t.pixels.y))
      fuzz::brokenPromise();
    if (std::fabs(t.pixels.x) > app::kMaxScriptCoordinate ||
        std::fabs(t.pixels.y) > app::kMaxScriptCoordinate || t.time > app::kMaxScriptSeconds)
      fuzz::brokenPromise();
    last = t.time;
  }
  // Every line of an error is quoted text, never raw bytes of the input.
  for (char c : script.error)
    if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7f) fuzz::brokenPromise();
  return 0;
}
