/*
 * Checks how a RenderTexture draws into its own texture and how it is shown as a node. The fixture
 * hands a recording renderer to the director, the tests call renderNode, clear or visit, and the
 * recorded events show which target was opened, what was drawn into it and in which order.
 */
#include <gtest/gtest.h>

#include <vector>

#include "RecordingRenderer.h"
#include "engine/Director.h"
#include "engine/Ref.h"
#include "engine/RenderTexture.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"

namespace eng {
namespace {

using K = test::RecordingRenderer::Kind;

class RenderTextureTest : public ::testing::Test {
 protected:
  // renderNode and clear are given no renderer by the tests, so their calls reach the recorder
  // through the director.
  void SetUp() override { Director::instance().setRenderer(&renderer); }
  void TearDown() override {
    // The pool is drained while the renderer is still set, so textures released here can still
    // report to it. The director then lets go of the pointer, because the renderer dies with the
    // fixture.
    AutoreleasePool::instance().drain();
    Director::instance().setRenderer(nullptr);
  }

  static Sprite* makeSprite(int w, int h) {
    // Widening w first makes the whole product size_t, so it can't overflow int.
    Texture* texture = Texture::createWithPixels(w, h, std::vector<uint8_t>(size_t(w) * h * 4, 255));
    return Sprite::createWithTexture(texture);
  }

  test::RecordingRenderer renderer;
};

TEST_F(RenderTextureTest, IsARenderTargetOfItsSizeInPixels) {
  RefPtr<RenderTexture> rt = RenderTexture::create(64, 32);
  Texture* texture = rt->getTexture();
  ASSERT_NE(texture, nullptr);
  EXPECT_TRUE(texture->isRenderTarget());
  EXPECT_EQ(texture->bytesHeld(), 0u) << "the target's pixels are the backend's alone";
  EXPECT_EQ(texture->getPixelsWide(), 64);
  EXPECT_EQ(texture->getPixelsHigh(), 32);
  EXPECT_EQ(rt->getContentSize(), Size(64, 32));
  EXPECT_EQ(rt->getSprite()->getTexture(), texture);
}

TEST_F(RenderTextureTest, RenderNodeDrawsBetweenBeginAndEndTarget) {
  RefPtr<RenderTexture> rt = RenderTexture::create(64, 32);
  RefPtr<Sprite> stamp = makeSprite(8, 8);
  stamp->setPosition({20, 10});
  rt->renderNode(stamp.get());
  ASSERT_EQ(renderer.kinds(), (std::vector<K>{K::BeginTarget, K::Triangles, K::EndTarget}));
  EXPECT_EQ(renderer.events[0].texture, rt->getTexture());
  EXPECT_FALSE(renderer.events[0].doClear);
  // The node is drawn at its own transform, in the texture's pixel space.
  const auto& quad = renderer.events[1].vertices;
  ASSERT_EQ(quad.size(), 4u);
  // The 8 x 8 stamp is centred on (20, 10), so it runs from 20 - 4 = 16 and 10 - 4 = 6 to (24,
  // 14).
  EXPECT_EQ(quad[0].pos, Vec2(16, 6));
  EXPECT_EQ(quad[3].pos, Vec2(24, 14));
}

TEST_F(RenderTextureTest, ClearGoesToTheTargetWithTheColour) {
  RefPtr<RenderTexture> rt = RenderTexture::create(16, 16);
  rt->clear({0, 0, 0, 0.5f});
  // Clearing draws no triangles: the colour travels with the opening of the target.
  ASSERT_EQ(renderer.kinds(), (std::vector<K>{K::BeginTarget, K::EndTarget}));
  EXPECT_TRUE(renderer.events[0].doClear);
  EXPECT_EQ(renderer.events[0].clearColor, (Color4F{0, 0, 0, 0.5f}));
}

TEST_F(RenderTextureTest, VisitShowsTheTextureThroughItsSprite) {
  RefPtr<RenderTexture> rt = RenderTexture::create(40, 20);
  rt->setPosition({100, 100});
  RenderContext ctx(renderer);
  rt->visit(ctx);
  ASSERT_EQ(renderer.kinds(), std::vector<K>{K::Triangles});
  const auto& drawn = renderer.events[0];
  EXPECT_EQ(drawn.texture, rt->getTexture());
  // Anchored in the middle: 40 x 20 around (100, 100).
  EXPECT_EQ(drawn.vertices[0].pos, Vec2(80, 90));
  EXPECT_EQ(drawn.vertices[3].pos, Vec2(120, 110));

  // Emptying the list makes the next check count only what the hidden node draws.
  renderer.events.clear();
  rt->setVisible(false);
  rt->visit(ctx);
  EXPECT_TRUE(renderer.events.empty());
}

TEST_F(RenderTextureTest, TheBackendForgetsTheTargetWithTheLastHolder) {
  // Declared outside the block to outlive the render texture. Afterwards it serves only as an
  // address to compare, since the texture may be gone.
  Texture* texture = nullptr;
  {
    RefPtr<RenderTexture> rt = RenderTexture::create(8, 8);
    texture = rt->getTexture();
    // The pool's references go first, which leaves rt as the holder whose end, at the closing
    // brace, sets off the notice to the renderer.
    AutoreleasePool::instance().drain();
  }
  EXPECT_EQ(renderer.forgotten, std::vector<const Texture*>{texture});
}

}  // namespace
}  // namespace eng
