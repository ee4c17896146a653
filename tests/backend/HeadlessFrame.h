#pragma once
// A window-less SDL software frame with our renderer installed in the director, and pixel reads.
#include <memory>
#include <string>
#include <vector>

#include "engine/Types.h"
#include "sdl/SdlDisplay.h"
#include "sdl/SdlRenderer.h"

namespace qvtest {

class HeadlessFrame {
 public:
  HeadlessFrame(int width, int height);
  ~HeadlessFrame();
  eng::sdl::SdlRenderer& renderer() { return *renderer_; }
  eng::sdl::SdlDisplay& display() { return *display_; }
  // Draws the director's scene and keeps the frame's pixels.
  void drawScene();
  // Keeps the pixels drawn so far (after the caller's own beginFrame/endFrame).
  void capture();
  eng::Color4B pixel(int x, int y) const;
  // The pixel under a design-unit point, through the director's show-all viewport.
  eng::Color4B designPixel(eng::Vec2 design) const;
  // Pixels in a design rectangle for which `pred` holds.
  template <class Pred>
  int countIn(eng::Rect design, Pred pred) const {
    int n = 0;
    for (float y = design.minY(); y < design.maxY(); ++y)
      for (float x = design.minX(); x < design.maxX(); ++x)
        n += pred(designPixel({x + 0.5f, y + 0.5f})) ? 1 : 0;
    return n;
  }
  // Beside the test binary, so a failing test leaves a picture to look at.
  void save(const std::string& name) const;

 private:
  std::unique_ptr<eng::sdl::SdlDisplay> display_;
  std::unique_ptr<eng::sdl::SdlRenderer> renderer_;
  std::vector<uint8_t> rgba_;
  int width_ = 0, height_ = 0;
};

// Channel-wise range check, for pixels that blending may move by a step or two.
bool near(eng::Color4B actual, eng::Color4B expected, int tolerance = 3);
std::string describe(eng::Color4B c);

}  // namespace qvtest
