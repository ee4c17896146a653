/*
 * Paints small RGBA pictures in plain memory and turns them into textures. Each function makes a
 * canvas that starts fully transparent, fills rectangles on it and hands the pixels over. Rows run
 * from the top down, which matters for the atlas, where a turned frame has to be laid out by hand.
 */
#include "DemoPictures.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/SpriteFrame.h"
#include "engine/Texture.h"

namespace app::demo {
namespace {

using eng::Color4B;

struct Canvas {
  int width, height;
  std::vector<uint8_t> rgba;
  Canvas(int w, int h) : width(w), height(h), rgba(size_t(w) * size_t(h) * 4, 0) {}
  // Does no clipping: the rectangle must lie inside the canvas.
  void fill(int x0, int y0, int w, int h, Color4B c) {
    for (int y = y0; y < y0 + h; ++y) {
      for (int x = x0; x < x0 + w; ++x) {
        uint8_t* p = &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4];
        p[0] = c.r;
        p[1] = c.g;
        p[2] = c.b;
        p[3] = c.a;
      }
    }
  }
  eng::Texture* texture(const char* name) {
    // Moves the pixels out, so this is the last use of a canvas.
    return eng::Texture::createWithPixels(width, height, std::move(rgba), name);
  }
};

}  // namespace

eng::Texture* solidTexture(Color4B color, int width, int height) {
  Canvas c(width, height);
  c.fill(0, 0, width, height, color);
  return c.texture("");
}

eng::Texture* halvesTexture(Color4B left, Color4B right) {
  Canvas c(80, 80);
  c.fill(0, 0, 40, 80, left);
  c.fill(40, 0, 40, 80, right);
  return c.texture("");
}

eng::Texture* dotTexture() {
  constexpr int kSize = 32;
  Canvas c(kSize, kSize);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      float d = std::hypot(x + 0.5f - kSize / 2.0f, y + 0.5f - kSize / 2.0f) / (kSize / 2.0f);
      // Beyond the circle 1 - d is negative, and the clamp keeps the corners at alpha 0. The four
      // middle pixels get 243.
      c.fill(x, y, 1, 1, {255, 255, 255, uint8_t(std::clamp(1.0f - d, 0.0f, 1.0f) * 255)});
    }
  }
  return c.texture("");
}

DemoAtlas makeDemoAtlas() {
  Canvas c(64, 64);
  // The 40x20 frame turned clockwise: its left half ends up on top of a 20x40 region.
  c.fill(0, 0, 20, 20, kFrameLeft);
  c.fill(0, 20, 20, 20, kFrameRight);
  c.fill(24, 0, 30, 30, kTrimColour);
  eng::Texture* atlas = c.texture("");
  // The rotated frame's rectangle gives its upright 40x20 size, though it covers 20x40 here. The
  // trimmed one's offset runs from centre to centre: 30 + 15 = 45, the middle of the top-right
  // quarter.
  return {eng::SpriteFrame::create(atlas, eng::Rect(0, 0, 40, 20), true, {0, 0}, {40, 20}),
          eng::SpriteFrame::create(atlas, eng::Rect(24, 0, 30, 30), false, {15, 15}, {60, 60})};
}

}  // namespace app::demo
