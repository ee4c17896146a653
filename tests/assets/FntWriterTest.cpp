/*
 * Builds a bitmap font from a recipe and reads its text description back through a small parser,
 * so the checks rest on the written output and not on the builder's own data. The header lines are
 * compared with the page picture, then the glyph lines with the header. A second test covers where
 * the point size comes from when the name holds none.
 */
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "FontBuilder.h"
#include "FontFiles.h"
#include "Recipe.h"

namespace assetgen {
namespace {

// A reader of the AngelCode text lines the engine reads: tag followed by key=value pairs.
std::vector<std::pair<std::string, std::map<std::string, std::string>>> parseFnt(const std::string& text) {
  std::vector<std::pair<std::string, std::map<std::string, std::string>>> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::string tag, word;
    words >> tag;
    std::map<std::string, std::string> values;
    while (words >> word) {
      auto eq = word.find('=');
      EXPECT_NE(eq, std::string::npos) << line;
      // The split is at the first '='. A word without one has already failed the check above, and
      // eq + 1 then wraps to 0, so substr still gets a valid start. Quotes stay part of the value.
      values[word.substr(0, eq)] = word.substr(eq + 1);
    }
    lines.emplace_back(tag, values);
  }
  return lines;
}

TEST(FntWriter, OutputParsesAndGlyphsLieOnThePage) {
  Recipe r;
  r.name = "font_24pt_green.fnt";
  FontSpec spec = fontSpecFromRecipe(r);
  EXPECT_EQ(spec.size, 24);
  EXPECT_GT(spec.fill.g, spec.fill.r);
  BuiltFont font = buildFont(spec, "font_24pt_green.png", "test");
  auto lines = parseFnt(font.fntText);
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[0].first, "info");
  ASSERT_EQ(lines[1].first, "common");
  int scaleW = std::stoi(lines[1].second["scaleW"]), scaleH = std::stoi(lines[1].second["scaleH"]);
  EXPECT_EQ(scaleW, font.page.width());
  EXPECT_EQ(scaleH, font.page.height());
  EXPECT_EQ(lines[2].first, "page");
  EXPECT_EQ(lines[2].second["file"], "\"font_24pt_green.png\"");
  ASSERT_EQ(lines[3].first, "chars");
  int count = std::stoi(lines[3].second["count"]), chars = 0;
  bool sawA = false;
  for (auto& [tag, v] : lines) {
    if (tag != "char") continue;
    ++chars;
    int x = std::stoi(v["x"]), y = std::stoi(v["y"]), w = std::stoi(v["width"]), h = std::stoi(v["height"]);
    EXPECT_LE(x + w, scaleW);
    EXPECT_LE(y + h, scaleH);
    // Checked for every glyph, whatever its size, since a zero advance would put the next
    // character on top of it.
    EXPECT_GT(std::stoi(v["xadvance"]), 0) << v["id"];
    // 65 is the character code of 'A', a glyph that must have visible area.
    if (v["id"] == "65") sawA = w > 0 && h > 0;
  }
  EXPECT_EQ(chars, count);
  EXPECT_TRUE(sawA);
}

TEST(FntWriter, SizeFromNameCanBeOverridden) {
  Recipe r;
  r.name = "facebook_score_font.fnt";
  EXPECT_THROW(fontSpecFromRecipe(r), RecipeError);  // no size in the name and none given
  r.params["size"] = "26";
  EXPECT_EQ(fontSpecFromRecipe(r).size, 26);
}

}  // namespace
}  // namespace assetgen
