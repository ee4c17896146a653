#pragma once
// One line of a recipe file: the output name, the painter that makes it and its parameters.
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace assetgen {

// Thrown for any fault in a recipe; the message always names the recipe so the build log points at it.
class RecipeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct Recipe {
  std::string file;  // recipe file name, for messages
  int line = 0;
  std::string name;     // output name with any series number filled in
  std::string painter;  // what draws or synthesises it
  std::map<std::string, std::string> params;
  int index = 0;  // position in a numbered series
  int first = 0;  // the series range, first == last for a single item
  int last = 0;

  // "where: message" with the recipe file, line and output name.
  [[noreturn]] void fail(const std::string& message) const;
  std::string where() const;

  bool has(const std::string& key) const { return params.count(key) != 0; }
  std::string text(const std::string& key, const std::string& fallback) const;
  double number(const std::string& key, double fallback) const;
  int integer(const std::string& key, int fallback) const;
  // 0 at the first picture of a series, 1 at the last; 0 for a single picture.
  double phase() const { return last > first ? double(index - first) / double(last - first) : 0.0; }
};

// A recipe file: a header line "KIND [TITLE] [key=value...]" and one entry per further line.
struct RecipeGroup {
  std::string file;
  std::string kind;   // atlas, images, fonts, sounds, emitters, required
  std::string title;  // e.g. the atlas name
  std::map<std::string, std::string> options;
  std::vector<Recipe> entries;

  bool option(const std::string& key) const { return options.count(key) != 0; }
  int optionInt(const std::string& key, int fallback) const;
};

// Parses recipe text; numbered series ("name_%03d.png ... range=0..23") expand to one entry per number.
RecipeGroup parseRecipeText(const std::string& fileName, const std::string& text);
RecipeGroup loadRecipeFile(const std::string& path);

}  // namespace assetgen
