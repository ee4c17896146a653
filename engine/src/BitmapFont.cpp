// AngelCode text .fnt files.
#include <charconv>
#include <map>
#include <sstream>

#include "engine/Labels.h"
#include "engine/Log.h"
#include "engine/Texture.h"

namespace eng {

namespace {

// More pages than this is a broken file, not a font of ours.
constexpr int kMaxPages = 64;
// The highest Unicode code point; parse() refuses a char id above it.
constexpr int kMaxCodepoint = 0x10FFFF;

// "tag key=value key="quoted value" ..." -> tag and fields.
struct FntLine {
  std::string tag;
  // Values are stored as text without their quotes; a key that occurs twice on a line keeps the
  // last value.
  std::map<std::string, std::string> fields;

  // True only when the whole value is a decimal integer that fits an int: "-3" passes, while "",
  // "+3" and "12px" do not. A missing key leaves out untouched, but "12px" has already stored 12
  // when false comes back, so callers must test the result before using out.
  bool integer(const std::string& key, int& out) const {
    auto it = fields.find(key);
    if (it == fields.end()) return false;
    const std::string& v = it->second;
    auto [ptr, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
    return ec == std::errc() && ptr == v.data() + v.size();
  }
};

// Moves one cursor, pos, over the line and never reports an error. A blank line gives an empty
// tag, which parse() ignores like any other tag it doesn't handle.
FntLine splitLine(const std::string& line) {
  FntLine out;
  size_t pos = 0;
  auto skipBlanks = [&] {
    while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t' || line[pos] == '\r')) ++pos;
  };
  skipBlanks();
  size_t tagEnd = line.find_first_of(" \t\r", pos);
  out.tag = line.substr(pos, tagEnd == std::string::npos ? std::string::npos : tagEnd - pos);
  pos = tagEnd == std::string::npos ? line.size() : tagEnd;
  while (true) {
    skipBlanks();
    if (pos >= line.size()) break;
    size_t eq = line.find('=', pos);
    // Trailing text with no '=' after it is dropped.
    if (eq == std::string::npos) break;
    std::string key = line.substr(pos, eq - pos);
    pos = eq + 1;
    std::string value;
    if (pos < line.size() && line[pos] == '"') {
      size_t close = line.find('"', pos + 1);
      // An unclosed quote takes the rest of the line. pos then lands one past size(), which the >=
      // test at the top of the loop still catches.
      if (close == std::string::npos) close = line.size();
      value = line.substr(pos + 1, close - pos - 1);
      pos = close + 1;
    } else {
      size_t end = line.find_first_of(" \t\r", pos);
      if (end == std::string::npos) end = line.size();
      value = line.substr(pos, end - pos);
      pos = end;
    }
    out.fields[key] = value;
  }
  return out;
}

}  // namespace

// Drops the references that setPageTexture() took; empty slots hold null.
BitmapFont::~BitmapFont() {
  for (Texture* texture : textures_)
    if (texture) texture->release();
}

// Reads the text line by line and stops at the first problem, which is logged, returning null. A
// font that is returned has a file name for every page but no textures yet; those come through
// setPageTexture(). It belongs to the autorelease pool, so a caller that keeps it must take its
// own reference.
BitmapFont* BitmapFont::parse(const std::string& text, const std::string& fileName) {
  auto* font = new BitmapFont();
  // Done before any parsing, so the early returns below need no delete.
  font->autorelease();
  int scaleW = 0, scaleH = 0, pageCount = 0;
  bool haveCommon = false;
  std::istringstream in(text);
  std::string raw;
  int lineNumber = 0;
  // Returns null so that a check can log and leave in one statement. Line number 0 stands for a
  // problem of the whole file.
  auto fail = [&](const std::string& problem) -> BitmapFont* {
    if (lineNumber > 0)
      logLine("BitmapFont: \"%s\" line %d: %s", fileName.c_str(), lineNumber, problem.c_str());
    else
      logLine("BitmapFont: \"%s\": %s", fileName.c_str(), problem.c_str());
    return nullptr;
  };
  while (std::getline(in, raw)) {
    ++lineNumber;
    FntLine line = splitLine(raw);
    if (line.tag == "common") {
      int lineHeight = 0, base = 0;
      if (!line.integer("lineHeight", lineHeight) || !line.integer("base", base) ||
          !line.integer("scaleW", scaleW) || !line.integer("scaleH", scaleH) ||
          !line.integer("pages", pageCount))
        return fail("\"common\" needs lineHeight, base, scaleW, scaleH and pages");
      // The page count is bounded before it sizes the two vectors below, so a bad number can't ask
      // for a huge allocation.
      if (lineHeight <= 0 || scaleW <= 0 || scaleH <= 0 || pageCount <= 0 || pageCount > kMaxPages)
        return fail("\"common\" has out-of-range values");
      font->lineHeight_ = float(lineHeight);
      font->base_ = float(base);
      // An empty name marks a page not yet described; the check after the loop relies on it.
      font->pages_.assign(size_t(pageCount), "");
      font->textures_.assign(size_t(pageCount), nullptr);
      haveCommon = true;
    } else if (line.tag == "page") {
      int id = -1;
      // The id is checked against pageCount and indexes pages_, and both are set only by the
      // "common" line.
      if (!haveCommon) return fail("\"page\" before \"common\"");
      if (!line.integer("id", id) || id < 0 || id >= pageCount || !line.fields.count("file"))
        return fail("\"page\" needs an id below pages=" + std::to_string(pageCount) + " and a file");
      font->pages_[size_t(id)] = line.fields["file"];
    } else if (line.tag == "char") {
      if (!haveCommon) return fail("\"char\" before \"common\"");
      FontGlyph g;
      int x = 0, y = 0, w = 0, h = 0, xOffset = 0, yOffset = 0, xAdvance = 0;
      if (!line.integer("id", g.id) || !line.integer("x", x) || !line.integer("y", y) ||
          !line.integer("width", w) || !line.integer("height", h) || !line.integer("xoffset", xOffset) ||
          !line.integer("yoffset", yOffset) || !line.integer("xadvance", xAdvance))
        return fail("\"char\" needs id, x, y, width, height, xoffset, yoffset and xadvance");
      // The page key is optional: without it the glyph keeps FontGlyph's default, which the range
      // check below covers too.
      if (line.fields.count("page") && !line.integer("page", g.page)) return fail("\"char\" has a bad page");
      if (g.id < 0 || g.id > kMaxCodepoint)
        return fail("char id " + std::to_string(g.id) + " is not a code point");
      if (g.page < 0 || g.page >= pageCount)
        return fail("char " + std::to_string(g.id) + " names page " + std::to_string(g.page));
      // Written as w > scaleW - x because x + w could overflow an int; x is already known not to
      // be negative. On a 256 wide page, x=250 with w=10 fails since 10 > 6, while an empty glyph
      // at x=256 with w=0 passes.
      if (x < 0 || y < 0 || w < 0 || h < 0 || w > scaleW - x || h > scaleH - y)
        return fail("char " + std::to_string(g.id) + " lies outside its " + std::to_string(scaleW) + "x" +
                    std::to_string(scaleH) + " page");
      g.rect = Rect(float(x), float(y), float(w), float(h));
      g.xOffset = float(xOffset);
      g.yOffset = float(yOffset);
      g.xAdvance = float(xAdvance);
      // A repeated id replaces the earlier glyph.
      font->glyphs_[g.id] = g;
    } else if (line.tag == "kerning") {
      int first = 0, second = 0, amount = 0;
      if (!line.integer("first", first) || !line.integer("second", second) || !line.integer("amount", amount))
        return fail("\"kerning\" needs first, second and amount");
      // The key is ordered, so (A, V) and (V, A) are separate pairs. Neither id has to belong to a
      // known glyph.
      font->kernings_[{first, second}] = float(amount);
    }
  }
  // The remaining checks concern the whole file, so fail() must not name the last line read.
  lineNumber = 0;
  if (!haveCommon) return fail("no \"common\" line");
  // Catches ids that were skipped: with pages=3 and only ids 0 and 2 given, page 1 is still empty.
  for (size_t page = 0; page < font->pages_.size(); ++page)
    if (font->pages_[page].empty()) return fail("page " + std::to_string(page) + " has no file");
  return font;
}

// parse() could compare glyphs only with the size the file declares; this compares them with the
// real textures, so it is useful only after setPageTexture(). Returns a description of the first
// glyph that doesn't fit, or "" if there is none. Pages without a texture are passed over.
std::string BitmapFont::glyphOutsideItsPage() const {
  for (const auto& [id, g] : glyphs_) {
    const Texture* page = pageTexture(g.page);
    if (!page) continue;
    const float w = float(page->getPixelsWide()), h = float(page->getPixelsHigh());
    if (g.rect.origin.x + g.rect.size.width > w || g.rect.origin.y + g.rect.size.height > h)
      return "char " + std::to_string(id) + " lies outside its " + std::to_string(page->getPixelsWide()) +
             "x" + std::to_string(page->getPixelsHigh()) + " page " + std::to_string(g.page);
  }
  return "";
}

// Null for an unknown code point. The pointer leads into the font's own table, so it must not
// outlive the font.
const FontGlyph* BitmapFont::glyph(int codepoint) const {
  auto it = glyphs_.find(codepoint);
  return it == glyphs_.end() ? nullptr : &it->second;
}

// Pairs the font doesn't list need no adjustment and give 0.
float BitmapFont::kerning(int first, int second) const {
  auto it = kernings_.find({first, second});
  return it == kernings_.end() ? 0 : it->second;
}

Texture* BitmapFont::pageTexture(int page) const {
  return page >= 0 && size_t(page) < textures_.size() ? textures_[size_t(page)] : nullptr;
}

void BitmapFont::setPageTexture(int page, Texture* texture) {
  if (page < 0 || page >= kMaxPages) return;
  if (size_t(page) >= textures_.size()) textures_.resize(size_t(page) + 1, nullptr);
  // Retain comes before release: if the same texture is set again, releasing first could destroy
  // it. A null texture just empties the slot.
  if (texture) texture->retain();
  if (textures_[size_t(page)]) textures_[size_t(page)]->release();
  textures_[size_t(page)] = texture;
}

}  // namespace eng
