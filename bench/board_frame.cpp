// One frame of the fullest board (14 rows in six columns, 12 in the other two) while nineteen bricks burst
// into shards, drawn through our SDL renderer (with the draws that change nothing left out, and with every
// draw sent); against it, the bare floor: the same picture from only the draws that change a pixel (each
// draw whose leaving out leaves the picture as it is goes), their triangles, textures and blend modes sent
// straight to SDL_RenderGeometry, one call per draw, turned pictures kept off the software renderer's
// rectangle copies as our renderer keeps them. On the software renderer of a window-less surface, and on a
// window's accelerated renderer where a display is there; in a window each frame is presented too, since a
// player waits for the present.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "LevelStage.h"
#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/ParticleSystem.h"
#include "engine/Renderer.h"
#include "engine/Texture.h"
#include "engine/Touch.h"
#include "level/LevelEditor.h"
#include "sdl/RectangleCopies.h"
#include "sdl/SdlDisplay.h"
#include "sdl/SdlRenderer.h"
#include "sdl/SdlTextures.h"
#include "shell/General.h"

namespace {

constexpr int kRed = 1;

// Diagonal stripes of the four other colours (they touch only at corners), with a red block low in
// columns 5 to 7: the two reds at column 6's foot, dropped under column 7, join it and break 19 bricks.
int kindAt(int column, int row) {
  const bool redBlock = (column == 5 && row >= 6) || (column == 7 && row >= 6) ||
                        (column == 6 && (row == 6 || row == 7 || row == 8 || row >= 10));
  return redBlock ? kRed : 2 + (row + column) % 4;
}

std::string fullestBoardLevel() {
  std::ostringstream xml;
  xml << "<param randColor=\"5\" ADD_ONE_ROW_TIME=\"1000\"/>\n<briks>\n";
  for (int c = 0; c < 8; ++c) {
    const int height = c >= 6 ? 12 : 14;
    xml << "  <c>";
    for (int r = 0; r < height; ++r) xml << (r ? "," : "") << kindAt(c, r) << ",0,0";
    xml << "</c>\n";
  }
  xml << "</briks>\n<collect/>\n";
  return xml.str();
}

void touchColumn(int column) {
  auto& touches = eng::Director::instance().getTouchDispatcher();
  const eng::Vec2 at{80.0f * static_cast<float>(column) + 40, 600};
  touches.handleTouchAt(eng::TouchPhase::Began, 1, at);
  touches.handleTouchAt(eng::TouchPhase::Ended, 1, at);
}

void advance(float seconds) {
  for (float t = 0; t < seconds; t += 1.0f / 60) eng::Director::instance().mainLoop(1.0f / 60);
}

// One draw call of a frame, as our renderer receives it.
struct RecordedDraw {
  const eng::Texture* texture;
  std::vector<eng::Vertex> vertices;
  std::vector<int> indices;
  bool additive;
};

// Keeps what a frame asks to draw, drawing nothing.
class FrameRecorder : public eng::Renderer {
 public:
  void beginFrame(eng::Size, eng::Rect, eng::Size) override { draws.clear(); }
  void endFrame() override {}
  void drawTriangles(const eng::Texture* texture, const eng::Vertex* vertices, int vertexCount,
                     const uint16_t* indices, int indexCount, eng::BlendFunc blend) override {
    draws.push_back({texture,
                     {vertices, vertices + vertexCount},
                     {indices, indices + indexCount},
                     blend == eng::BlendFunc::additive()});
  }
  void pushClip(const eng::Rect&) override {}
  void popClip() override {}
  void beginTarget(eng::Texture*, eng::Color4F, bool) override {}
  void endTarget() override {}
  void forgetTexture(eng::Texture*) override {}

  std::vector<RecordedDraw> draws;
};

// The level scene frozen in the middle of the breaks, and the surfaces to draw it on.
struct BoardInBurst {
  std::unique_ptr<eng::sdl::SdlDisplay> headless = eng::sdl::SdlDisplay::openHeadless(kFrameW, kFrameH);
  std::unique_ptr<eng::sdl::SdlDisplay> window = eng::sdl::SdlDisplay::openWindow("bench", kFrameW, kFrameH);
  std::vector<RecordedDraw> frame;
  int quads = 0;
  int particles = 0;

  BoardInBurst() {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "qv-bench-board-frame";
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "Level_002.xml") << fullestBoardLevel();
    setUpLevelStage({dir.string(), QV_ASSET_DIR}, 1);
    eng::Director& director = eng::Director::instance();
    director.runWithScene(LevelEditor::scene());
    eng::Node* sender = eng::Node::create();
    sender->setTag(1);
    LevelEditor::sharedInstance()->openLevel(sender);
    // Play is taken only once the start window is fully open.
    for (int frame = 0; frame < 300 && !LevelEditor::sharedInstance()->windowReady(); ++frame)
      advance(1.0f / 60);
    LevelEditor::sharedInstance()->playButtonPressed(nullptr);
    advance(0.5f);  // play starts
    if (LevelEditor::sharedInstance()->flow().playStopped())
      std::fprintf(stderr, "board_frame: Play was not taken\n");
    touchColumn(6);
    touchColumn(7);
    advance(1.2f);  // landed; the bricks burst one after another and their shards fly
    FrameRecorder recorder;
    director.drawScene(recorder);
    frame = std::move(recorder.draws);
    for (const RecordedDraw& draw : frame) quads += static_cast<int>(draw.indices.size() / 6);
    for (eng::Node* effect : LevelEditor::sharedInstance()->board().overlayNode()->getChildren()) {
      if (auto* system = dynamic_cast<eng::ParticleSystemQuad*>(effect))
        particles += system->getParticleCount();
    }
  }
};

BoardInBurst& board() {
  static BoardInBurst shared;
  return shared;
}

// A window's renderer may queue the work: reading one pixel waits until the frame is really drawn.
void finish(SDL_Renderer* r) {
  uint32_t pixel = 0;
  SDL_Rect one{0, 0, 1, 1};
  SDL_RenderReadPixels(r, &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
}

// What a player waits for: in a window the frame's present, on a window-less surface the drawing itself.
void waitForTheFrame(eng::sdl::SdlDisplay* display) {
  if (display->isHeadless()) {
    finish(display->renderer());
  } else {
    display->present();
  }
}

// What draws the frame, as SDL and the GL driver under it name it: "software", or e.g. "opengl on Mesa
// llvmpipe (LLVM 15.0.6, 256 bits)".
std::string rendererName(SDL_Renderer* r) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(r, &info) != 0) return "unknown";
  std::string name = info.name;
  if (name.rfind("opengl", 0) != 0) return name;
  using GetString = const unsigned char* (*)(unsigned int);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* vendor = getString ? getString(0x1F00) : nullptr;  // GL_VENDOR
  const unsigned char* device = getString ? getString(0x1F01) : nullptr;  // GL_RENDERER
  if (vendor && device)
    name += std::string(" on ") + reinterpret_cast<const char*>(vendor) + " " +
            reinterpret_cast<const char*>(device);
  return name;
}

void boardFrame(benchmark::State& state, eng::sdl::SdlDisplay* display, bool leavesOut) {
  BoardInBurst& scene = board();
  if (scene.particles == 0) state.SkipWithError("the drop broke nothing: no shards in the frame");
  eng::sdl::SdlRenderer renderer(display->renderer());
  renderer.setSkipsHiddenDraws(leavesOut);
  eng::Director::instance().setRenderer(&renderer);
  int skipped = 0;
  for (auto _ : state) {
    eng::Director::instance().drawScene(renderer);
    skipped = renderer.skippedThisFrame();
    waitForTheFrame(display);
  }
  eng::Director::instance().setRenderer(nullptr);
  renderer.dropAllTextures();
  state.counters["quads"] = scene.quads;
  state.counters["draws"] = static_cast<double>(scene.frame.size());
  state.counters["particles"] = scene.particles;
  state.counters["left_out"] = skipped;
  state.SetLabel(rendererName(display->renderer()));
}

// Uploaded as our renderer uploads it (in the format it picks for `r`), so the floor draws the same picture.
SDL_Texture* uploaded(SDL_Renderer* r, const eng::Texture& texture) {
  const Uint32 format = eng::sdl::pictureFormatFor(r);
  const int w = texture.getPixelsWide(), h = texture.getPixelsHigh();
  SDL_Texture* t = SDL_CreateTexture(r, format, SDL_TEXTUREACCESS_STATIC, w, h);
  std::vector<uint8_t> pixels(texture.getPixels());
  if (format != SDL_PIXELFORMAT_RGBA32)
    SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_RGBA32, texture.getPixels().data(), w * 4, format, pixels.data(),
                      w * 4);
  SDL_UpdateTexture(t, nullptr, pixels.data(), w * 4);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  return t;
}

uint64_t fnv1a(const std::vector<uint8_t>& bytes) {
  uint64_t h = 1469598103934665603ull;
  for (uint8_t b : bytes) h = (h ^ b) * 1099511628211ull;
  return h;
}

// The frame in SDL's terms: pixels with y down (the design is the frame, 1:1), one texture per picture.
struct BareDraw {
  SDL_Texture* texture;
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
  SDL_BlendMode blend;
};

class BareFrame {
 public:
  BareFrame(SDL_Renderer* r, const std::vector<RecordedDraw>& frame) : r_(r) {
    SDL_RendererInfo info;
    const bool software = SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    for (const RecordedDraw& draw : frame) {
      SDL_Texture* texture = nullptr;
      for (const auto& [mine, theirs] : textures_) texture = mine == draw.texture ? theirs : texture;
      if (!texture && draw.texture)
        textures_.emplace_back(draw.texture, texture = uploaded(r, *draw.texture));
      BareDraw bare{texture, {}, draw.indices, draw.additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND};
      for (const eng::Vertex& v : draw.vertices) {
        bare.vertices.push_back(
            {{v.pos.x, kFrameH - v.pos.y}, {v.color.r, v.color.g, v.color.b, v.color.a}, {v.uv.x, v.uv.y}});
      }
      // The same picture as ours: a turned frame (the mascot) or additive blending stays on the triangle
      // path.
      if (software && (texture || draw.additive))
        eng::sdl::keepOffRectangleCopies(bare.vertices.data(), bare.indices.data(), int(bare.indices.size()),
                                         draw.additive);
      draws_.push_back(std::move(bare));
    }
  }
  ~BareFrame() {
    for (const auto& entry : textures_) SDL_DestroyTexture(entry.second);
  }
  BareFrame(const BareFrame&) = delete;
  BareFrame& operator=(const BareFrame&) = delete;

  void draw() const {
    SDL_SetRenderDrawColor(r_, 0, 0, 0, 255);
    SDL_RenderClear(r_);
    for (size_t i = 0; i < draws_.size(); ++i) {
      if (leftOut_[i]) continue;
      const BareDraw& d = draws_[i];
      if (d.texture) {
        SDL_SetTextureBlendMode(d.texture, d.blend);
      } else {
        SDL_SetRenderDrawBlendMode(r_, d.blend);
      }
      SDL_RenderGeometry(r_, d.texture, d.vertices.data(), static_cast<int>(d.vertices.size()),
                         d.indices.data(), static_cast<int>(d.indices.size()));
    }
  }
  uint64_t pictureHash(eng::sdl::SdlDisplay* display) const {
    draw();
    int w = 0, h = 0;
    return fnv1a(display->readPixels(w, h));
  }
  // Leaves out, one by one, each draw without which the picture stays the same.
  void leaveOutWhatChangesNoPixel(eng::sdl::SdlDisplay* display) {
    leftOut_.assign(draws_.size(), false);
    const uint64_t whole = pictureHash(display);
    for (size_t i = 0; i < draws_.size(); ++i) {
      leftOut_[i] = true;
      leftOut_[i] = pictureHash(display) == whole;
    }
  }
  int leftOutCount() const { return int(std::count(leftOut_.begin(), leftOut_.end(), true)); }
  int drawCount() const { return int(draws_.size()) - leftOutCount(); }

 private:
  SDL_Renderer* r_;
  std::vector<std::pair<const eng::Texture*, SDL_Texture*>> textures_;
  std::vector<BareDraw> draws_;
  std::vector<bool> leftOut_;
};

// The picture our renderer draws of the frame, as a hash.
uint64_t ourPictureHash(eng::sdl::SdlDisplay* display) {
  eng::sdl::SdlRenderer renderer(display->renderer());
  eng::Director::instance().setRenderer(&renderer);
  eng::Director::instance().drawScene(renderer);
  int w = 0, h = 0;
  const uint64_t hash = fnv1a(display->readPixels(w, h));
  eng::Director::instance().setRenderer(nullptr);
  renderer.dropAllTextures();
  return hash;
}

void bareSdlFloor(benchmark::State& state, eng::sdl::SdlDisplay* display) {
  BoardInBurst& scene = board();
  BareFrame bare(display->renderer(), scene.frame);
  bare.leaveOutWhatChangesNoPixel(display);
  // The floor stands for our frame only when it draws the same picture.
  const bool samePicture = bare.pictureHash(display) == ourPictureHash(display);
  if (!samePicture) state.SkipWithError("the bare floor's picture differs from our renderer's");
  for (auto _ : state) {
    bare.draw();
    waitForTheFrame(display);
  }
  state.counters["quads"] = scene.quads;
  state.counters["draws"] = bare.drawCount();
  state.counters["left_out"] = bare.leftOutCount();
}

// The frame's pixels through our renderer, with and without the leaving out, as hashes: what a change to
// the drawing path must keep.
void printFrameHashes(const char* surface, eng::sdl::SdlDisplay* display) {
  board();
  eng::sdl::SdlRenderer renderer(display->renderer());
  eng::Director::instance().setRenderer(&renderer);
  for (bool leavesOut : {true, false}) {
    renderer.setSkipsHiddenDraws(leavesOut);
    eng::Director::instance().drawScene(renderer);
    int w = 0, h = 0;
    std::printf("%s frame, %s: %016llx (%d left out, %d batches)\n", surface,
                leavesOut ? "leaving out" : "every draw",
                static_cast<unsigned long long>(fnv1a(display->readPixels(w, h))),
                renderer.skippedThisFrame(), renderer.batchesThisFrame());
  }
  const std::filesystem::path picture =
      std::filesystem::temp_directory_path() / "qv-bench-board-frame" / (std::string(surface) + ".png");
  if (display->writeScreenshot(picture.string()))
    std::printf("%s frame written to %s\n", surface, picture.c_str());
  eng::Director::instance().setRenderer(nullptr);
  renderer.dropAllTextures();
}

// Where the frame's time goes: each draw of it alone, sent to SDL as the bare floor sends it.
void printBreakdown(SDL_Renderer* r) {
  BoardInBurst& scene = board();
  std::vector<std::pair<const eng::Texture*, SDL_Texture*>> textures;
  double total = 0, ourTotal = 0;
  eng::sdl::SdlRenderer ours(r);
  for (size_t i = 0; i < scene.frame.size(); ++i) {
    const RecordedDraw& draw = scene.frame[i];
    SDL_Texture* texture = nullptr;
    for (const auto& [mine, theirs] : textures) texture = mine == draw.texture ? theirs : texture;
    if (!texture && draw.texture) textures.emplace_back(draw.texture, texture = uploaded(r, *draw.texture));
    std::vector<SDL_Vertex> vertices;
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    int minA = 255, maxA = 0;
    for (const eng::Vertex& v : draw.vertices) {
      vertices.push_back(
          {{v.pos.x, kFrameH - v.pos.y}, {v.color.r, v.color.g, v.color.b, v.color.a}, {v.uv.x, v.uv.y}});
      minX = std::min(minX, v.pos.x), maxX = std::max(maxX, v.pos.x);
      minY = std::min(minY, v.pos.y), maxY = std::max(maxY, v.pos.y);
      minA = std::min<int>(minA, v.color.a), maxA = std::max<int>(maxA, v.color.a);
    }
    if (texture) SDL_SetTextureBlendMode(texture, draw.additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    constexpr int kRuns = 20;
    finish(r);
    const uint64_t start = SDL_GetPerformanceCounter();
    for (int run = 0; run < kRuns; ++run) {
      SDL_RenderGeometry(r, texture, vertices.data(), static_cast<int>(vertices.size()), draw.indices.data(),
                         static_cast<int>(draw.indices.size()));
      finish(r);
    }
    const double each =
        double(SDL_GetPerformanceCounter() - start) * 1000.0 / double(SDL_GetPerformanceFrequency()) / kRuns;
    total += each;
    // The same draw alone through our renderer.
    std::vector<uint16_t> shortIndices(draw.indices.begin(), draw.indices.end());
    ours.beginFrame({kFrameW, kFrameH}, eng::Rect(0, 0, kFrameW, kFrameH), {kFrameW, kFrameH});
    ours.endFrame();
    finish(r);
    const uint64_t ourStart = SDL_GetPerformanceCounter();
    for (int run = 0; run < kRuns; ++run) {
      ours.drawTriangles(draw.texture, draw.vertices.data(), int(draw.vertices.size()), shortIndices.data(),
                         int(shortIndices.size()),
                         draw.additive ? eng::BlendFunc::additive() : eng::BlendFunc::alphaBlend());
      ours.endFrame();
      finish(r);
    }
    const double ourEach = double(SDL_GetPerformanceCounter() - ourStart) * 1000.0 /
                           double(SDL_GetPerformanceFrequency()) / kRuns;
    ourTotal += ourEach;
    std::printf("ours %7.3f ", ourEach);
    std::printf(
        "%3zu %7.3f ms  tex %-14p %4dx%-4d  quads %3zu  box %6.0f,%6.0f .. %6.0f,%6.0f  alpha %3d..%3d %s\n",
        i, each, static_cast<const void*>(draw.texture), draw.texture ? draw.texture->getPixelsWide() : 0,
        draw.texture ? draw.texture->getPixelsHigh() : 0, draw.indices.size() / 6, minX, minY, maxX, maxY,
        minA, maxA, draw.additive ? "add" : "");
  }
  std::printf("total %.3f ms, ours %.3f ms\n", total, ourTotal);
  ours.dropAllTextures();
  for (const auto& entry : textures) SDL_DestroyTexture(entry.second);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::string(argv[1]) == "--breakdown") {
    printFrameHashes("Software", board().headless.get());
    if (board().window) printFrameHashes("Window", board().window.get());
    printBreakdown(board().headless->renderer());
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  struct Surface {
    const char* name;
    eng::sdl::SdlDisplay* display;
  };
  std::vector<Surface> surfaces = {{"Software", board().headless.get()}};
  if (board().window) surfaces.push_back({"Window", board().window.get()});
  for (const Surface& s : surfaces) {
    benchmark::RegisterBenchmark((std::string("BM_BoardFrame/") + s.name).c_str(), boardFrame, s.display,
                                 true)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((std::string("BM_BoardFrameEveryDraw/") + s.name).c_str(), boardFrame,
                                 s.display, false)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((std::string("BM_BareSdlFloor/") + s.name).c_str(), bareSdlFloor, s.display)
        ->Unit(benchmark::kMillisecond);
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
