// A large picture drawn scaled at part opacity on the software renderer is scaled by us and blended by
// SDL unscaled: the frame stays what SDL draws from the same triangles, within the blenders' rounding.
// Where our renderer reaches the frame's surface, it blends the picture and the dim under it itself, to
// the same pixels.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/Engine.h"
#include "sdl/SdlRenderer.h"

namespace {

using namespace eng;

constexpr int kW = 320, kH = 240;
constexpr int kTexW = 64, kTexH = 48;

// Colour and coverage that change from texel to texel, so a texel out of place shows.
std::vector<uint8_t> patterned() {
  std::vector<uint8_t> px;
  for (int y = 0; y < kTexH; ++y) {
    for (int x = 0; x < kTexW; ++x)
      px.insert(px.end(),
                {uint8_t(x * 4), uint8_t(y * 5), uint8_t((x * y) & 255), uint8_t(40 + (x + y) * 2)});
  }
  return px;
}

struct Surface {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGB888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  ~Surface() {
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  std::vector<uint8_t> pixels() const {
    std::vector<uint8_t> rgba(size_t(kW) * kH * 4);
    SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), kW * 4);
    return rgba;
  }
};

// A window's dim over the frame.
const Color4B kDim{20, 30, 40, 150};

struct Case {
  const char* what;
  float x0, y0, x1, y1;  // frame pixels, y down
  Color4B tint;
};

// The quad as the engine sends it (y up) and as SDL gets it (y down): bottom-left, bottom-right,
// top-left, top-right.
std::vector<uint8_t> throughOurRenderer(const Case& c, bool reachesTheFrame) {
  Surface target;
  auto renderer =
      std::make_unique<sdl::SdlRenderer>(target.renderer, reachesTheFrame ? target.surface : nullptr);
  Texture* picture = Texture::createWithPixels(kTexW, kTexH, patterned());
  const Vertex v[4] = {{{c.x0, kH - c.y1}, c.tint, {0, 1}},
                       {{c.x1, kH - c.y1}, c.tint, {1, 1}},
                       {{c.x0, kH - c.y0}, c.tint, {0, 0}},
                       {{c.x1, kH - c.y0}, c.tint, {1, 0}}};
  const uint16_t idx[6] = {0, 1, 2, 2, 1, 3};
  renderer->beginFrame({kW, kH}, Rect(0, 0, kW, kH), {kW, kH});
  // A grey ground, so the blend has something to weigh against.
  const Color4B grey{90, 120, 150, 255};
  const Vertex ground[4] = {
      {{0, 0}, grey, {0, 0}}, {{kW, 0}, grey, {0, 0}}, {{0, kH}, grey, {0, 0}}, {{kW, kH}, grey, {0, 0}}};
  renderer->drawTriangles(nullptr, ground, 4, idx, 6, BlendFunc::alphaBlend());
  const Vertex dim[4] = {
      {{0, 0}, kDim, {0, 0}}, {{kW, 0}, kDim, {0, 0}}, {{0, kH}, kDim, {0, 0}}, {{kW, kH}, kDim, {0, 0}}};
  renderer->drawTriangles(nullptr, dim, 4, idx, 6, BlendFunc::alphaBlend());
  renderer->drawTriangles(picture, v, 4, idx, 6, BlendFunc::alphaBlend());
  renderer->endFrame();
  std::vector<uint8_t> pixels = target.pixels();
  renderer.reset();
  AutoreleasePool::instance().drain();
  return pixels;
}

std::vector<uint8_t> straightToSdl(const Case& c) {
  Surface target;
  SDL_SetRenderDrawColor(target.renderer, 90, 120, 150, 255);
  SDL_RenderClear(target.renderer);
  const SDL_Color d{kDim.r, kDim.g, kDim.b, kDim.a};
  const SDL_Vertex dim[4] = {
      {{0, 0}, d, {0, 0}}, {{kW, 0}, d, {0, 0}}, {{0, kH}, d, {0, 0}}, {{kW, kH}, d, {0, 0}}};
  const int dimIdx[6] = {0, 1, 2, 2, 1, 3};
  SDL_SetRenderDrawBlendMode(target.renderer, SDL_BLENDMODE_BLEND);
  SDL_RenderGeometry(target.renderer, nullptr, dim, 4, dimIdx, 6);
  SDL_Texture* picture =
      SDL_CreateTexture(target.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kTexW, kTexH);
  // In the surface's channel order, as our renderer uploads pictures for a window.
  const std::vector<uint8_t> px = patterned();
  std::vector<uint8_t> ordered(px.size());
  SDL_ConvertPixels(kTexW, kTexH, SDL_PIXELFORMAT_RGBA32, px.data(), kTexW * 4, SDL_PIXELFORMAT_ARGB8888,
                    ordered.data(), kTexW * 4);
  SDL_UpdateTexture(picture, nullptr, ordered.data(), kTexW * 4);
  SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_BLEND);
  const SDL_Color t{c.tint.r, c.tint.g, c.tint.b, c.tint.a};
  const SDL_Vertex v[4] = {{{c.x0, c.y1}, t, {0, 1}},
                           {{c.x1, c.y1}, t, {1, 1}},
                           {{c.x0, c.y0}, t, {0, 0}},
                           {{c.x1, c.y0}, t, {1, 0}}};
  const int idx[6] = {0, 1, 2, 2, 1, 3};
  SDL_RenderGeometry(target.renderer, picture, v, 4, idx, 6);
  SDL_RenderFlush(target.renderer);
  std::vector<uint8_t> pixels = target.pixels();
  SDL_DestroyTexture(picture);
  return pixels;
}

TEST(ScaledBlend, AScaledTranslucentPictureLooksAsSdlDrawsIt) {
  const Case cases[] = {
      {"inside the frame, scaled up by an odd ratio", 13.6f, 20.3f, 251.2f, 198.7f, {255, 255, 255, 90}},
      {"scaled down", 40.2f, 30.5f, 190.4f, 170.9f, {255, 255, 255, 200}},
      {"reaching past the frame's edges", -30.5f, -12.2f, 300.7f, 260.4f, {255, 255, 255, 60}},
      {"opaque tint, the picture's own coverage", 5, 5, 305, 225, {255, 255, 255, 255}},
      {"three times as large, on whole pixels", 7, 9, 7 + kTexW * 3, 9 + kTexH * 3, {255, 255, 255, 255}},
      {"unscaled, a sprite's size", 20, 30, 20 + kTexW, 30 + kTexH, {255, 255, 255, 255}},
      {"unscaled, clipped by the frame's edge",
       kW - 20,
       30,
       kW - 20 + kTexW,
       30 + kTexH,
       {255, 255, 255, 255}},
  };
  for (const Case& c : cases) {
    const std::vector<uint8_t> ours = throughOurRenderer(c, false), sdl = straightToSdl(c);
    ASSERT_EQ(ours.size(), sdl.size());
    int worst = 0;
    for (size_t i = 0; i < ours.size(); ++i) worst = std::max(worst, std::abs(int(ours[i]) - int(sdl[i])));
    EXPECT_LE(worst, 2) << c.what;
    EXPECT_EQ(throughOurRenderer(c, true), ours) << c.what << ", blended into the frame by us";
  }
}

}  // namespace
