// The GL ES 2 renderer on its own, on a headless EGL context: a lost context (every GL object gone, as when
// a phone's host makes its surface again) draws the same frame again once the renderer is told; the
// design area is shown whole with plain bars and nothing drawn outside it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "egl/HeadlessGles.h"
#include "engine/Renderer.h"
#include "engine/Texture.h"
#include "gles2/Gles2Renderer.h"

namespace {

using eng::Color4B;
using eng::Vertex;

constexpr int kW = 320, kH = 480;

// A quad in design units, bottom left to top right, with the picture's whole area.
std::vector<Vertex> quad(float x0, float y0, float x1, float y1, Color4B color) {
  return {{{x0, y0}, color, {0, 1}},
          {{x1, y0}, color, {1, 1}},
          {{x0, y1}, color, {0, 0}},
          {{x1, y1}, color, {1, 0}}};
}
const uint16_t kQuad[6] = {0, 1, 2, 2, 1, 3};

// A 4x4 picture of four coloured quarters, none of them alike under a mirror or a turn.
eng::Texture* quarters() {
  const Color4B colours[4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 0, 255}};
  std::vector<uint8_t> rgba;
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) {
      const Color4B c = colours[(y / 2) * 2 + x / 2];
      rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
    }
  eng::Texture* t = eng::Texture::createWithPixels(4, 4, rgba);
  t->retain();
  return t;
}

class Gles2Context : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    gles_ = eng::egl::HeadlessGles::open(kW, kH, error);
    ASSERT_TRUE(gles_) << "EGL on Mesa's surfaceless platform cannot be opened: " << error;
    renderer_ = eng::gles2::makeGles2Renderer();
    picture_ = quarters();
    target_ = eng::Texture::createRenderTarget(64, 64);
    target_->retain();
  }
  void TearDown() override {
    if (renderer_) {
      for (eng::Texture* t : {picture_, target_})
        if (t) renderer_->forgetTexture(t);
    }
    if (picture_) picture_->release();
    if (target_) target_->release();
    renderer_.reset();
    gles_.reset();
  }
  void draw(eng::Renderer& r, const eng::Texture* texture, const std::vector<Vertex>& v,
            eng::BlendFunc blend = eng::BlendFunc::alphaBlend()) {
    r.drawTriangles(texture, v.data(), int(v.size()), kQuad, 6, blend);
  }
  // A frame with a picture, a render texture drawn into and shown, and a clip; the design area is the
  // whole frame.
  std::vector<uint8_t> frameWithTarget() {
    eng::Renderer& r = *renderer_;
    r.beginFrame({kW, kH}, eng::Rect(0, 0, kW, kH), {kW, kH});
    draw(r, nullptr, quad(0, 0, kW, kH, {30, 40, 50, 255}));
    r.beginTarget(target_, {0, 0, 0, 0}, true);
    draw(r, picture_, quad(0, 0, 64, 64, {255, 255, 255, 255}));
    draw(r, nullptr, quad(8, 8, 24, 24, {255, 255, 255, 128}));
    r.endTarget();
    draw(r, picture_, quad(20, 300, 120, 400, {255, 255, 255, 255}));
    draw(r, target_, quad(160, 300, 288, 428, {255, 255, 255, 255}));
    r.pushClip(eng::Rect(40, 40, 100, 100));
    draw(r, nullptr, quad(0, 0, 200, 200, {200, 20, 20, 255}), eng::BlendFunc::additive());
    r.popClip();
    r.endFrame();
    return gles_->readPixels();
  }
  Color4B at(const std::vector<uint8_t>& rgba, int x, int y) const {
    const uint8_t* p = &rgba[(size_t(y) * kW + size_t(x)) * 4];
    return {p[0], p[1], p[2], p[3]};
  }
  std::unique_ptr<eng::egl::HeadlessGles> gles_;
  std::unique_ptr<eng::gles2::Gles2Renderer> renderer_;
  eng::Texture* picture_ = nullptr;
  eng::Texture* target_ = nullptr;
};

TEST_F(Gles2Context, AfterALostContextTheSameFrameIsDrawnAgainWithNewObjects) {
  const std::vector<uint8_t> before = frameWithTarget();
  ASSERT_EQ(renderer_->textureCount(), 2);
  // The picture's top-left quarter is red and upright; the target shows it too.
  EXPECT_EQ(at(before, 25, 85).r, 255);
  EXPECT_EQ(at(before, 165, 57).r, 255);

  std::string error;
  ASSERT_TRUE(gles_->remakeContext(error)) << error;
  renderer_->renderContextLost();
  EXPECT_EQ(renderer_->textureCount(), 0);
  // The picture's pixels are still held: uploading them again reads nothing anew.
  const uint64_t version = picture_->getVersion();
  const std::vector<uint8_t> after = frameWithTarget();
  EXPECT_EQ(after, before) << "the frame after the lost context differs";
  EXPECT_EQ(renderer_->textureCount(), 2);
  EXPECT_EQ(picture_->getVersion(), version);
}

TEST_F(Gles2Context, StaleNamesAfterALostContextWouldShowInTheFrame) {
  const std::vector<uint8_t> before = frameWithTarget();
  std::string error;
  ASSERT_TRUE(gles_->remakeContext(error)) << error;
  // Not told: the renderer's shader programs and textures are names the new context never made.
  EXPECT_NE(frameWithTarget(), before);
}

TEST_F(Gles2Context, TheDesignAreaIsShownWholeWithPlainBarsAndNothingOutside) {
  // A frame wider than the design's shape: bars of 40 pixels left and right.
  eng::Renderer& r = *renderer_;
  r.beginFrame({kW, kH}, eng::Rect(40, 0, 240, 480), {160, 320});
  // Larger than the design area on every side, and clipped to a rectangle reaching past its left edge.
  draw(r, nullptr, quad(-100, -100, 260, 420, {250, 250, 250, 255}));
  r.pushClip(eng::Rect(-50, 0, 100, 50));
  draw(r, nullptr, quad(-100, -100, 260, 420, {0, 250, 0, 255}));
  r.popClip();
  r.endFrame();
  const std::vector<uint8_t> frame = gles_->readPixels();
  for (int y : {0, 200, kH - 1}) {
    EXPECT_EQ(at(frame, 0, y), (Color4B{0, 0, 0, 255})) << "left bar at row " << y;
    EXPECT_EQ(at(frame, 39, y), (Color4B{0, 0, 0, 255})) << "left bar at row " << y;
    EXPECT_EQ(at(frame, 280, y), (Color4B{0, 0, 0, 255})) << "right bar at row " << y;
    EXPECT_EQ(at(frame, kW - 1, y), (Color4B{0, 0, 0, 255})) << "right bar at row " << y;
  }
  EXPECT_EQ(at(frame, 40, 10), (Color4B{250, 250, 250, 255}));
  EXPECT_EQ(at(frame, 279, 10), (Color4B{250, 250, 250, 255}));
  // The clip's part inside the design area is green (design x up to 50 and y up to 50 are the pixels up to
  // 115 and the bottom 75 rows).
  EXPECT_EQ(at(frame, 40, kH - 10), (Color4B{0, 250, 0, 255}));
  EXPECT_EQ(at(frame, 130, kH - 10), (Color4B{250, 250, 250, 255}));
}

}  // namespace
