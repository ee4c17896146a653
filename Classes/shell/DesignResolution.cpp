/*
 * Fits a portrait design size to the device's frame and publishes it for layout code.
 * chooseDesignSize first tries sizes that keep the frame's aspect, starting from the height, and
 * settles for a clamped pair when none fits. applyDesignResolution gives the result to the
 * director, then copies the director's window size into General.
 */
#include "shell/DesignResolution.h"

#include <algorithm>
#include <cmath>

#include "engine/Director.h"
#include "engine/Log.h"
#include "shell/General.h"

namespace shell {
namespace {

constexpr float kMinWidth = 640, kMaxWidth = 768;
constexpr float kMinHeight = 960, kMaxHeight = 1136;
constexpr eng::Size kFallback{640, 960};

bool heightFits(float h) {
  return h >= kMinHeight && h <= kMaxHeight;
}
bool widthFits(float w) {
  return w >= kMinWidth && w <= kMaxWidth;
}

}  // namespace

eng::Size chooseDesignSize(eng::Size frame) {
  const float W = frame.width, H = frame.height;
  // A zero (or nonsense) frame would divide by zero below.
  if (!(W > 0) || !(H > 0) || !std::isfinite(W) || !std::isfinite(H)) {
    eng::logLine("Frame size %f x %f is unusable, design size falls back to 640 x 960", double(W), double(H));
    return kFallback;
  }
  const float dH = std::clamp(H, kMinHeight, kMaxHeight);
  const float dW = std::floor(W * (dH / H));
  if (widthFits(dW)) return {dW, dH};

  const float cW = dW > kMaxWidth ? kMaxWidth : kMinWidth;
  const float h2 = H * (cW / W);
  // A 1536 x 2048 frame gives dW = 852, which is too wide, so the width is held at 768 and the
  // height becomes 1024.
  if (heightFits(h2)) return {cW, h2};

  const float w3 = std::clamp(W, kMinWidth, kMaxWidth);
  const float h3 = H * (w3 / W);
  if (heightFits(h3)) return {w3, h3};
  // The aspect is given up here: 1080 x 1920 ends as 640 x 1136, since 640 wide would need a
  // height of about 1138.
  return {cW, dH};
}

void applyDesignResolution() {
  eng::Director& director = eng::Director::instance();
  const eng::Size frame = director.getFrameSize();
  eng::logLine("1 Design width = %f Design height = %f", double(frame.width), double(frame.height));
  const eng::Size design = chooseDesignSize(frame);
  director.setDesignResolutionSize(design, eng::ResolutionPolicy::ShowAll);
  eng::logLine("Design width = %f, design height = %f", double(design.width), double(design.height));
  General::windowSize = director.getWinSize();
  General::centerPoint = {General::windowSize.width * 0.5f, General::windowSize.height * 0.5f};
}

}  // namespace shell
