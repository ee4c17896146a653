/*
 * Draws the director's scene into an off-screen display and answers questions about the pixels.
 * Reads go to a copy taken by the last capture, so anything drawn later stays unseen until the
 * next one.
 */
#include "HeadlessFrame.h"

#include <cstdlib>

#include "engine/Director.h"
#include "engine/Texture.h"

namespace qvtest {

HeadlessFrame::HeadlessFrame(int width, int height)
    : display_(eng::sdl::SdlDisplay::openHeadless(width, height)),
      renderer_(std::make_unique<eng::sdl::SdlRenderer>(display_->renderer())) {
  eng::Director::instance().setRenderer(renderer_.get());
}

HeadlessFrame::~HeadlessFrame() {
  eng::Director::instance().setRenderer(nullptr);
  // The renderer was built on the display's own SDL renderer, so it must go first.
  renderer_.reset();
  display_.reset();
}

void HeadlessFrame::drawScene() {
  eng::Director::instance().drawScene(*renderer_);
  capture();
}

void HeadlessFrame::capture() {
  rgba_ = display_->readPixels(width_, height_);
}

eng::Color4B HeadlessFrame::pixel(int x, int y) const {
  // Before the first capture the size is 0 x 0, so every read ends here.
  if (x < 0 || y < 0 || x >= width_ || y >= height_ || rgba_.empty()) return {0, 0, 0, 0};
  // Four bytes a pixel, row by row: at width 640, pixel (2, 1) starts at (640 + 2) * 4 = 2568.
  const uint8_t* p = &rgba_[(size_t(y) * size_t(width_) + size_t(x)) * 4];
  return {p[0], p[1], p[2], p[3]};
}

eng::Color4B HeadlessFrame::designPixel(eng::Vec2 design) const {
  eng::Vec2 view = eng::Director::instance().convertDesignToView(design);
  return pixel(int(view.x), int(view.y));
}

void HeadlessFrame::save(const std::string& name) const {
  std::string error;
  eng::writePng(name, width_, height_, rgba_, error);
}

bool near(eng::Color4B a, eng::Color4B e, int tolerance) {
  return std::abs(a.r - e.r) <= tolerance && std::abs(a.g - e.g) <= tolerance &&
         std::abs(a.b - e.b) <= tolerance;
}

std::string describe(eng::Color4B c) {
  return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
         std::to_string(c.a) + ")";
}

}  // namespace qvtest
