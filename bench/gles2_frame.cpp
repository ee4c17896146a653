// One frame of level 8 in the middle of a cascade (bricks bursting, their shards flying), drawn by our
// GL ES 2 renderer on Mesa's software driver through a headless EGL context; against it, the bare GL ES 2
// floor: only the draws that change pixels (the ones the renderer's culling keeps), each sent straight to GL
// with the same shaders, one draw call per draw, its textures uploaded once. Both draw the same picture,
// which the bench checks before timing.
#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "FrameRecording.h"
#include "LevelStage.h"
#include "board/Board.h"
#include "culling/DrawCulling.h"
#include "egl/HeadlessGles.h"
#include "engine/Director.h"
#include "engine/Texture.h"
#include "engine/Touch.h"
#include "gles2/Gles2Blend.h"
#include "gles2/Gles2Programs.h"
#include "gles2/Gles2Renderer.h"
#include "level/LevelEditor.h"

namespace {

using eng::gles2::Gles2Renderer;
using qvtest::RecordedCall;

// Plays the level into a cascade once, keeps the renderer calls of that run, and times two ways of
// drawing its last frame. The scene is built on first use and shared by both benchmarks, together
// with its GL context. One benchmark replays the recorded calls through the renderer; the other
// turns them into a short list of plain draws and sends those itself. Each must check that the
// context opened before it touches anything else.
void step(float seconds) {
  for (float t = 0; t < seconds; t += 1.0f / 60) eng::Director::instance().mainLoop(1.0f / 60);
}

// Columns are 80 wide and the tap lands in the middle of one: column 3 gives x = 280. Press and
// release go out together, with no frame between them.
void tapColumn(int column) {
  auto& touches = eng::Director::instance().getTouchDispatcher();
  const eng::Vec2 at{80.0f * float(column) + 40, 600};
  touches.handleTouchAt(eng::TouchPhase::Began, 1, at);
  touches.handleTouchAt(eng::TouchPhase::Ended, 1, at);
}

// The move of the board that breaks bricks in the most waves.
std::pair<int, int> cascadingMove() {
  // A copy of the game's board; each trial move below is played on a further copy, so the search
  // leaves the running game as it was.
  const Board board = LevelEditor::sharedInstance()->boardValue();
  std::pair<int, int> best{0, 1};
  int most = 0;
  for (int from = 0; from < 8; ++from)
    for (int to = 0; to < 8; ++to) {
      Board copy = board;
      const int waves = from == to ? 0 : copy.playMove(from, to).waves;
      // The strict comparison keeps the first of several equal moves. If no move breaks anything,
      // the result stays at column 0 to column 1.
      if (waves > most) most = waves, best = {from, to};
    }
  return best;
}

// Level 8 played to the middle of a cascade on a headless GL ES 2 context, the frame recorded.
struct LevelInCascade {
  std::unique_ptr<eng::egl::HeadlessGles> gles;
  std::string error;
  qvtest::FrameRecording recording;
  // Index of the first call of the measured frame; the calls before it belong to the way there.
  size_t frameStart = 0;

  LevelInCascade() {
    gles = eng::egl::HeadlessGles::open(kFrameW, kFrameH, error);
    // Without a context the recording stays empty and only `error` is filled, which the benchmarks
    // report as their reason to skip.
    if (!gles) return;
    setUpLevelStage({QV_ASSET_DIR}, 8);
    eng::Director& director = eng::Director::instance();
    // Set before the level opens, so that what reaches the renderer on the way is recorded ahead
    // of the measured frame.
    director.setRenderer(&recording);
    LevelEditor::openLevelDirectly(8);
    // Each pass advances one frame, so the wait for the start window ends after at most 300
    // frames, five seconds of game time.
    for (int frame = 0; frame < 300 && !LevelEditor::sharedInstance()->windowReady(); ++frame)
      step(1.0f / 60);
    LevelEditor::sharedInstance()->playButtonPressed(nullptr);
    step(0.6f);
    // The move is chosen from the board as it stands once play has started, just before the two
    // taps that carry it out.
    const auto [from, to] = cascadingMove();
    tapColumn(from);
    step(0.1f);
    tapColumn(to);
    step(0.5f);
    // Noted just before the extra draw, so the measured frame is everything from this index to the
    // end of the recording.
    frameStart = recording.calls().size();
    director.drawScene(recording);
  }
};

LevelInCascade& scene() {
  static LevelInCascade shared;
  return shared;
}

// The frame's draws in pixels (y down), as the bare floor sends them.
struct BareDraw {
  // Zero means a draw without a texture, which draw() sends through the coloured program.
  GLuint texture;
  eng::gles2::GlBlend blend;
  std::vector<Gles2Renderer::GlVertex> vertices;
  std::vector<uint16_t> indices;
  bool hidden = false;
  // What the shared culling reads.
  int firstIndex = 0, indexCount = 0;
};

// The constructor does all the preparation, so that draw() only sends what is left. It creates GL
// objects and the destructor deletes them, so the context must be current at both ends.
class BareFloor {
 public:
  explicit BareFloor(const LevelInCascade& s) {
    programs_.make();
    using PixelRect = Gles2Renderer::PixelRect;
    std::vector<eng::culling::Cover<PixelRect>> covers;
    std::vector<Gles2Renderer::GlVertex> all;
    std::vector<int> allIndices;
    const PixelRect frame{0, 0, kFrameW, kFrameH};
    for (size_t i = s.frameStart; i < s.recording.calls().size(); ++i) {
      const RecordedCall& call = s.recording.calls()[i];
      // Only noted here; the benchmark reads the flag and skips instead of timing an incomplete
      // picture.
      if (call.kind == RecordedCall::PushClip || call.kind == RecordedCall::BeginTarget) unsupported = true;
      if (call.kind != RecordedCall::Draw) continue;
      const Picture pic = picture(s, call);
      BareDraw draw{pic.name, eng::gles2::glBlendFor(call.blend), {}, call.indices};
      for (const eng::Vertex& v : call.vertices)
        draw.vertices.push_back({{v.pos.x, float(kFrameH) - v.pos.y}, v.color, {v.uv.x, v.uv.y}});
      // Dropped before anything is appended, so the index ranges and cover positions below count
      // kept draws only.
      if (eng::culling::leavesPixelsAlone(draw.vertices.data(), int(draw.vertices.size()),
                                          eng::gles2::weighsSourceByAlpha(draw.blend)))
        continue;
      const int base = int(all.size());
      draw.firstIndex = int(allIndices.size());
      draw.indexCount = int(draw.indices.size());
      // The culling reads one joined vertex array, so indices are shifted by the vertices already
      // in it: after a first draw of 4 vertices, index 2 of the next becomes 6. The draw's own
      // indices stay unshifted, since it is sent with its own vertices.
      for (uint16_t index : draw.indices) allIndices.push_back(base + index);
      all.insert(all.end(), draw.vertices.begin(), draw.vertices.end());
      // A draw can cover others only if its blending replaces what lies below and its picture, if
      // it has one, has no translucent pixel.
      const bool opaque = eng::gles2::opaqueReplaces(draw.blend) && (call.picture < 0 || pic.opaque);
      int quad[6] = {0, 0, 0, 0, 0, 0};
      for (size_t k = 0; k < draw.indices.size() && k < 6; ++k) quad[k] = draw.indices[k];
      if (opaque) {
        if (auto over = eng::culling::paintedOver(draw.vertices.data(), int(draw.vertices.size()), quad,
                                                  int(draw.indices.size()), frame))
          covers.push_back({*over, draws.size()});
      }
      draws.push_back(std::move(draw));
    }
    // Runs once all draws are listed, because a draw is hidden by what is painted after it. The
    // hidden ones are erased only afterwards, as the covers refer to positions in the full list.
    eng::culling::markHidden(draws, covers, all.data(), allIndices.data(), frame, &frame);
    std::erase_if(draws, [](const BareDraw& d) { return d.hidden; });
  }
  ~BareFloor() {
    for (const Picture& p : pictures_) glDeleteTextures(1, &p.name);
    programs_.destroy();
  }
  void draw() const {
    // The renderer draws in the same context, so the target, viewport and switches are set here
    // instead of relying on what it left behind.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, kFrameW, kFrameH);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DITHER);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_BLEND);
    for (GLuint a : {eng::gles2::kPosition, eng::gles2::kColor, eng::gles2::kTexCoord})
      glEnableVertexAttribArray(a);
    for (const BareDraw& d : draws) {
      const eng::gles2::Program& p = d.texture ? programs_.textured() : programs_.coloured();
      glUseProgram(p.id);
      // Scale and offset from pixels to clip space: x 0 to 640 becomes -1 to 1, and y 0 to 1136
      // becomes 1 to -1, which puts pixel row 0 at the top. Uniforms belong to a program, so the
      // values go to whichever one is in use.
      glUniform4f(p.toClip, 2.0f / kFrameW, -2.0f / kFrameH, -1, 1);
      if (d.texture) {
        glBindTexture(GL_TEXTURE_2D, d.texture);
        glUniform1i(p.texture, 0);
      }
      glBlendFuncSeparate(d.blend.srcRgb, d.blend.dstRgb, d.blend.srcAlpha, d.blend.dstAlpha);
      const auto* v = d.vertices.data();
      constexpr GLsizei stride = sizeof(Gles2Renderer::GlVertex);
      glVertexAttribPointer(eng::gles2::kPosition, 2, GL_FLOAT, GL_FALSE, stride, &v->position);
      // Normalised, so colour bytes 0 to 255 reach the shader as 0 to 1.
      glVertexAttribPointer(eng::gles2::kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, &v->color);
      glVertexAttribPointer(eng::gles2::kTexCoord, 2, GL_FLOAT, GL_FALSE, stride, &v->tex_coord);
      glDrawElements(GL_TRIANGLES, GLsizei(d.indices.size()), GL_UNSIGNED_SHORT, d.indices.data());
    }
  }
  std::vector<BareDraw> draws;
  bool unsupported = false;  // the frame holds a clip or a render target, which the floor does not draw

 private:
  struct Picture {
    GLuint name = 0;
    bool opaque = false;
  };
  // One GL texture per recorded picture, uploaded once.
  Picture picture(const LevelInCascade& s, const RecordedCall& call) {
    if (call.picture < 0 || !call.pixels) return {};
    if (size_t(call.picture) >= pictures_.size()) pictures_.resize(size_t(call.picture) + 1);
    // Taken after the resize, which may move the elements. For the same reason the result is
    // returned by value.
    Picture& p = pictures_[size_t(call.picture)];
    // A nonzero name marks a picture already uploaded, whose opacity is known too.
    if (p.name) return p;
    const qvtest::RecordedPicture& size = s.recording.pictures()[size_t(call.picture)];
    const std::vector<uint8_t>& rgba = *call.pixels;
    p.opaque = true;
    // Looks at the alpha byte of each pixel, at 3, 7, 11 and so on, and stops at the first below
    // 255.
    for (size_t i = 3; i < rgba.size() && p.opaque; i += 4) p.opaque = rgba[i] == 255;
    glGenTextures(1, &p.name);
    glBindTexture(GL_TEXTURE_2D, p.name);
    // There are no mipmaps, so the default minifying filter would leave the texture incomplete. GL
    // ES 2 also needs clamping for sizes that are not powers of two.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, size.width, size.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 rgba.data());
    return p;
  }
  eng::gles2::Gles2Programs programs_;
  std::vector<Picture> pictures_;
};

void gles2Frame(benchmark::State& state) {
  LevelInCascade& s = scene();
  if (!s.gles) return state.SkipWithError(("no headless EGL: " + s.error).c_str());
  auto renderer = eng::gles2::makeGles2Renderer();
  qvtest::RecordingPlayer player(s.recording, *renderer);
  // Done once ahead of the loop, so its cost stays out of the timing.
  player.playOn();
  for (auto _ : state) {
    player.replayFrom(s.frameStart);
    // GL may only queue the draws; waiting inside the loop puts their completion into the measured
    // time.
    s.gles->finish();
  }
  state.counters["draws"] =
      double(std::count_if(s.recording.calls().begin() + long(s.frameStart), s.recording.calls().end(),
                           [](const RecordedCall& c) { return c.kind == RecordedCall::Draw; }));
  state.counters["batches"] = renderer->batchesThisFrame();
  state.counters["left_out"] = renderer->skippedThisFrame();
  state.SetLabel(s.gles->rendererName());
}

void bareGles2Floor(benchmark::State& state) {
  LevelInCascade& s = scene();
  if (!s.gles) return state.SkipWithError(("no headless EGL: " + s.error).c_str());
  BareFloor floor(s);
  if (floor.unsupported) return state.SkipWithError("the frame holds a clip or a render target");
  // The same picture as the renderer's, or the figures mean nothing.
  auto renderer = eng::gles2::makeGles2Renderer();
  {
    qvtest::RecordingPlayer player(s.recording, *renderer);
    player.playOn();
    // Read before the floor draws, since both use the same frame buffer.
    const std::vector<uint8_t> ours = s.gles->readPixels();
    // To look at: the frame both draw.
    std::string error;
    eng::writePng((std::filesystem::temp_directory_path() / "qv-bench-gles2-frame.png").string(), kFrameW,
                  kFrameH, ours, error);
    floor.draw();
    // Compared byte for byte, so a single differing pixel skips the benchmark.
    if (s.gles->readPixels() != ours) return state.SkipWithError("the bare floor draws another picture");
  }
  for (auto _ : state) {
    floor.draw();
    s.gles->finish();
  }
  // Counts the draws left after culling, whereas the renderer's benchmark reports all recorded
  // draws of the frame.
  state.counters["draws"] = double(floor.draws.size());
  state.SetLabel(s.gles->rendererName());
}

}  // namespace

BENCHMARK(gles2Frame)->Name("BM_Gles2Frame")->Unit(benchmark::kMillisecond);
BENCHMARK(bareGles2Floor)->Name("BM_BareGles2Floor")->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
