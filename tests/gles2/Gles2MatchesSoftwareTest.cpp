// The GL ES 2 renderer draws what the SDL software renderer draws. The real game is played (start-up, the
// map with friends at its top and bottom, level 8's start window zooming in, play, a cascade with its
// shards, the pause window, a lost level's window, the map's render textures) with every call to the
// renderer recorded; the calls are played into both renderers and the frames compared pixel by pixel.
//
// The tolerance: the two rasterise and filter differently. GL filters every scaled, turned or
// fractionally placed picture bilinearly; the software renderer takes the nearest texel and blends in
// 8-bit steps; each puts a triangle's edge pixels by its own rule. So a pixel is compared with the range
// of the other frame's 3x3 neighbourhood around it (FrameDifference.h), which absorbs a filtered or moved
// edge and blending's rounding; what is left lies along thin outlines of scaled text and pictures, a few
// pixels in ten thousand. A frame matches when at most kBeyondShare of its pixels lie more than kStep
// channel steps outside that range. The largest such difference is printed per frame; it is large at
// those outlines and says little. The second test shows that a wrong blend mode, a missing button, a
// mirrored frame, an upside-down render texture and a picture shifted by two pixels each fail.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DesktopHost.h"
#include "FrameDifference.h"
#include "FrameRecording.h"
#include "board/Board.h"
#include "egl/HeadlessGles.h"
#include "engine/Engine.h"
#include "engine/Labels.h"
#include "engine/RenderTexture.h"
#include "friends/FacebookController.h"
#include "gles2/Gles2Renderer.h"
#include "level/LevelEditor.h"
#include "map/RollMenu.h"
#include "sdl/SdlDisplay.h"
#include "sdl/SdlRenderer.h"
#include "shell/AppEntry.h"
#include "shell/DevEntry.h"
#include "shell/HostBridge.h"

namespace {

using qvtest::FrameDifference;
using qvtest::FrameRecording;
using qvtest::RecordedCall;
using qvtest::RecordingPlayer;

constexpr int kFrameW = 640, kFrameH = 1136;
constexpr int kRenderTextureTag = 4711;
constexpr int kStep = 32;
constexpr double kBeyondShare = 0.0015;

bool matches(const FrameDifference& d) {
  return d.beyond <= kBeyondShare;
}

// Level 2 replaced by one move on a board of stripes that never match: the move is the last one, and the
// level is lost.
std::string lostLevel() {
  std::string xml =
      "<param maxScore=\"500\" maxStep=\"1\" randColor=\"5\" ADD_ONE_ROW_TIME=\"1000\"/>\n<briks>\n";
  for (int c = 0; c < 8; ++c) {
    xml += "  <c" + std::to_string(c) + ">";
    for (int r = 0; r < 5; ++r) xml += (r ? "," : "") + std::to_string(2 + (r + c) % 4) + ",0,0";
    xml += "</c" + std::to_string(c) + ">\n";
  }
  return xml + "</briks>\n<collect/>\n";
}

// The game on a recording renderer, and the two real renderers it is played into.
class GameOnBothRenderers : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    gles_ = eng::egl::HeadlessGles::open(kFrameW, kFrameH, error);
    // No silent skip: ./check installs Mesa's EGL, so a missing one is a broken machine.
    ASSERT_TRUE(gles_) << "EGL on Mesa's surfaceless platform cannot be opened: " << error;
    std::printf("GL ES 2 on: %s\n", gles_->rendererName().c_str());
    gl_ = eng::gles2::makeGles2Renderer();
    display_ = eng::sdl::SdlDisplay::openHeadless(kFrameW, kFrameH);
    ASSERT_TRUE(display_);
    software_ = std::make_unique<eng::sdl::SdlRenderer>(display_->renderer());
    glPlayer_ = std::make_unique<RecordingPlayer>(recording_, *gl_);
    softwarePlayer_ = std::make_unique<RecordingPlayer>(recording_, *software_);

    // A folder of each test's own: ctest runs them side by side.
    levels_ = std::filesystem::path(QV_BINARY_DIR) / "gles2-games" /
              ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::create_directories(levels_);
    std::ofstream(levels_ / "Level_002.xml") << lostLevel();
    eng::Director::instance().reset();
    eng::Files::instance().setSearchPaths({levels_.string(), QV_ASSET_DIR});
    eng::Audio::instance().setBackend(nullptr);
    eng::seedRandom(3);
    // A player with ten levels open and a few stars starts on the map.
    std::filesystem::remove(levels_ / "progress.db");
    ASSERT_TRUE(eng::Store::instance().open((levels_ / "progress.db").string()));
    eng::Store::instance().setIntegerForKey("levelsCount", 10);
    eng::Store::instance().setIntegerForKey("lastLevel", 7);
    for (int level = 0; level < 7; ++level)
      eng::Store::instance().setIntegerForKey("starsCount" + std::to_string(level), 1 + level % 3);
    eng::Director::instance().setRenderer(&recording_);
    host::installDesktopHost("en", {QV_ASSET_DIR}, QV_FRIENDS_FIXTURE);
    shell::surfaceCreated(kFrameW, kFrameH);
  }
  void TearDown() override {
    LevelEditor::releaseSharedScene();
    eng::Director::instance().reset();
    eng::TextureCache::instance().removeAllTextures();
    eng::Director::instance().setRenderer(nullptr);
    shell::installHostBridge(nullptr);
    eng::Store::instance().close();
    faulty_.clear();
    glPlayer_.reset();
    softwarePlayer_.reset();
    software_.reset();
    display_.reset();
    gl_.reset();
    gles_.reset();
  }

  // The game's steps, also for the moments below.
 public:
  static void advance(float seconds) {
    for (float t = 0; t < seconds; t += 1.0f / 60) eng::Director::instance().mainLoop(1.0f / 60);
  }
  static void touchColumn(int column) {
    auto& touches = eng::Director::instance().getTouchDispatcher();
    const eng::Vec2 at{80.0f * float(column) + 40, 600};
    touches.handleTouchAt(eng::TouchPhase::Began, 1, at);
    touches.handleTouchAt(eng::TouchPhase::Ended, 1, at);
  }
  // Opens level `number` in the running level scene and plays once its start window has opened.
  static void openAndPlay(int number) {
    shell::dev::reopenLevel(number);
    for (int frame = 0; frame < 300 && !LevelEditor::sharedInstance()->windowReady(); ++frame)
      advance(1.0f / 60);
    LevelEditor::sharedInstance()->playButtonPressed(nullptr);
    advance(0.6f);
  }
  // A brick and a label drawn into a render texture, shown turned over the board: the texture's rows must
  // come out the right way up.
  static void showRenderTexture() {
    eng::RenderTexture* texture = eng::RenderTexture::create(220, 120);
    eng::Sprite* brick = eng::Sprite::createWithSpriteFrameName("brick_frozen.png");
    brick->setPosition(60, 60);
    brick->setScale(2);
    texture->renderNode(brick);
    eng::BitmapLabel* label =
        eng::BitmapLabel::create("Quorvex", "font_30pt.fnt", -1, eng::TextAlignment::Left);
    label->setAnchorPoint({0, 0});
    label->setPosition(100, 10);
    texture->renderNode(label);
    texture->setPosition(320, 600);
    // A quarter turn on whole pixels: the software renderer samples such a picture exactly as GL does.
    texture->setRotation(90);
    eng::Director::instance().getRunningScene()->addChild(texture, 1000, kRenderTextureTag);
    advance(1.0f / 60);
  }
  // The first move of the running level that breaks bricks in more than one wave (a cascade), or in one.
  static std::pair<int, int> breakingMove() {
    const Board board = LevelEditor::sharedInstance()->boardValue();
    std::pair<int, int> best{0, 1};
    int bestWaves = 0;
    for (int from = 0; from < 8; ++from) {
      for (int to = 0; to < 8; ++to) {
        if (from == to) continue;
        Board copy = board;
        const int waves = copy.playMove(from, to).waves;
        if (waves > bestWaves) {
          bestWaves = waves;
          best = {from, to};
        }
      }
    }
    return best;
  }

 protected:
  // Draws the scene once into the recording; both renderers (and every faulty player) play it.
  struct Frames {
    std::vector<uint8_t> gles2, software;
  };
  Frames drawBoth() {
    eng::Director::instance().drawScene(recording_);
    softwarePlayer_->playOn();
    glPlayer_->playOn();
    Frames f;
    int w = 0, h = 0;
    f.software = display_->readPixels(w, h);
    f.gles2 = gles_->readPixels();
    return f;
  }
  FrameDifference compare(const std::string& name, const Frames& f) {
    const FrameDifference d = qvtest::compareFrames(f.gles2, f.software, kFrameW, kStep);
    std::printf("%-18s largest difference %3d steps, beyond %d steps %.4f%% of pixels (allowed %.2f%%)\n",
                name.c_str(), d.largest, kStep, d.beyond * 100, kBeyondShare * 100);
    if (!matches(d) || std::getenv("QV_GLES2_FRAMES"))
      qvtest::writeFramePair("gles2_" + name, kFrameW, kFrameH, f.gles2, f.software);
    return d;
  }

  std::unique_ptr<eng::egl::HeadlessGles> gles_;
  std::unique_ptr<eng::gles2::Gles2Renderer> gl_;
  std::unique_ptr<eng::sdl::SdlDisplay> display_;
  std::unique_ptr<eng::sdl::SdlRenderer> software_;
  FrameRecording recording_;
  std::unique_ptr<RecordingPlayer> glPlayer_, softwarePlayer_;
  std::vector<std::unique_ptr<RecordingPlayer>> faulty_;
  std::filesystem::path levels_;
};

struct Moment {
  const char* name;
  std::function<void()> before;
};

std::vector<Moment> momentsOfPlay() {
  using T = GameOnBothRenderers;
  return {
      {"map_bottom", [] { T::advance(4.5f); }},
      {"friends_list",
       [] {
         // Half a cell on: the list's clip cuts the cells at its edges.
         eng::TableView* list = FacebookController::sharedInstance()->tableView();
         list->setScrollOffset(list->maxScrollOffset() / 2 + 30);
         T::advance(0.1f);
       }},
      {"map_top",
       [] {
         RollMenu* roll = RollMenu::sharedInstance();
         roll->stopAllActions();
         roll->setPosition(0, -roll->getMaximumScroll());
         T::advance(0.1f);
       }},
      {"start_window_zoom",
       [] {
         LevelEditor::openLevelDirectly(8);
         // Half way through its zoom: larger than itself and still fading in.
         T::advance(0.7f);
       }},
      {"level8_cascade",
       [] {
         for (int frame = 0; frame < 300 && !LevelEditor::sharedInstance()->windowReady(); ++frame)
           T::advance(1.0f / 60);
         LevelEditor::sharedInstance()->playButtonPressed(nullptr);
         T::advance(0.6f);
         auto [from, to] = T::breakingMove();
         T::touchColumn(from);
         T::advance(0.1f);
         T::touchColumn(to);
         T::advance(0.5f);
       }},
      {"pause_window",
       [] {
         T::advance(2.0f);
         shell::dev::pressLevelPause();
         T::advance(0.8f);
       }},
      {"render_texture",
       [] {
         T::advance(2.0f);
         shell::dev::pressLevelPause();
         T::advance(0.5f);
         T::showRenderTexture();
       }},
      {"failure_window",
       [] {
         eng::Director::instance().getRunningScene()->removeChildByTag(kRenderTextureTag);
         T::openAndPlay(2);
         T::touchColumn(0);

         T::advance(0.1f);
         T::touchColumn(1);
         T::advance(4.0f);
       }},
  };
}

TEST_F(GameOnBothRenderers, EveryFrameOfPlayMatchesTheSoftwareRenderer) {
  std::printf("tolerance: at most %.2f%% of pixels beyond %d steps in a channel\n", kBeyondShare * 100,
              kStep);
  for (const Moment& m : momentsOfPlay()) {
    m.before();
    const FrameDifference d = compare(m.name, drawBoth());
    EXPECT_TRUE(matches(d)) << m.name << ": the GL ES 2 frame differs from the software one (written as "
                            << "gles2_" << m.name << "_*.png)";
  }
}

// A phone's host makes its surface again after the game was in the background: the GL context and every
// object in it are gone. Told, the renderer and the game (the host's second surface creation) draw the
// same frame of the map again, its render textures of level numbers included.
TEST_F(GameOnBothRenderers, TheMapIsDrawnAlikeAfterTheRenderContextIsLost) {
  advance(4.5f);
  const Frames before = drawBoth();
  std::string error;
  ASSERT_TRUE(gles_->remakeContext(error)) << error;
  gl_->renderContextLost();
  shell::surfaceCreated(kFrameW, kFrameH);
  // No step between: the map's animations would move.
  const Frames after = drawBoth();
  const FrameDifference d = qvtest::compareFrames(after.gles2, before.gles2, kFrameW, 0);
  EXPECT_EQ(d.beyond, 0) << "the map differs after the lost context (largest difference " << d.largest << ")";
  if (d.beyond > 0)
    qvtest::writeFramePair("gles2_map_after_lost_context", kFrameW, kFrameH, after.gles2, before.gles2);
}

// Faults a GL renderer could have, each played into the GL renderer for one frame of the same game.
struct FrameCalls {
  const std::vector<RecordedCall>& calls;
  size_t first;                       // the frame's first call
  std::function<bool(int)> isTarget;  // the picture is a render texture
};
struct Fault {
  const char* name;
  const char* frame;
  // Changes call `index` of the frame, or leaves it out (false).
  std::function<bool(RecordedCall& call, size_t index, const FrameCalls& frame)> change;
};

// The area a draw covers, by its bounding box, in design units.
float drawArea(const RecordedCall& call) {
  if (call.vertices.empty()) return 0;
  eng::Vec2 lo = call.vertices[0].pos, hi = lo;
  for (const eng::Vertex& v : call.vertices) {
    lo = {std::min(lo.x, v.pos.x), std::min(lo.y, v.pos.y)};
    hi = {std::max(hi.x, v.pos.x), std::max(hi.y, v.pos.y)};
  }
  return (hi.x - lo.x) * (hi.y - lo.y);
}

bool isPictureQuad(const RecordedCall& call) {
  return call.kind == RecordedCall::Draw && call.picture >= 0 && call.vertices.size() == 4;
}

std::vector<Fault> faults() {
  return {
      {"adding_or_multiplying_drawn_as_over", "level8_cascade",
       [](RecordedCall& call, size_t, const FrameCalls&) {
         // Light added to what is under it (glows, the laser line), laid over it instead.
         if (call.kind == RecordedCall::Draw && call.blend.dst == eng::BF_ONE)
           call.blend = eng::BlendFunc::alphaBlend();
         return true;
       }},
      {"window_drawn_additive", "pause_window",
       [](RecordedCall& call, size_t, const FrameCalls&) {
         if (isPictureQuad(call) && drawArea(call) > 40000) call.blend = eng::BlendFunc::additive();
         return true;
       }},
      // The last picture of a button's size: the pause window's last button.
      {"one_button_left_out", "pause_window",
       [](RecordedCall&, size_t index, const FrameCalls& frame) {
         size_t last = 0;
         for (size_t i = frame.first; i < frame.calls.size(); ++i) {
           const float area = drawArea(frame.calls[i]);
           if (isPictureQuad(frame.calls[i]) && area > 5000 && area < 15000) last = i;
         }
         return index != last;
       }},
      {"frame_mirrored", "start_window_zoom",
       [](RecordedCall& call, size_t, const FrameCalls&) {
         for (eng::Vertex& v : call.vertices) v.pos.x = float(kFrameW) - v.pos.x;
         return true;
       }},
      {"render_texture_upside_down", "render_texture",
       [](RecordedCall& call, size_t, const FrameCalls& frame) {
         if (call.kind == RecordedCall::Draw && frame.isTarget(call.picture))
           for (eng::Vertex& v : call.vertices) v.uv.y = 1 - v.uv.y;
         return true;
       }},
      {"shifted_two_pixels", "failure_window",
       [](RecordedCall& call, size_t, const FrameCalls&) {
         for (eng::Vertex& v : call.vertices) v.pos.x += 2;
         return true;
       }},
  };
}

TEST_F(GameOnBothRenderers, ABlendModeAMissingDrawAMirroredOrShiftedPictureBreakTheComparison) {
  std::vector<Fault> all = faults();
  for (size_t i = 0; i < all.size(); ++i)
    faulty_.push_back(std::make_unique<RecordingPlayer>(recording_, *gl_));
  const auto isTarget = [this](int picture) {
    return picture >= 0 && recording_.pictures()[size_t(picture)].target;
  };
  for (const Moment& m : momentsOfPlay()) {
    m.before();
    const Frames honest = drawBoth();
    for (size_t i = 0; i < all.size(); ++i) {
      const Fault& fault = all[i];
      RecordingPlayer& player = *faulty_[i];
      if (std::string(fault.frame) != m.name) {
        player.playOn();
        continue;
      }
      const FrameCalls frame{recording_.calls(), player.played(), isTarget};
      size_t index = frame.first;
      player.playOn([&](RecordedCall& call) { return fault.change(call, index++, frame); });
      const FrameDifference d =
          compare(std::string(m.name) + "+" + fault.name, {gles_->readPixels(), honest.software});
      EXPECT_FALSE(matches(d)) << fault.name << " on " << m.name << " passes the comparison";
    }
  }
}

}  // namespace
