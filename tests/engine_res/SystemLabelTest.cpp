/*
 * Checks how eng::SystemLabel turns a string, a font name, a size, dimensions and alignment into a
 * texture. Most tests create a label and then look at its content size or pass its texture to
 * coverageOf, which reduces the pixels to a count and a box around the ink. Expectations are
 * therefore about where ink lies, with some tolerance, and not about exact glyph shapes. Tests
 * about font names write fonts.alias into the scratch folder before creating the label, because
 * the font is settled when the text is rendered.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "ResTestSupport.h"
#include "engine/Labels.h"
#include "engine/Log.h"
#include "engine/Renderer.h"

namespace {

using eng::TextAlignment;
using eng::VerticalTextAlignment;
using restest::ScratchFolderTest;

// The alias test needs the DejaVu fonts installed in this folder; std::filesystem::copy_file
// throws if the source is absent.
const std::string kDejaVuDir = "/usr/share/fonts/truetype/dejavu/";

struct Coverage {
  int pixels = 0;
  // The box starts inverted so that the first inked pixel sets all four edges. With no ink it
  // stays inverted, so check pixels before trusting the edges.
  int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;  // y down
  bool allWhite = true;
};

Coverage coverageOf(const eng::Texture& texture) {
  Coverage c;
  const auto& px = texture.getPixels();
  for (int y = 0; y < texture.getPixelsHigh(); ++y)
    for (int x = 0; x < texture.getPixelsWide(); ++x) {
      // Four bytes a pixel, rows packed without padding: in a texture 10 wide, pixel (3, 2) starts
      // at (2 * 10 + 3) * 4 = 92.
      size_t i = (size_t(y) * size_t(texture.getPixelsWide()) + size_t(x)) * 4;
      // Colour is tested before transparent pixels are skipped, so even those must be white; the
      // shape of the text is carried by alpha alone.
      if (px[i] != 255 || px[i + 1] != 255 || px[i + 2] != 255) c.allWhite = false;
      if (px[i + 3] == 0) continue;
      ++c.pixels;
      c.minX = std::min(c.minX, x);
      c.maxX = std::max(c.maxX, x);
      c.minY = std::min(c.minY, y);
      c.maxY = std::max(c.maxY, y);
    }
  return c;
}

class SystemLabelTest : public ScratchFolderTest {};

TEST_F(SystemLabelTest, WithoutAnAliasFileTheBundledBoldFontDrawsTheText) {
  eng::SystemLabel* label = eng::SystemLabel::create("Hello", "RotondaC.otf", 24);
  ASSERT_NE(label->getTexture(), nullptr);
  const eng::Texture& texture = *label->getTexture();
  EXPECT_EQ(label->getContentSize(), texture.getContentSize());
  EXPECT_GT(texture.getPixelsWide(), 40);
  EXPECT_GE(texture.getPixelsHigh(), 24);
  Coverage c = coverageOf(texture);
  EXPECT_GT(c.pixels, 100);
  EXPECT_TRUE(c.allWhite);
  EXPECT_EQ(label->getFontName(), "RotondaC.otf");
  EXPECT_EQ(label->getFontSize(), 24);

  eng::NullRenderer renderer;
  eng::RenderContext ctx(renderer);
  label->draw(ctx);
  EXPECT_EQ(renderer.drawCalls, 1);
}

TEST_F(SystemLabelTest, AliasFileNamesTheFontAndUnknownNamesTakeTheFirstLine) {
  std::filesystem::copy_file(kDejaVuDir + "DejaVuSerif.ttf", dir_ / "Serif.ttf");
  // The three lines cover an absolute path, a blank line, and spaces around the equals sign with a
  // target relative to the scratch folder.
  restest::writeText(path("fonts.alias"),
                     "Other.otf=" + kDejaVuDir + "DejaVuSans.ttf\n\nRotondaC.otf = Serif.ttf\n");
  auto pixelsOf = [](const std::string& font) {
    eng::SystemLabel* label = eng::SystemLabel::create("Quorvex", font, 20);
    // An empty vector stands for a missing texture, so the caller's assertion fails instead of a
    // null pointer being followed.
    return label->getTexture() ? label->getTexture()->getPixels() : std::vector<uint8_t>();
  };
  std::vector<uint8_t> other = pixelsOf("Other.otf"), rotonda = pixelsOf("RotondaC.otf");
  std::vector<uint8_t> unknown = pixelsOf("Unknown.ttf");
  ASSERT_FALSE(other.empty());
  ASSERT_FALSE(rotonda.empty());
  // The two faces must differ, or the next check could not tell which line the unknown name took.
  EXPECT_NE(other, rotonda);
  EXPECT_EQ(unknown, other);
}

TEST_F(SystemLabelTest, MissingAliasTargetFallsBackWithOneLine) {
  restest::writeText(path("fonts.alias"), "Gone.otf=gone.ttf\n");
  // Capturing starts before the label is created, since creation is what reports the missing
  // target.
  eng::LogCapture log;
  eng::SystemLabel* label = eng::SystemLabel::create("x", "Gone.otf", 16);
  ASSERT_NE(label->getTexture(), nullptr);
  EXPECT_GT(coverageOf(*label->getTexture()).pixels, 0);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(log.contains("gone.ttf"));
}

TEST_F(SystemLabelTest, AlignmentInsideDimensions) {
  struct Case {
    TextAlignment h;
    VerticalTextAlignment v;
    const char* label;
  };
  const Case cases[] = {
      {TextAlignment::Left, VerticalTextAlignment::Top, "left top"},
      {TextAlignment::Center, VerticalTextAlignment::Center, "centre"},
      {TextAlignment::Right, VerticalTextAlignment::Bottom, "right bottom"},
  };
  const int w = 200, h = 100;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    eng::SystemLabel* label = eng::SystemLabel::create("Mid", "any", 20, eng::Size(w, h), c.h, c.v);
    EXPECT_EQ(label->getContentSize(), eng::Size(w, h));
    ASSERT_NE(label->getTexture(), nullptr);
    Coverage cov = coverageOf(*label->getTexture());
    ASSERT_GT(cov.pixels, 0);
    // Middle of the ink box, not of the texture: ink from 80 to 119 gives 99, within 4 of the
    // expected 100.
    int midX = (cov.minX + cov.maxX) / 2, midY = (cov.minY + cov.maxY) / 2;
    switch (c.h) {
      case TextAlignment::Left:
        EXPECT_LT(cov.minX, 6);
        break;
      case TextAlignment::Center:
        EXPECT_NEAR(midX, w / 2, 4);
        break;
      case TextAlignment::Right:
        EXPECT_GT(cov.maxX, w - 6);
        break;
    }
    switch (c.v) {
      case VerticalTextAlignment::Top:
        // Rows count downwards, so text at the top has a small maxY, and text at the bottom has a
        // large minY.
        EXPECT_LT(cov.maxY, 30);
        break;
      case VerticalTextAlignment::Center:
        EXPECT_NEAR(midY, h / 2, 8);
        break;
      case VerticalTextAlignment::Bottom:
        EXPECT_GT(cov.minY, 70);
        break;
    }
  }
}

TEST_F(SystemLabelTest, LinesAndWrappingGrowTheHeight) {
  float one = eng::SystemLabel::create("Hello", "any", 20)->getContentSize().height;
  float two = eng::SystemLabel::create("Hello\nthere", "any", 20)->getContentSize().height;
  EXPECT_NEAR(two, 2 * one, 1.5f);
  // A height of 0 leaves the height to the wrapped text, while the width stays at the 80 asked
  // for.
  eng::SystemLabel* wrapped = eng::SystemLabel::create("Hello there again", "any", 20, eng::Size(80, 0));
  EXPECT_EQ(wrapped->getContentSize().width, 80);
  EXPECT_GE(wrapped->getContentSize().height, 2 * one - 1);
  Coverage c = coverageOf(*wrapped->getTexture());
  EXPECT_GT(c.maxY, int(one));  // the second line has ink
}

TEST_F(SystemLabelTest, SetStringRendersAgainAndEmptyTextDrawsNothing) {
  eng::SystemLabel* label = eng::SystemLabel::create("A", "any", 20);
  float narrow = label->getContentSize().width;
  label->setString("AAAA");
  EXPECT_GT(label->getContentSize().width, 2 * narrow);
  EXPECT_EQ(label->getString(), "AAAA");
  // Empty text drops the texture, so draw has nothing to submit. The label stays usable:
  // dimensions set afterwards are still reported as its content size.
  label->setString("");
  EXPECT_EQ(label->getTexture(), nullptr);
  eng::NullRenderer renderer;
  eng::RenderContext ctx(renderer);
  label->draw(ctx);
  EXPECT_EQ(renderer.drawCalls, 0);
  label->setDimensions(eng::Size(50, 20));
  EXPECT_EQ(label->getContentSize(), eng::Size(50, 20));
}

TEST_F(SystemLabelTest, InvalidUtf8StillRenders) {
  // The byte 0xff never occurs in UTF-8, and 0xc3 opens a two-byte sequence that the string ends
  // before completing. The valid "ok" in front must still leave ink.
  eng::SystemLabel* label = eng::SystemLabel::create(std::string("ok\xff\xc3", 4), "any", 20);
  ASSERT_NE(label->getTexture(), nullptr);
  EXPECT_GT(coverageOf(*label->getTexture()).pixels, 0);
}

}  // namespace
