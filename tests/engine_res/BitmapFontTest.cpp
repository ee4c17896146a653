/*
 * Checks bitmap font loading and label layout against a small fixture font, copied with a 32x32
 * page picture into a scratch folder. Tests fetch the font through the shared FontCache or build a
 * BitmapLabel from it, then compare sizes and quads with hand-worked numbers, while NullRenderer
 * counts draws and LogCapture counts complaints. Loaded fonts and textures stay cached, so a test
 * that rewrites a file it has already loaded must empty the cache that holds it.
 */
#include <gtest/gtest.h>

#include "ResTestSupport.h"
#include "engine/Labels.h"
#include "engine/Log.h"
#include "engine/Renderer.h"

namespace {

using eng::TextAlignment;
using restest::ScratchFolderTest;

class BitmapFontTest : public ScratchFolderTest {
 protected:
  // The base SetUp must run first, since it creates the folder that the two files are written
  // into.
  void SetUp() override {
    ScratchFolderTest::SetUp();
    copyFixture("tiny.fnt");
    restest::writeSolidPng(path("tiny_0.png"), 32, 32);
  }
};

TEST_F(BitmapFontTest, ParsesMetricsGlyphsKerningAndPage) {
  eng::BitmapFont* font = eng::FontCache::instance().bitmapFont("tiny.fnt");
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->getLineHeight(), 10);
  EXPECT_EQ(font->getBase(), 8);
  const eng::FontGlyph* b = font->glyph('B');
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->rect, eng::Rect(6, 0, 4, 7));
  EXPECT_EQ(b->xOffset, 1);
  EXPECT_EQ(b->xAdvance, 5);
  EXPECT_EQ(font->glyph('Z'), nullptr);
  EXPECT_EQ(font->kerning('A', 'V'), -2);
  // Kerning belongs to an ordered pair: A before V pulls in by 2, the reverse order gives 0.
  EXPECT_EQ(font->kerning('V', 'A'), 0);
  EXPECT_EQ(font->getPageFiles(), std::vector<std::string>{"tiny_0.png"});
  ASSERT_NE(font->pageTexture(0), nullptr);
  EXPECT_EQ(font->pageTexture(0)->getContentSize(), eng::Size(32, 32));
  EXPECT_EQ(font->pageTexture(1), nullptr);
  EXPECT_EQ(eng::FontCache::instance().bitmapFont("tiny.fnt"), font);
}

struct LayoutCase {
  const char* label;
  std::string text;
  // Wrap width; the cases pass -1 for text that breaks only at a newline.
  float width;
  TextAlignment alignment;
  eng::Size contentSize;
  std::vector<eng::Rect> quads;  // one per visible glyph, node space (y up)
};

// Content width comes from the advances, not the drawn edges: "AV" is 6 - 2 + 7 = 11 although V's
// quad ends at 10. A quad's y is its line's bottom plus 10 - 1 - 7 = 2, so of two lines the first
// sits at 12. Alignment shifts a line by its spare width, halved for centre: "AB" in 20 starts at
// (20 - 11) / 2 = 4.5. A wrap drops the space, and a line may fill the width exactly, as "A A"
// does with 6 + 3 + 6 = 15.
TEST_F(BitmapFontTest, LayoutTable) {
  // Glyphs: A 5x7 advance 6; B 4x7 at xoffset 1, advance 5; V 6x7 advance 7; space advance 3; all yoffset 1.
  const LayoutCase cases[] = {
      {"one line", "AB", -1, TextAlignment::Left, {11, 10}, {{0, 2, 5, 7}, {7, 2, 4, 7}}},
      {"kerning pulls V in", "AV", -1, TextAlignment::Left, {11, 10}, {{0, 2, 5, 7}, {4, 2, 6, 7}}},
      {"space advances without a quad",
       "A B",
       -1,
       TextAlignment::Left,
       {14, 10},
       {{0, 2, 5, 7}, {10, 2, 4, 7}}},
      {"line break", "A\nB", -1, TextAlignment::Left, {6, 20}, {{0, 12, 5, 7}, {1, 2, 4, 7}}},
      {"empty line kept", "A\n\nA", -1, TextAlignment::Left, {6, 30}, {{0, 22, 5, 7}, {0, 2, 5, 7}}},
      {"centred lines",
       "AB\nA",
       -1,
       TextAlignment::Center,
       {11, 20},
       {{0, 12, 5, 7}, {7, 12, 4, 7}, {2.5f, 2, 5, 7}}},
      {"right lines",
       "AB\nA",
       -1,
       TextAlignment::Right,
       {11, 20},
       {{0, 12, 5, 7}, {7, 12, 4, 7}, {5, 2, 5, 7}}},
      {"centred in a width", "AB", 20, TextAlignment::Center, {20, 10}, {{4.5f, 2, 5, 7}, {11.5f, 2, 4, 7}}},
      {"wraps at the space",
       "AB AB",
       12,
       TextAlignment::Left,
       {12, 20},
       {{0, 12, 5, 7}, {7, 12, 4, 7}, {0, 2, 5, 7}, {7, 2, 4, 7}}},
      {"words that fit share a line", "A A", 15, TextAlignment::Left, {15, 10}, {{0, 2, 5, 7}, {9, 2, 5, 7}}},
      {"long word is cut",
       "AAA",
       13,
       TextAlignment::Left,
       {13, 20},
       {{0, 12, 5, 7}, {6, 12, 5, 7}, {0, 2, 5, 7}}},
      {"narrower than a glyph still places it",
       "AB",
       2,
       TextAlignment::Left,
       {2, 20},
       {{0, 12, 5, 7}, {1, 2, 4, 7}}},
      {"empty", "", -1, TextAlignment::Left, {0, 0}, {}},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.label);
    eng::BitmapLabel* label = eng::BitmapLabel::create(c.text, "tiny.fnt", c.width, c.alignment);
    EXPECT_EQ(label->getContentSize(), c.contentSize);
    ASSERT_EQ(label->getGlyphs().size(), c.quads.size());
    for (size_t i = 0; i < c.quads.size(); ++i)
      EXPECT_EQ(label->getGlyphs()[i].quad, c.quads[i]) << "glyph " << i;
  }
}

// Each setter redoes the layout at once, without waiting for a draw. "AB AB" on one line is 11 + 3
// + 11 = 25 wide; at width 12 it wraps into two lines of 11, and right alignment then moves the
// first glyph by 12 - 11 = 1.
TEST_F(BitmapFontTest, SettersLayOutAgain) {
  eng::BitmapLabel* label = eng::BitmapLabel::create("A", "tiny.fnt");
  label->setString("AB AB");
  EXPECT_EQ(label->getContentSize(), eng::Size(25, 10));
  label->setWidth(12);
  EXPECT_EQ(label->getContentSize(), eng::Size(12, 20));
  label->setAlignment(TextAlignment::Right);
  EXPECT_EQ(label->getGlyphs()[0].quad.origin.x, 1);
  EXPECT_EQ(label->getGlyphs()[0].source, eng::Rect(0, 0, 5, 7));
}

// The two Zs add no advance, so the width stays 6 + 5 = 11, and the second Z adds no second log
// line.
TEST_F(BitmapFontTest, MissingGlyphIsSkippedWithOneLine) {
  eng::LogCapture log;
  eng::BitmapLabel* label = eng::BitmapLabel::create("AZZB", "tiny.fnt");
  EXPECT_EQ(label->getContentSize(), eng::Size(11, 10));
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(log.contains("tiny.fnt"));
}

// A, B and i give four vertices each, 3 * 4 = 12; the space and the line break give none.
TEST_F(BitmapFontTest, DrawsOneQuadPerVisibleGlyph) {
  eng::BitmapLabel* label = eng::BitmapLabel::create("A B\ni", "tiny.fnt");
  eng::NullRenderer renderer;
  eng::RenderContext ctx(renderer);
  label->draw(ctx);
  EXPECT_EQ(renderer.drawCalls, 3);
  EXPECT_EQ(renderer.vertices, 12);
}

TEST_F(BitmapFontTest, BadFontFilesGiveOneLineAndAnEmptyLabel) {
  const std::string common =
      "common lineHeight=10 base=8 scaleW=32 scaleH=32 pages=1\npage id=0 file=\"tiny_0.png\"\n";
  struct Case {
    const char* label;
    std::string text;
  };
  // The first two overrun the 32-pixel page: 30 + 5 = 35 across and 30 + 7 = 37 down. In the huge
  // case x + width exceeds a 32-bit int, so a plain int sum could not be relied on to catch it.
  // The junk string states its length because its leading zero byte would otherwise end it.
  const Case cases[] = {
      {"glyph outside its page",
       common + "char id=65 x=30 y=0 width=5 height=7 xoffset=0 yoffset=0 xadvance=6\n"},
      {"glyph below its page",
       common + "char id=65 x=0 y=30 width=5 height=7 xoffset=0 yoffset=0 xadvance=6\n"},
      {"huge glyph",
       common + "char id=65 x=1 y=0 width=2147483647 height=7 xoffset=0 yoffset=0 xadvance=6\n"},
      {"glyph on a missing page",
       common + "char id=65 x=0 y=0 width=5 height=7 xoffset=0 yoffset=0 xadvance=6 page=3\n"},
      {"no common line", "page id=0 file=\"tiny_0.png\"\n"},
      {"bad number", common + "char id=65 x=abc y=0 width=5 height=7 xoffset=0 yoffset=0 xadvance=6\n"},
      {"truncated", common + "char id=65 x=0 y="},
      {"page without a file",
       "common lineHeight=10 base=8 scaleW=32 scaleH=32 pages=2\npage id=0 file=\"a.png\"\n"},
      {"absurd page count", "common lineHeight=10 base=8 scaleW=32 scaleH=32 pages=100000\n"},
      {"binary junk", std::string("\x00\xff\x01=\"", 5)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    restest::writeText(path("bad.fnt"), c.text);
    // The same name is rewritten each round, so a result cached from an earlier round must not
    // answer for it.
    eng::FontCache::instance().clear();
    eng::LogCapture log;
    eng::BitmapLabel* label = eng::BitmapLabel::create("AB", "bad.fnt");
    EXPECT_EQ(label->getFont(), nullptr);
    EXPECT_EQ(label->getContentSize(), eng::Size());
    EXPECT_TRUE(label->getGlyphs().empty());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("bad.fnt")) << log.lines()[0];
  }
  eng::LogCapture log;
  EXPECT_EQ(eng::FontCache::instance().bitmapFont("absent.fnt"), nullptr);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(log.contains("absent.fnt"));
}

// The .fnt says its page is 32x32; the picture on disk is smaller, so glyphs would sample outside it.
TEST_F(BitmapFontTest, APageSmallerThanTheFileSaysIsRefusedWithTheFileName) {
  restest::writeSolidPng(path("tiny_0.png"), 16, 8);
  eng::LogCapture log;
  EXPECT_EQ(eng::FontCache::instance().bitmapFont("tiny.fnt"), nullptr);
  EXPECT_TRUE(log.contains(path("tiny.fnt") + "\": char 86 lies outside its 16x8 page 0"))
      << log.lines().back();
  // The 16x8 picture could still be cached and hide the new one. The font cache is left as it is,
  // so the next load also shows that a refusal does not stick.
  eng::TextureCache::instance().removeAllTextures();
  restest::writeSolidPng(path("tiny_0.png"), 22, 8);  // just wide and high enough
  EXPECT_NE(eng::FontCache::instance().bitmapFont("tiny.fnt"), nullptr);
}

// Layout needs only the metrics in the .fnt, so the size is right without the picture; the draw is
// what gets left out.
TEST_F(BitmapFontTest, MissingPageStillLaysOut) {
  std::filesystem::remove(path("tiny_0.png"));
  eng::LogCapture log;
  eng::BitmapLabel* label = eng::BitmapLabel::create("AB", "tiny.fnt");
  EXPECT_EQ(label->getContentSize(), eng::Size(11, 10));
  EXPECT_EQ(log.lines().size(), 1u);
  eng::NullRenderer renderer;
  eng::RenderContext ctx(renderer);
  label->draw(ctx);
  EXPECT_EQ(renderer.drawCalls, 0);
}

}  // namespace
