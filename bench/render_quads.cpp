// The same 2000 textured quads drawn headless by our renderer (through drawTriangles, as sprites draw) and
// by a bare SDL loop calling SDL_RenderGeometry itself. The ratio of the two is the renderer's overhead.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/Renderer.h"
#include "engine/Texture.h"
#include "sdl/SdlDisplay.h"
#include "sdl/SdlRenderer.h"

namespace {

constexpr int kQuads = 2000;
constexpr int kFrameW = 640, kFrameH = 1136;
constexpr float kQuadSize = 24;

// A 32x32 picture with some variety, so sampling is not trivially uniform.
std::vector<uint8_t> picture() {
  std::vector<uint8_t> px;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x)
      px.insert(px.end(), {uint8_t(x * 8), uint8_t(y * 8), 128, uint8_t(x < 2 ? 0 : 255)});
  return px;
}

// Quad corners laid out over the frame in rows, in design units (y up) = pixels (1:1 viewport).
eng::Vec2 corner(int quad) {
  int perRow = int(kFrameW / kQuadSize);
  return {float(quad % perRow) * kQuadSize * 0.9f, float((quad / perRow) % 47) * kQuadSize};
}

void BM_OurRenderer(benchmark::State& state) {
  auto display = eng::sdl::SdlDisplay::openHeadless(kFrameW, kFrameH);
  eng::sdl::SdlRenderer renderer(display->renderer());
  eng::Texture* texture = eng::Texture::createWithPixels(32, 32, picture());
  texture->retain();
  const uint16_t indices[6] = {0, 1, 2, 2, 1, 3};
  for (auto _ : state) {
    renderer.beginFrame({kFrameW, kFrameH}, {0, 0, kFrameW, kFrameH}, {kFrameW, kFrameH});
    for (int q = 0; q < kQuads; ++q) {
      eng::Vec2 o = corner(q);
      const eng::Vertex v[4] = {{o, {255, 255, 255, 255}, {0, 1}},
                                {{o.x + kQuadSize, o.y}, {255, 255, 255, 255}, {1, 1}},
                                {{o.x, o.y + kQuadSize}, {255, 255, 255, 255}, {0, 0}},
                                {{o.x + kQuadSize, o.y + kQuadSize}, {255, 255, 255, 255}, {1, 0}}};
      renderer.drawTriangles(texture, v, 4, indices, 6, eng::BlendFunc::alphaBlend());
    }
    renderer.endFrame();
    SDL_RenderFlush(display->renderer());
  }
  renderer.forgetTexture(texture);
  texture->release();
  state.SetItemsProcessed(state.iterations() * kQuads);
}

// The bench picture as a bare SDL texture, sampled and blended as our renderer's uploads are.
SDL_Texture* bareTexture(SDL_Renderer* r) {
  SDL_Texture* texture = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 32, 32);
  std::vector<uint8_t> px = picture();
  SDL_UpdateTexture(texture, nullptr, px.data(), 32 * 4);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  return texture;
}

void BM_BareSdlGeometry(benchmark::State& state) {
  auto display = eng::sdl::SdlDisplay::openHeadless(kFrameW, kFrameH);
  SDL_Renderer* r = display->renderer();
  SDL_Texture* texture = bareTexture(r);
  const int indices[6] = {0, 1, 2, 2, 1, 3};
  const SDL_Color white{255, 255, 255, 255};
  for (auto _ : state) {
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    for (int q = 0; q < kQuads; ++q) {
      eng::Vec2 o = corner(q);
      float top = kFrameH - o.y - kQuadSize, bottom = kFrameH - o.y;
      const SDL_Vertex v[4] = {{{o.x, bottom}, white, {0, 1}},
                               {{o.x + kQuadSize, bottom}, white, {1, 1}},
                               {{o.x, top}, white, {0, 0}},
                               {{o.x + kQuadSize, top}, white, {1, 0}}};
      SDL_RenderGeometry(r, texture, v, 4, indices, 6);
    }
    SDL_RenderFlush(r);
  }
  SDL_DestroyTexture(texture);
  state.SetItemsProcessed(state.iterations() * kQuads);
}

// The bare loop at its best: every quad gathered into one SDL_RenderGeometry call, as our renderer batches.
void BM_BareSdlGeometryOneCall(benchmark::State& state) {
  auto display = eng::sdl::SdlDisplay::openHeadless(kFrameW, kFrameH);
  SDL_Renderer* r = display->renderer();
  SDL_Texture* texture = bareTexture(r);
  const SDL_Color white{255, 255, 255, 255};
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
  for (auto _ : state) {
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    vertices.clear();
    indices.clear();
    for (int q = 0; q < kQuads; ++q) {
      eng::Vec2 o = corner(q);
      float top = kFrameH - o.y - kQuadSize, bottom = kFrameH - o.y;
      int base = int(vertices.size());
      vertices.insert(vertices.end(), {{{o.x, bottom}, white, {0, 1}},
                                       {{o.x + kQuadSize, bottom}, white, {1, 1}},
                                       {{o.x, top}, white, {0, 0}},
                                       {{o.x + kQuadSize, top}, white, {1, 0}}});
      indices.insert(indices.end(), {base, base + 1, base + 2, base + 2, base + 1, base + 3});
    }
    SDL_RenderGeometry(r, texture, vertices.data(), int(vertices.size()), indices.data(),
                       int(indices.size()));
    SDL_RenderFlush(r);
  }
  SDL_DestroyTexture(texture);
  state.SetItemsProcessed(state.iterations() * kQuads);
}

BENCHMARK(BM_BareSdlGeometry)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareSdlGeometryOneCall)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OurRenderer)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
