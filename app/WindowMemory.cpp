#include "WindowMemory.h"

#include "engine/Store.h"

namespace app {
namespace {

constexpr const char* kWidthKey = "desktop_window_width";
constexpr const char* kHeightKey = "desktop_window_height";
// A size outside this is a damaged store or a monitor that is gone: the default size is better.
constexpr int kSmallest = 160, kLargest = 8192;

bool usable(int side) {
  return side >= kSmallest && side <= kLargest;
}

}  // namespace

std::optional<eng::Size> rememberedWindowSize() {
  eng::Store& store = eng::Store::instance();
  const int w = store.getIntegerForKey(kWidthKey, 0), h = store.getIntegerForKey(kHeightKey, 0);
  if (!usable(w) || !usable(h)) return std::nullopt;
  return eng::Size(float(w), float(h));
}

void rememberWindowSize(int width, int height) {
  if (!usable(width) || !usable(height)) return;
  eng::Store& store = eng::Store::instance();
  if (store.getIntegerForKey(kWidthKey, 0) != width) store.setIntegerForKey(kWidthKey, width);
  if (store.getIntegerForKey(kHeightKey, 0) != height) store.setIntegerForKey(kHeightKey, height);
}

}  // namespace app
