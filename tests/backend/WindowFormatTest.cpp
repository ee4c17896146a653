// On a surface in a window's pixel format (XRGB8888) pictures are uploaded in the surface's channel order:
// their colours come out as drawn, opaque and blended.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/Engine.h"
#include "sdl/SdlRenderer.h"

namespace {

using namespace eng;

constexpr int kSide = 8;

// Everything is drawn by SDL's software renderer into a surface in memory, so each test can read
// back exact pixels without opening a window.
class WindowFormat : public ::testing::Test {
 protected:
  void TearDown() override {
    // The teardown runs against the order of construction: the wrapper draws through sdl_, and
    // sdl_ draws on surface_, so each goes before what it uses.
    renderer_.reset();
    SDL_DestroyRenderer(sdl_);
    SDL_FreeSurface(surface_);
    AutoreleasePool::instance().drain();
  }
  void drawQuad(const Texture* texture, Color4B tint) {
    // The texture's v runs against y: the corners at y 0 take v 1. The triangles 0-1-2 and 1-3-2
    // share the diagonal from corner 1 to corner 2 and together fill the frame.
    const Vertex v[4] = {{{0, 0}, tint, {0, 1}},
                         {{kSide, 0}, tint, {1, 1}},
                         {{0, kSide}, tint, {0, 0}},
                         {{kSide, kSide}, tint, {1, 0}}};
    const uint16_t idx[6] = {0, 1, 2, 1, 3, 2};
    renderer_->beginFrame({kSide, kSide}, Rect(0, 0, kSide, kSide), {kSide, kSide});
    renderer_->drawTriangles(texture, v, 4, idx, 6, BlendFunc::alphaBlend());
    renderer_->endFrame();
  }
  // SDL converts the pixel to bytes in the order R, G, B, A, whatever the surface's own order, so
  // expectations can be written as plain RGBA.
  std::vector<uint8_t> pixel(int x, int y) {
    std::vector<uint8_t> rgba(4);
    SDL_Rect one{x, y, 1, 1};
    SDL_RenderReadPixels(sdl_, &one, SDL_PIXELFORMAT_RGBA32, rgba.data(), 4);
    return rgba;
  }
  // These three initialisers depend on declaration order, as each takes the member above it.
  SDL_Surface* surface_ = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_RGB888);
  SDL_Renderer* sdl_ = SDL_CreateSoftwareRenderer(surface_);
  std::unique_ptr<sdl::SdlRenderer> renderer_ = std::make_unique<sdl::SdlRenderer>(sdl_);
};

Texture* solid(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  std::vector<uint8_t> px;
  for (int i = 0; i < 4 * 4; ++i) px.insert(px.end(), {r, g, b, a});
  return Texture::createWithPixels(4, 4, std::move(px));
}

TEST_F(WindowFormat, PicturesKeepTheirColoursOpaqueAndBlended) {
  drawQuad(solid(200, 40, 10, 255), {255, 255, 255, 255});
  // Red and blue are far apart here, 200 against 10, so swapped channels could not pass.
  EXPECT_EQ(pixel(4, 4), (std::vector<uint8_t>{200, 40, 10, 255}));
  // A half-transparent blue picture over the frame's black: within the blenders' rounding.
  drawQuad(solid(0, 0, 250, 128), {255, 255, 255, 255});
  // Blue comes to 250 * 128 / 255, about 125, since the black behind adds nothing.
  const std::vector<uint8_t> p = pixel(4, 4);
  EXPECT_LE(std::abs(int(p[0]) - 0), 2);
  EXPECT_LE(std::abs(int(p[1]) - 0), 2);
  EXPECT_LE(std::abs(int(p[2]) - 125), 3);
}

}  // namespace
