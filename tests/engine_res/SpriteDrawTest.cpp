/*
 * Checks what sprites hand to the renderer and which texture they hold. A sprite made from a small
 * picture is drawn through a RenderContext, whose transform, colour and opacity are folded into
 * the vertices, and a recording renderer keeps the last quad for inspection. Sprites without a
 * texture must draw nothing, and a batch must keep its texture alive on its own.
 */
#include <gtest/gtest.h>

#include "ResTestSupport.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/Sprite.h"

namespace {

using restest::ScratchFolderTest;

// Keeps the last quad it was given.
class LastQuadRenderer : public eng::NullRenderer {
 public:
  // The base call keeps the draw counters going. The vertices are copied, so they can be inspected
  // after draw() has returned.
  void drawTriangles(const eng::Texture* texture, const eng::Vertex* v, int vertexCount,
                     const uint16_t* indices, int indexCount, eng::BlendFunc blend) override {
    NullRenderer::drawTriangles(texture, v, vertexCount, indices, indexCount, blend);
    lastTexture = texture;
    lastBlend = blend;
    last.assign(v, v + vertexCount);
  }
  const eng::Texture* lastTexture = nullptr;
  eng::BlendFunc lastBlend;
  std::vector<eng::Vertex> last;
};

class SpriteDrawTest : public ScratchFolderTest {
 protected:
  void SetUp() override {
    ScratchFolderTest::SetUp();
    restest::writeSolidPng(path("pic.png"), 8, 4);
  }
};

// The 8x4 picture is moved by 100, so its corners run from (100, 0) to (100 + 8, 4). The upper
// right corner has v = 0, because texture rows count from the top while node space counts up.
TEST_F(SpriteDrawTest, DrawsItsQuadThroughTheContext) {
  eng::Sprite* sprite = eng::Sprite::create("pic.png");
  LastQuadRenderer renderer;
  eng::RenderContext ctx(renderer);
  ctx.transform.tx = 100;
  ctx.color = {255, 128, 0};
  ctx.opacity = 128;
  sprite->draw(ctx);
  ASSERT_EQ(renderer.drawCalls, 1);
  ASSERT_EQ(renderer.last.size(), 4u);
  EXPECT_EQ(renderer.lastTexture, sprite->getTexture());
  EXPECT_EQ(renderer.last[0].pos, eng::Vec2(100, 0));
  EXPECT_EQ(renderer.last[3].pos, eng::Vec2(108, 4));
  EXPECT_EQ(renderer.last[3].uv, eng::Vec2(1, 0));
  // A straight-alpha blend weighs the colour by alpha already, so opacity goes into alpha only.
  EXPECT_EQ(renderer.last[0].color, (eng::Color4B{255, 128, 0, 128}));
  EXPECT_EQ(renderer.lastBlend, eng::BlendFunc::alphaBlend());
}

// With the folding on, white at opacity 51 becomes 255 * 51 / 255 = 51 in each colour channel;
// turned off, the colour stays 255 and alpha alone carries the 51.
TEST_F(SpriteDrawTest, AdditiveBlendFoldsOpacityIntoTheColourUnlessTurnedOff) {
  eng::Sprite* sprite = eng::Sprite::create("pic.png");
  sprite->setBlendFunc(eng::BlendFunc::additive());
  LastQuadRenderer renderer;
  eng::RenderContext ctx(renderer);
  ctx.opacity = 51;
  sprite->draw(ctx);
  EXPECT_EQ(renderer.last[0].color, (eng::Color4B{51, 51, 51, 51}));
  sprite->setOpacityModifyRGB(false);
  sprite->draw(ctx);
  EXPECT_EQ(renderer.last[0].color, (eng::Color4B{255, 255, 255, 51}));
}

TEST_F(SpriteDrawTest, EmptySpritesDrawNothing) {
  eng::LogCapture log;
  eng::Sprite* sprites[] = {eng::Sprite::create(), eng::Sprite::create("absent.png"),
                            eng::Sprite::createWithTexture(nullptr),
                            eng::Sprite::createWithTexture(nullptr, eng::Rect(0, 0, 2, 2))};
  eng::NullRenderer renderer;
  eng::RenderContext ctx(renderer);
  // Neither a null frame nor a new rect may give such a sprite a texture or make it fail.
  for (eng::Sprite* sprite : sprites) {
    sprite->draw(ctx);
    sprite->setDisplayFrame(nullptr);
    sprite->setTextureRect(eng::Rect(0, 0, 1, 1));
    EXPECT_EQ(sprite->getTexture(), nullptr);
  }
  EXPECT_EQ(renderer.drawCalls, 0);
  EXPECT_EQ(log.lines().size(), 1u);  // only the missing file speaks
}

TEST_F(SpriteDrawTest, BatchHoldsItsTexture) {
  eng::SpriteBatch* batch = eng::SpriteBatch::create("pic.png");
  ASSERT_NE(batch->getTexture(), nullptr);
  EXPECT_EQ(batch->getTexture()->getContentSize(), eng::Size(8, 4));
  // Empties the cache's own hold, which leaves the batch as the holder.
  eng::TextureCache::instance().removeAllTextures();
  EXPECT_EQ(batch->getTexture()->getPixelsWide(), 8);  // still alive: the batch holds it
  eng::LogCapture log;
  EXPECT_EQ(eng::SpriteBatch::create("absent.png")->getTexture(), nullptr);
  EXPECT_EQ(log.lines().size(), 1u);
}

}  // namespace
