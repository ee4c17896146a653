/*
 * Turns recipe text into a RecipeGroup that painters and synthesisers read their settings from.
 * loadRecipeFile reads a whole file and passes it to parseRecipeText, which takes the first
 * non-blank line as the header and each later one as an entry, a numbered series being expanded on
 * the spot. Recipe's getters convert the stored strings only when asked: a missing key gives the
 * fallback, a malformed number throws RecipeError. Entries carry their file name and line number
 * so that such late errors still point at the source line.
 */
#include "Recipe.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace assetgen {

// The parser fills file, line and name before its first check on an entry, so even the earliest
// failure has a full location.
std::string Recipe::where() const {
  return "recipe " + file + ":" + std::to_string(line) + " '" + name + "'";
}

// Leaves only by throwing, which is why number() can end on a call to it without a return value.
void Recipe::fail(const std::string& message) const {
  throw RecipeError(where() + ": " + message);
}

// The fallback covers a missing key only. A bare flag word is stored with an empty value and comes
// back as "".
std::string Recipe::text(const std::string& key, const std::string& fallback) const {
  auto it = params.find(key);
  return it == params.end() ? fallback : it->second;
}

double Recipe::number(const std::string& key, double fallback) const {
  auto it = params.find(key);
  if (it == params.end()) return fallback;
  try {
    size_t used = 0;
    double value = std::stod(it->second, &used);
    // The whole value has to be consumed: "12px" parses as 12 but uses 2 of 4 characters, so it
    // falls through to fail(). Text that stod rejects outright, including an empty value, ends
    // there too.
    if (used == it->second.size()) return value;
  } catch (const std::exception&) {
  }
  fail("parameter " + key + "=" + it->second + " is not a number");
}

// Goes through number(), so "80.0" is accepted as 80 while "80.5" fails.
int Recipe::integer(const std::string& key, int fallback) const {
  double value = number(key, fallback);
  if (value != static_cast<int>(value)) fail("parameter " + key + " must be a whole number");
  return static_cast<int>(value);
}

int RecipeGroup::optionInt(const std::string& key, int fallback) const {
  auto it = options.find(key);
  if (it == options.end()) return fallback;
  try {
    return std::stoi(it->second);
  } catch (const std::exception&) {
    // A group has no line number or fail() of its own, so the message is built here from the file
    // name alone.
    throw RecipeError("recipe " + file + ": option " + key + "=" + it->second + " is not a number");
  }
}

namespace {

// Any run of whitespace separates words, so a parameter value cannot hold a space; caption() in
// the UI painters turns underscores into spaces for this reason.
std::vector<std::string> splitWords(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// Splits "key=value" words into the map; other words are flags with an empty value.
void readParams(const std::vector<std::string>& words, size_t from, std::map<std::string, std::string>& out) {
  // `from` skips the leading positional words. If a key occurs twice on a line, the later value
  // replaces the earlier one.
  for (size_t i = from; i < words.size(); ++i) {
    // Only the first '=' splits the word, so "text=a=b" stores "a=b" under "text".
    auto eq = words[i].find('=');
    if (eq == std::string::npos)
      out[words[i]] = "";
    else
      out[words[i].substr(0, eq)] = words[i].substr(eq + 1);
  }
}

bool isSeriesName(const std::string& name) {
  return name.find('%') != std::string::npos;
}

// Uses the output name itself as the format: "brick_%03d.png" with number 7 gives "brick_007.png".
std::string formatSeriesName(const Recipe& r, int number) {
  // Only one integer conversion is allowed, so snprintf cannot read past its arguments.
  auto percent = r.name.find('%');
  if (r.name.find('%', percent + 1) != std::string::npos || r.name.find('d', percent) == std::string::npos)
    r.fail("a series name needs exactly one %d conversion");
  char buffer[256];
  int n = std::snprintf(buffer, sizeof buffer, r.name.c_str(), number);
  // snprintf returns the length it needed, not what it wrote, so 256 or more means the name was
  // cut off; a negative result is a formatting error.
  if (n <= 0 || n >= static_cast<int>(sizeof buffer)) r.fail("series name too long");
  return buffer;
}

// Takes its own copy of the recipe, which becomes the template for the items. For "range=0..23"
// the dots sit at position 1, so the numbers are read from "0" and from "23" after skipping both
// dots.
void expandSeries(Recipe recipe, std::vector<Recipe>& out) {
  std::string range = recipe.text("range", "");
  if (range.empty()) recipe.fail("a numbered series needs range=FIRST..LAST");
  auto dots = range.find("..");
  if (dots == std::string::npos) recipe.fail("range must read FIRST..LAST");
  try {
    recipe.first = std::stoi(range.substr(0, dots));
    recipe.last = std::stoi(range.substr(dots + 2));
  } catch (const std::exception&) {
    recipe.fail("range must read FIRST..LAST");
  }
  // Equal ends are allowed and give a single item.
  if (recipe.last < recipe.first) recipe.fail("range runs backwards");
  recipe.params.erase("range");
  for (int i = recipe.first; i <= recipe.last; ++i) {
    // Each copy keeps the shared first and last, which phase() needs: in range=0..4 the item with
    // index 1 has phase 0.25. The name is formatted from the template, which still holds the
    // conversion.
    Recipe item = recipe;
    item.index = i;
    item.name = formatSeriesName(recipe, i);
    out.push_back(item);
  }
}

}  // namespace

RecipeGroup parseRecipeText(const std::string& fileName, const std::string& text) {
  RecipeGroup group;
  group.file = fileName;
  std::istringstream in(text);
  int lineNo = 0;
  bool haveHeader = false;
  for (std::string line; std::getline(in, line);) {
    // Counted before blank and comment lines are skipped, so the number matches the line in the
    // file.
    ++lineNo;
    auto hash = line.find('#');
    // Cuts from the first '#' wherever it stands, even inside a value, so no parameter can contain
    // that character.
    if (hash != std::string::npos) line.erase(hash);
    auto words = splitWords(line);
    if (words.empty()) continue;
    if (!haveHeader) {
      haveHeader = true;
      group.kind = words[0];
      size_t from = 1;
      // A second word without '=' is the title, so a bare flag can only follow a title. Without a
      // title, options are read from word 1; with one, from word 2.
      if (words.size() > 1 && words[1].find('=') == std::string::npos) group.title = words[from++];
      readParams(words, from, group.options);
      continue;
    }
    Recipe r;
    r.file = fileName;
    r.line = lineNo;
    r.name = words[0];
    if (words.size() < 2) r.fail("names no painter");
    r.painter = words[1];
    readParams(words, 2, r.params);
    // A plain entry keeps index, first and last at 0. A range on a name without a conversion is
    // refused, as its items would all share one output name.
    if (isSeriesName(r.name))
      expandSeries(r, group.entries);
    else if (r.has("range"))
      r.fail("range given but the name has no %d");
    else
      group.entries.push_back(r);
  }
  // Only a file with no header is an error; a header with nothing below it gives a group with no
  // entries.
  if (!haveHeader) throw RecipeError("recipe " + fileName + ": empty file, no header line");
  return group;
}

RecipeGroup loadRecipeFile(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw RecipeError("recipe " + path + ": cannot be read");
  std::stringstream text;
  text << in.rdbuf();
  // Messages and entries keep just the last path part: "recipes/ui.txt" is recorded as "ui.txt".
  auto slash = path.find_last_of('/');
  return parseRecipeText(slash == std::string::npos ? path : path.substr(slash + 1), text.str());
}

}  // namespace assetgen
