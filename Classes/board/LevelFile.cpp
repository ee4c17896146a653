#include "board/LevelFile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <pugixml.hpp>

#include "board/BrickKinds.h"

namespace {

// Every kind with a board picture, holes and random cells.
bool isFileKind(int kind) {
  return traitsOf(kind).picture || kind == BrickKind::kEmpty || kind == BrickKind::kRandom;
}

// Text of nothing but blanks gives "". The + 1 keeps the last character: in "  3,0 " first is 2
// and last is 4, so three characters remain.
std::string trimmed(const std::string& text) {
  const char* spaces = " \t\r\n";
  size_t first = text.find_first_not_of(spaces);
  if (first == std::string::npos) return "";
  size_t last = text.find_last_not_of(spaces);
  return text.substr(first, last - first + 1);
}

// A number of the brick list, truncated toward zero; refused when it is no number or out of int range.
bool readListNumber(const std::string& piece, int& out) {
  std::string text = trimmed(piece);
  if (text.empty()) return false;
  char* end = nullptr;
  // strtof stops at the first character it can't use, so "12x" leaves end short of the text's end
  // and is refused. The 1e9 limit stays below the largest int, which keeps the cast defined; "2.9"
  // becomes 2.
  float value = std::strtof(text.c_str(), &end);
  if (end != text.c_str() + text.size() || !std::isfinite(value) || std::fabs(value) > 1e9f) return false;
  out = static_cast<int>(value);
  return true;
}

// The column number in the message counts from 0, as in parseLevelFile().
std::string columnError(size_t column, const std::string& what) {
  return "column " + std::to_string(column) + ": " + what;
}

// Reads one column's "kind,frozen,crack,..." text; returns an error text or "".
std::string readColumn(const std::string& text, size_t column, std::vector<LevelCell>& cells) {
  std::string body = trimmed(text);
  if (body.empty()) return "";
  std::vector<int> numbers;
  size_t start = 0;
  while (true) {
    size_t comma = body.find(',', start);
    std::string piece = body.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    int value = 0;
    if (!readListNumber(piece, value)) return columnError(column, "'" + trimmed(piece) + "' is not a number");
    numbers.push_back(value);
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  if (numbers.size() % 3 != 0) return columnError(column, "the count of numbers is not a multiple of three");
  if (numbers.size() / 3 > static_cast<size_t>(LevelFile::kColumnCapacity)) {
    return columnError(column, "more than 14 bricks");
  }
  for (size_t k = 0; k < numbers.size(); k += 3) {
    LevelCell cell;
    cell.kind = numbers[k];
    cell.frozen = numbers[k + 1] != 0;
    if (!isFileKind(cell.kind)) return columnError(column, "unknown kind " + std::to_string(cell.kind));
    // Any brick may be frozen; a hole has nothing to freeze.
    if (cell.kind == BrickKind::kEmpty && cell.frozen) return columnError(column, "a frozen empty cell");
    if (cell.kind == BrickKind::kCracked) {
      cell.crack = numbers[k + 2];
      // Pictures exist for 0..2 hits left; any other count would stand on the board unseen.
      if (cell.crack < 0 || cell.crack > LevelFile::kMaxCrack) {
        return columnError(column, "a cracked brick with " + std::to_string(cell.crack) + " hits left");
      }
    }
    cells.push_back(cell);
  }
  return "";
}

// pugixml gives 0 or false for a missing attribute, and a missing param element acts as one
// without attributes. A file without randColor therefore arrives at checkParams() as 0 and is
// refused there.
void readParams(const pugi::xml_node& param, LevelFile& level) {
  level.maxScore = param.attribute("maxScore").as_int();
  level.maxStep = param.attribute("maxStep").as_int();
  level.randColor = param.attribute("randColor").as_int();
  level.addOneRowTime = param.attribute("ADD_ONE_ROW_TIME").as_float();
  level.maxLights = param.attribute("maxLights").as_int();
  level.maxBombs = param.attribute("maxBombs").as_int();
  level.maxSteal = param.attribute("maxSteal").as_int();
  level.maxBossHealth = param.attribute("maxBossHealth").as_int();
  level.freezStep = param.attribute("freezStep").as_int();
  level.maxColors = param.attribute("maxColors").as_int();
  level.bossMaxColors = param.attribute("bossMaxColors").as_int();
  level.crackLevel = param.attribute("crackLevel").as_bool();
}

// The refusal of a parameter out of `range`, quoting it as the file wrote it: the number read from it may be
// a clamped one (a value past the int range reads as 2147483647). Bytes that would not print show as '?'.
std::string outOfRange(const pugi::xml_node& param, const char* name, const char* range) {
  const pugi::xml_attribute attribute = param.attribute(name);
  if (!attribute) return std::string("no ") + name + " (it must be " + range + ")";
  constexpr size_t kShown = 40;
  std::string text = trimmed(attribute.value());
  const bool cut = text.size() > kShown;
  text.resize(std::min(text.size(), kShown));
  for (char& c : text)
    if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7f) c = '?';
  return std::string(name) + " " + text + (cut ? "..." : "") + " is not " + range;
}

// The rules the loader relies on: distinct colour draws must be able to end (which also keeps the goals,
// the crack goal included, within six).
std::string checkParams(const LevelFile& level, const pugi::xml_node& param) {
  if (level.randColor < 1 || level.randColor > LevelFile::kMaxColors)
    return outOfRange(param, "randColor", "1..5");
  if (level.maxColors < 0 || level.maxColors > level.randColor)
    return outOfRange(param, "maxColors", "0..randColor");
  if (level.maxBossHealth != 0 && (level.bossMaxColors < 0 || level.bossMaxColors > level.randColor))
    return outOfRange(param, "bossMaxColors", "0..randColor");
  return "";
}

}  // namespace

// Counts bricks, not hits: a cracked brick with 2 hits left adds 1.
int LevelFile::crackedCount() const {
  int count = 0;
  for (const auto& column : columns) {
    for (const LevelCell& cell : column) count += cell.kind == BrickKind::kCracked ? 1 : 0;
  }
  return count;
}

std::string levelFileName(int levelIndex) {
  char name[32];
  // The index is widened before the + 1, so the largest int doesn't overflow. Index 11 gives
  // "Level_012.xml"; three digits are a minimum, so index 1000 gives "Level_1001.xml".
  std::snprintf(name, sizeof name, "Level_%03lld.xml", static_cast<long long>(levelIndex) + 1);
  return name;
}

LevelFileResult parseLevelFile(const std::vector<uint8_t>& bytes) {
  LevelFileResult result;
  pugi::xml_document doc;
  if (pugi::xml_parse_result parsed = doc.load_buffer(bytes.data(), bytes.size()); !parsed) {
    result.badXml = true;
    result.error = std::string("not well-formed XML (") + parsed.description() + " at byte " +
                   std::to_string(parsed.offset) + ")";
    return result;
  }
  LevelFile level;
  readParams(doc.child("param"), level);
  result.error = checkParams(level, doc.child("param"));
  if (!result.error.empty()) return result;

  size_t column = 0;
  const pugi::xml_node briks = doc.child("briks");
  for (pugi::xml_node element : briks.children()) {
    if (element.type() != pugi::node_element) continue;
    if (column == LevelFile::kColumns) {
      result.error = "more than eight columns";
      return result;
    }
    level.columns.emplace_back();
    result.error = readColumn(element.text().get(), column, level.columns.back());
    if (!result.error.empty()) return result;
    ++column;
  }
  // A missing list leaves the board empty; a list that gives fewer columns is a file cut short or mistyped.
  if (briks && column != LevelFile::kColumns) {
    result.error = std::to_string(column) + (column == 1 ? " column" : " columns") +
                   " in briks, where a level has exactly eight";
    return result;
  }

  pugi::xml_node collect = doc.child("collect");
  for (int j = 0; j < level.maxColors; ++j) {
    std::string name = "i" + std::to_string(j);
    level.collectCounts.push_back(collect.attribute(name.c_str()).as_int());
  }
  result.level = std::move(level);
  return result;
}
