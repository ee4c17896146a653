// A picture zoomed far past the frame's edges is cropped to what can be seen before SDL scales it: the
// crop keeps the picture's texels where they were, and the frame stays what SDL draws uncropped, give or
// take a pixel's shift (SDL rounds the cropped rectangle's scale a hair differently).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "sdl/VisibleCrop.h"

namespace {

using eng::sdl::cropToVisible;

constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
constexpr SDL_Rect kSurface{0, 0, 100, 80};
constexpr int kTexW = 64, kTexH = 48;

struct Quad {
  SDL_Vertex v[4];
};

// An upright quad from (x0, y0) to (x1, y1) showing the picture's texels u0..u1, v0..v1.
Quad upright(float x0, float y0, float x1, float y1, float u0 = 0, float v0 = 0, float u1 = 1, float v1 = 1,
             Uint8 alpha = 255) {
  const SDL_Color c{255, 255, 255, alpha};
  return {
      {{{x0, y0}, c, {u0, v0}}, {{x1, y0}, c, {u1, v0}}, {{x1, y1}, c, {u1, v1}}, {{x0, y1}, c, {u0, v1}}}};
}

// The picture coordinate of a frame point, from the quad's corners 0 and 2.
SDL_FPoint texelAt(const Quad& q, float x, float y) {
  const SDL_Vertex &a = q.v[0], &c = q.v[2];
  return {
      (a.tex_coord.x + (x - a.position.x) / (c.position.x - a.position.x) * (c.tex_coord.x - a.tex_coord.x)) *
          kTexW,
      (a.tex_coord.y + (y - a.position.y) / (c.position.y - a.position.y) * (c.tex_coord.y - a.tex_coord.y)) *
          kTexH};
}

TEST(VisibleCrop, AZoomedPictureIsCroppedOnWholeTexelsAndKeepsItsMapping) {
  // Three times the picture's size, centred on the surface: most of it lies off the surface.
  const Quad before = upright(-46, -32, 146, 112);
  Quad q = before;
  ASSERT_TRUE(cropToVisible(q.v, 4, kIndices, 6, kSurface, kTexW, kTexH));
  const SDL_Vertex &topLeft = q.v[0], &bottomRight = q.v[2];
  // Rounded outward: the visible pixels all stay covered, by at most a texel (three pixels) more.
  EXPECT_LE(topLeft.position.x, 0);
  EXPECT_GT(topLeft.position.x, -3.01f);
  EXPECT_LE(topLeft.position.y, 0);
  EXPECT_GE(bottomRight.position.x, 100);
  EXPECT_LT(bottomRight.position.x, 103.01f);
  EXPECT_GE(bottomRight.position.y, 80);
  // On whole texels, as SDL truncates them.
  for (const SDL_Vertex& v : q.v) {
    EXPECT_EQ(int(v.tex_coord.x * kTexW), std::lround(v.tex_coord.x * kTexW)) << v.tex_coord.x;
    EXPECT_EQ(int(v.tex_coord.y * kTexH), std::lround(v.tex_coord.y * kTexH)) << v.tex_coord.y;
  }
  // Every visible point shows the texel it showed before the crop.
  for (float x : {0.5f, 37.0f, 99.5f}) {
    for (float y : {0.5f, 41.0f, 79.5f}) {
      const SDL_FPoint was = texelAt(before, x, y), is = texelAt(q, x, y);
      EXPECT_NEAR(is.x, was.x, 0.01f);
      EXPECT_NEAR(is.y, was.y, 0.01f);
    }
  }
}

TEST(VisibleCrop, LeavesAloneWhatItCannotCropExactly) {
  struct Case {
    const char* what;
    Quad quad;
  };
  Quad turned = upright(-46, -32, 146, 112);
  // A frame stored turned in its atlas: u runs down the frame, not across.
  turned.v[0].tex_coord = {0, 1}, turned.v[1].tex_coord = {0, 0}, turned.v[2].tex_coord = {1, 0};
  turned.v[3].tex_coord = {1, 1};
  Quad shaded = upright(-46, -32, 146, 112);
  shaded.v[2].color.a = 10;
  Quad leaning = upright(-46, -32, 146, 112);
  leaning.v[1].position.y += 5;
  const std::vector<Case> cases = {
      {"inside the surface", upright(10, 10, 90, 70)},
      {"overhanging a little", upright(-5, -4, 105, 84)},
      {"turned in its atlas", turned},
      {"shaded corner to corner", shaded},
      {"not upright", leaning},
  };
  for (const Case& c : cases) {
    Quad q = c.quad;
    EXPECT_FALSE(cropToVisible(q.v, 4, kIndices, 6, kSurface, kTexW, kTexH)) << c.what;
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(q.v[i].position.x, c.quad.v[i].position.x) << c.what;
      EXPECT_EQ(q.v[i].tex_coord.y, c.quad.v[i].tex_coord.y) << c.what;
    }
  }
}

// The same zoomed, half-transparent picture drawn by SDL's software renderer as it came and cropped.
class CroppedFrame : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int y = 0; y < kTexH; ++y) {
      for (int x = 0; x < kTexW; ++x) {
        // Stripes and a gradient: any shift of more than a pixel shows.
        const Uint8 stripe = ((x / 3 + y / 4) % 2) ? 230 : 20;
        picture_.insert(picture_.end(), {stripe, Uint8(x * 4), Uint8(y * 5), 255});
      }
    }
  }
  std::vector<Uint8> draw(const Quad& quad) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, kSurface.w, kSurface.h, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, kTexW, kTexH);
    SDL_UpdateTexture(texture, nullptr, picture_.data(), kTexW * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    SDL_SetRenderDrawColor(renderer, 40, 90, 160, 255);
    SDL_RenderClear(renderer);
    SDL_RenderGeometry(renderer, texture, quad.v, 4, kIndices, 6);
    std::vector<Uint8> rgba(size_t(kSurface.w) * kSurface.h * 4);
    SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), kSurface.w * 4);
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    return rgba;
  }
  std::vector<Uint8> picture_;
};

TEST_F(CroppedFrame, MatchesTheUncroppedFrameWithinAPixelsShift) {
  const Quad whole = upright(-61.3f, -43.7f, 160.9f, 123.4f, 0, 0, 1, 1, 90);
  Quad cropped = whole;
  ASSERT_TRUE(cropToVisible(cropped.v, 4, kIndices, 6, kSurface, kTexW, kTexH));
  const std::vector<Uint8> expected = draw(whole), actual = draw(cropped);
  int shifted = 0;
  for (int y = 0; y < kSurface.h; ++y) {
    for (int x = 0; x < kSurface.w; ++x) {
      // Each pixel is one the uncropped frame has at that place or a neighbour's.
      int best = 256;
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          const int nx = std::clamp(x + dx, 0, kSurface.w - 1), ny = std::clamp(y + dy, 0, kSurface.h - 1);
          int worst = 0;
          for (int c = 0; c < 3; ++c) {
            worst = std::max(worst, std::abs(int(actual[size_t(y * kSurface.w + x) * 4 + c]) -
                                             int(expected[size_t(ny * kSurface.w + nx) * 4 + c])));
          }
          best = std::min(best, worst);
        }
      }
      // Filtering at a shifted phase moves a value by a few steps.
      EXPECT_LE(best, 6) << "pixel " << x << "," << y;
      shifted +=
          best > 0 || actual[size_t(y * kSurface.w + x) * 4] != expected[size_t(y * kSurface.w + x) * 4];
    }
  }
  // Most pixels come out the same, even on stripes this fine.
  EXPECT_LT(shifted, kSurface.w * kSurface.h / 2);
}

}  // namespace
