/*
 * Checks the path from an atlas file to the texels a sprite shows. The fixture writes a 16 x 8
 * image and copies its plist into a scratch folder; the tests load it into the shared
 * SpriteFrameCache and compare frames, quads and texture coordinates with the kFrames table. Bad
 * files, unknown names and missing images are checked for what they leave behind and for logging a
 * single line. Frames have to be loaded before a sprite can be made from a frame name.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ResTestSupport.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"

namespace {

using restest::ScratchFolderTest;

constexpr int kAtlasW = 16, kAtlasH = 8;

class AtlasTest : public ScratchFolderTest {
 protected:
  void SetUp() override {
    // The base class goes first because path() and copyFixture work in the folder it prepares.
    ScratchFolderTest::SetUp();
    restest::writeSolidPng(path("atlas.png"), kAtlasW, kAtlasH);
    copyFixture("atlas.plist");
  }
  eng::SpriteFrameCache& frames() { return eng::SpriteFrameCache::instance(); }
};

// The frame keeps its unrotated size even when rotated is set: turned.png is listed as 3 x 5 but
// takes up 5 columns and 3 rows of the texture.
struct FrameCase {
  const char* name;
  eng::Rect frame;  // as in the file: texture pixels, unrotated size
  bool rotated;
  eng::Size original;
  eng::Rect colorRect;  // trimmed pixels inside the original picture, y down
};

const FrameCase kFrames[] = {
    {"plain.png", {0, 0, 4, 2}, false, {4, 2}, {0, 0, 4, 2}},
    {"trimmed.png", {4, 0, 2, 3}, false, {6, 7}, {3, 3, 2, 3}},
    {"turned.png", {8, 0, 3, 5}, true, {3, 5}, {0, 0, 3, 5}},
    {"turned_trimmed.png", {0, 3, 2, 4}, true, {4, 6}, {0, 0, 2, 4}},
};

// The texel a picture pixel (x, y down, inside the trimmed rectangle) is stored at.
std::pair<int, int> storedTexel(const FrameCase& f, int x, int y) {
  // For turned.png, stored at (8, 0) with height 5, picture pixel (0, 0) lands at column 8 + 5 - 1
  // - 0 = 12 in row 0, and pixel (2, 4) at column 8 in row 2.
  if (!f.rotated) return {int(f.frame.origin.x) + x, int(f.frame.origin.y) + y};
  // Turned 90 degrees clockwise: the picture's row y becomes stored column (h - 1 - y).
  return {int(f.frame.origin.x) + int(f.frame.size.height) - 1 - y, int(f.frame.origin.y) + x};
}

// The texel the sprite's quad shows at a node-space point inside it.
std::pair<int, int> texelAt(const eng::Sprite::Quad& q, eng::Vec2 p) {
  // a and b are the fractions of the way across and up the quad, whose corners run bottom left,
  // bottom right, top left, top right. Blending the four corner coordinates works for turned and
  // flipped frames too, since each corner carries its own.
  float a = (p.x - q.pos[0].x) / (q.pos[1].x - q.pos[0].x);
  float b = (p.y - q.pos[0].y) / (q.pos[2].y - q.pos[0].y);
  eng::Vec2 uv =
      q.uv[0] * ((1 - a) * (1 - b)) + q.uv[1] * (a * (1 - b)) + q.uv[2] * ((1 - a) * b) + q.uv[3] * (a * b);
  return {int(std::floor(uv.x * kAtlasW)), int(std::floor(uv.y * kAtlasH))};
}

// The strict comparisons are enough because the points tested are pixel centres, half a unit away
// from the quad's whole-number edges.
bool quadContains(const eng::Sprite::Quad& q, eng::Vec2 p) {
  return p.x > q.pos[0].x && p.x < q.pos[1].x && p.y > q.pos[0].y && p.y < q.pos[2].y;
}

TEST_F(AtlasTest, FramesKeepRectRotationOffsetAndSourceSize) {
  ASSERT_TRUE(frames().addSpriteFramesWithFile("atlas.plist"));
  EXPECT_EQ(frames().frameNames().size(), 4u);
  eng::SpriteFrame* trimmed = frames().spriteFrameByName("trimmed.png");
  ASSERT_NE(trimmed, nullptr);
  EXPECT_EQ(trimmed->getRect(), eng::Rect(4, 0, 2, 3));
  // The offset runs from the picture's centre to the centre of the trimmed part, with y up. The
  // trimmed centre is (3 + 1, 3 + 1.5) = (4, 4.5), the picture's is (3, 3.5), so it lies 1 to the
  // right and 1 down.
  EXPECT_EQ(trimmed->getOffset(), eng::Vec2(1, -1));
  EXPECT_EQ(trimmed->getOriginalSize(), eng::Size(6, 7));
  EXPECT_FALSE(trimmed->isRotated());
  EXPECT_TRUE(frames().spriteFrameByName("turned.png")->isRotated());
  EXPECT_EQ(trimmed->getTexture(), eng::TextureCache::instance().textureForKey(path("atlas.png")));
}

TEST_F(AtlasTest, LoadingTheSameFileTwiceKeepsTheFrames) {
  ASSERT_TRUE(frames().addSpriteFramesWithFile("atlas.plist"));
  // The pointer is compared later: a second load must not replace frames that sprites may already
  // show.
  eng::SpriteFrame* before = frames().spriteFrameByName("plain.png");
  ASSERT_TRUE(frames().addSpriteFramesWithFile("atlas.plist"));
  EXPECT_EQ(frames().spriteFrameByName("plain.png"), before);
}

TEST_F(AtlasTest, TrimmedFrameSitsAtItsOffset) {
  ASSERT_TRUE(frames().addSpriteFramesWithFile("atlas.plist"));
  eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName("trimmed.png");
  EXPECT_EQ(sprite->getContentSize(), eng::Size(6, 7));
  eng::Sprite::Quad q = sprite->getQuad();
  // The trimmed part is centred and then moved by its offset: (6 - 2) / 2 + 1 = 3 and (7 - 3) / 2
  // - 1 = 1.
  EXPECT_EQ(q.pos[0], eng::Vec2(3, 1));
  EXPECT_EQ(q.pos[3], eng::Vec2(5, 4));
  EXPECT_FLOAT_EQ(q.uv[0].x, 4.f / kAtlasW);
  // The bottom corner has the larger v, because texture rows count downwards: the frame covers
  // rows 0 to 3.
  EXPECT_FLOAT_EQ(q.uv[0].y, 3.f / kAtlasH);
  EXPECT_FLOAT_EQ(q.uv[3].x, 6.f / kAtlasW);
  EXPECT_FLOAT_EQ(q.uv[3].y, 0);
}

// Every pixel of every frame, plain and flipped, shows the texel it was packed into.
TEST_F(AtlasTest, EveryPixelMapsToItsPackedTexel) {
  ASSERT_TRUE(frames().addSpriteFramesWithFile("atlas.plist"));
  for (const FrameCase& f : kFrames) {
    // The two low bits of the counter choose the flips, so 0 to 3 covers the four combinations.
    for (int flips = 0; flips < 4; ++flips) {
      bool flipX = flips & 1, flipY = flips & 2;
      SCOPED_TRACE(std::string(f.name) + (flipX ? " flipX" : "") + (flipY ? " flipY" : ""));
      eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(f.name);
      sprite->setFlipX(flipX);
      sprite->setFlipY(flipY);
      ASSERT_EQ(sprite->getContentSize(), f.original);
      eng::Sprite::Quad q = sprite->getQuad();
      int w = int(f.original.width), h = int(f.original.height);
      for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
          eng::Vec2 centre(float(x) + 0.5f, float(h - y) - 0.5f);      // node space, y up
          // Flipping mirrors the whole original picture, empty margins included. With a width of
          // 6, column 0 shows picture column 5, so a trimmed part that sits off centre changes
          // sides.
          int px = flipX ? w - 1 - x : x, py = flipY ? h - 1 - y : y;  // pixel of the unflipped picture
          bool inTrim = f.colorRect.containsPoint(eng::Vec2(float(px) + 0.5f, float(py) + 0.5f));
          // This checks both directions: trimmed pixels are covered, and the margins are left
          // bare.
          ASSERT_EQ(quadContains(q, centre), inTrim) << "pixel " << x << "," << y;
          if (!inTrim) continue;
          auto expected = storedTexel(f, px - int(f.colorRect.origin.x), py - int(f.colorRect.origin.y));
          ASSERT_EQ(texelAt(q, centre), expected) << "pixel " << x << "," << y;
        }
      }
    }
  }
}

TEST_F(AtlasTest, UnknownFrameNameGivesAnEmptySpriteAndOneLine) {
  ASSERT_TRUE(frames().addSpriteFramesWithFile("atlas.plist"));
  // The capture starts after the atlas is loaded, so the one line counted below comes from the
  // failed lookup.
  eng::LogCapture log;
  eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName("nope.png");
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->getTexture(), nullptr);
  EXPECT_EQ(sprite->getContentSize(), eng::Size());
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(log.contains("nope.png"));
}

TEST_F(AtlasTest, UnknownFrameNameKeepsTheCurrentPicture) {
  ASSERT_TRUE(frames().addSpriteFramesWithFile("atlas.plist"));
  eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName("plain.png");
  eng::SpriteFrame* shown = sprite->displayFrame();
  eng::LogCapture log;
  // A failed lookup returns false and leaves both frame and size as they were, so the sprite goes
  // on showing plain.png.
  EXPECT_FALSE(sprite->setDisplayFrameName("missing.png"));
  EXPECT_EQ(sprite->displayFrame(), shown);
  EXPECT_EQ(sprite->getContentSize(), eng::Size(4, 2));
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(sprite->setDisplayFrameName("turned.png"));
  EXPECT_EQ(sprite->getContentSize(), eng::Size(3, 5));
}

TEST_F(AtlasTest, BadAtlasFilesAddNothingAndSayWhyOnce) {
  // Builds the smallest atlas used here, with one frame named f.png, so that a case varies only
  // the rectangle, the texture name or the rotation.
  auto atlasWith = [](const std::string& frame, const std::string& texture, bool rotated = false) {
    return "<plist><dict><key>frames</key><dict><key>f.png</key><dict><key>frame</key><string>" + frame +
           "</string><key>rotated</key>" + (rotated ? "<true/>" : "<false/>") +
           "</dict></dict><key>metadata</key><dict><key>textureFileName</key><string>" + texture +
           "</string></dict></dict></plist>";
  };
  struct Case {
    const char* label;
    std::string text;
    const char* named;  // the file the log line must name
  };
  // The rotated case fits if the turn is ignored, as 13 + 3 = 16. Turned, it is 6 wide and reaches
  // column 19 of a 16-wide texture. The plain case fails at 14 + 4 = 18.
  std::vector<Case> cases = {
      {"truncated xml", "<plist><dict><key>frames</key><dict>", "bad.plist"},
      {"no frames", "<plist><dict><key>metadata</key><dict/></dict></plist>", "bad.plist"},
      {"malformed rect", atlasWith("{{1,2},{3}}", "atlas.png"), "bad.plist"},
      {"outside the texture", atlasWith("{{14,0},{4,4}}", "atlas.png"), "bad.plist"},
      {"rotated outside the texture", atlasWith("{{13,0},{3,6}}", "atlas.png", true), "bad.plist"},
      {"texture missing", atlasWith("{{0,0},{2,2}}", "nothere.png"), "nothere.png"},
      {"texture outside the folder", atlasWith("{{0,0},{2,2}}", "../atlas.png"), "../atlas.png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    restest::writeText(path("bad.plist"), c.text);
    // A new capture for each round keeps the line count per file.
    eng::LogCapture log;
    EXPECT_FALSE(frames().addSpriteFramesWithFile("bad.plist"));
    EXPECT_TRUE(frames().frameNames().empty());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains(c.named)) << log.lines()[0];
  }
  eng::LogCapture log;
  EXPECT_FALSE(frames().addSpriteFramesWithFile("absent.plist"));
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(log.contains("absent.plist"));
}

TEST_F(AtlasTest, RemovingFramesOfAFileAndUnusedFrames) {
  ASSERT_TRUE(frames().addSpriteFramesWithFile("atlas.plist"));
  frames().removeSpriteFramesFromFile("atlas.plist");
  EXPECT_FALSE(frames().hasFrame("plain.png"));

  ASSERT_TRUE(frames().addSpriteFramesWithFile("atlas.plist"));
  // The pool's references would otherwise make frames look used. After the drain only the sprite
  // made next holds on to one, so turned.png alone survives the removal.
  eng::AutoreleasePool::instance().drain();
  eng::RefPtr<eng::Sprite> keeper = eng::Sprite::createWithSpriteFrameName("turned.png");
  frames().removeUnusedSpriteFrames();
  EXPECT_EQ(frames().frameNames(), std::vector<std::string>{"turned.png"});
  // The file lost frames, so loading it again brings them all back.
  ASSERT_TRUE(frames().addSpriteFramesWithFile("atlas.plist"));
  EXPECT_TRUE(frames().hasFrame("plain.png"));
}

TEST_F(AtlasTest, AnimationSkipsMissingFrames) {
  ASSERT_TRUE(frames().addSpriteFramesWithFile("atlas.plist"));
  eng::LogCapture log;
  // gap.png isn't in the atlas, so its entry is dropped without leaving a pause: two frames of
  // 0.25 give 0.5. The lookup and the creation together log one line.
  eng::Animation* animation =
      eng::Animation::create({frames().spriteFrameByName("plain.png"), frames().spriteFrameByName("gap.png"),
                              frames().spriteFrameByName("turned.png")},
                             0.25f);
  EXPECT_EQ(animation->getFrames().size(), 2u);
  EXPECT_FLOAT_EQ(animation->getDuration(), 0.5f);
  EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(AtlasTest, SpriteFromImageFileAndTextureRect) {
  eng::Sprite* whole = eng::Sprite::create("atlas.png");
  EXPECT_EQ(whole->getContentSize(), eng::Size(kAtlasW, kAtlasH));
  EXPECT_EQ(whole->getAnchorPoint(), eng::Vec2(0.5f, 0.5f));
  eng::Sprite* part = eng::Sprite::createWithTexture(whole->getTexture(), eng::Rect(8, 4, 8, 4));
  EXPECT_EQ(part->getContentSize(), eng::Size(8, 4));
  // The part starts at x = 8 of 16, hence 0.5.
  EXPECT_FLOAT_EQ(part->getQuad().uv[0].x, 0.5f);
  eng::LogCapture log;
  eng::Sprite* missing = eng::Sprite::create("missing.png");
  EXPECT_EQ(missing->getTexture(), nullptr);
  EXPECT_EQ(log.lines().size(), 1u);
}

}  // namespace
