/*
 * Feeds short recipe texts to the parser, the painters, the font lookup and the required-files
 * check, and looks at the errors that come out. A message must name both the recipe and its place
 * as file and line, so that a bad entry can be found from the message alone. The last test covers
 * the good path, where one series line becomes many entries.
 */
#include <gtest/gtest.h>

#include "FontFiles.h"
#include "Manifest.h"
#include "PainterRegistry.h"
#include "Recipe.h"

namespace assetgen {
namespace {

// An empty result means that nothing was thrown, which makes the callers' searches fail.
// Exceptions of other types pass through and fail the test by themselves.
std::string failureOf(const std::function<void()>& run) {
  try {
    run();
  } catch (const RecipeError& e) {
    return e.what();
  }
  return "";
}

struct BadRecipe {
  const char* text;
  const char* mustMention;
};

TEST(RecipeErrors, FailWithTheRecipesName) {
  const BadRecipe cases[] = {
      {"images\nbrick_pink.png brick colour=pink\n", "brick_pink.png"},
      {"images\nodd.png no_such_painter\n", "odd.png"},
      {"images\nfont.png caption\n", "font.png"},
      {"fonts\nfont_20pt.fnt font face=papyrus\n", "font_20pt.fnt"},
      {"images\nbrick_%03d.png brick\n", "brick_%03d.png"},
      {"images\nboss.png boss move=dance\n", "boss.png"},
  };
  for (const auto& c : cases) {
    std::string message = failureOf([&] {
      // Parsing sits inside the guarded call too, so a case passes whether its error comes from
      // the parser or from making the picture or font.
      RecipeGroup g = parseRecipeText("bad.txt", c.text);
      for (const Recipe& r : g.entries) {
        if (g.kind == "fonts")
          fontFileForFace(r);
        else
          picturePainters().make(r);
      }
    });
    EXPECT_NE(message.find(c.mustMention), std::string::npos) << c.text << " -> " << message;
    EXPECT_NE(message.find("bad.txt:2"), std::string::npos) << message;
  }
}

TEST(RecipeErrors, MissingFrameNamesTheRequiredLine) {
  Inventory inventory;
  inventory.atlasFrames["bricks.plist"] = {"brick_red.png"};
  // The required tap2.mp3 counts as present through tap2.ogg, so a sound may ship with another
  // extension.
  inventory.files = {"tap2.ogg"};
  RecipeGroup ok =
      parseRecipeText("required.txt", "required\nbrick_red.png frame atlas=bricks\ntap2.mp3 sound\n");
  EXPECT_NO_THROW(checkRequired(ok, inventory));
  RecipeGroup missing =
      parseRecipeText("required.txt", "required\nbrick_%d.png frame atlas=bricks range=0..1\n");
  std::string message = failureOf([&] { checkRequired(missing, inventory); });
  // The range gives brick_0.png and brick_1.png, both absent; the message names the expanded file
  // and not the pattern.
  EXPECT_NE(message.find("required.txt:2 'brick_0.png'"), std::string::npos) << message;
}

TEST(RecipeParsing, SeriesExpandWithTheirNumbers) {
  RecipeGroup g = parseRecipeText("a.txt", "atlas bricks trim max=512\nf_%03d.png freezing range=0..23\n");
  EXPECT_EQ(g.title, "bricks");
  EXPECT_TRUE(g.option("trim"));
  EXPECT_EQ(g.optionInt("max", 0), 512);
  ASSERT_EQ(g.entries.size(), 24u);
  EXPECT_EQ(g.entries.front().name, "f_000.png");
  EXPECT_EQ(g.entries.back().name, "f_023.png");
  // The range includes both ends, 24 entries from 0 to 23, and the phase reaches exactly 1 on the
  // last one.
  EXPECT_DOUBLE_EQ(g.entries.back().phase(), 1.0);
}

}  // namespace
}  // namespace assetgen
