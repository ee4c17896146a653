/*
 * Turns property-list XML into a tree of PlistValue, using pugixml for the markup, and reads the
 * brace notation for points, sizes and rectangles. After parsePlist finds the root value,
 * readValue and readDict call each other down the tree and pass the depth along. The first failure
 * ends the whole parse and leaves its message in error. Keyed reads of numbers, text and flags are
 * lenient instead: a missing or mistyped entry gives the caller's fallback.
 */
#include "engine/Plist.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <pugixml.hpp>
#include <string_view>
#include <type_traits>

namespace eng {

namespace {

// Atlas and particle files are shallow; a deep tree is a broken or hostile file, not a resource.
constexpr int kMaxDepth = 64;

std::string_view trimmed(const char* text) {
  std::string_view v(text);
  size_t first = v.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  v = v.substr(first, v.find_last_not_of(" \t\r\n") - first + 1);
  // std::from_chars does not accept a leading plus, so "+5" is passed on as "5".
  if (v.front() == '+') v.remove_prefix(1);
  return v;
}

// The whole text (less surrounding blanks) must be the number.
template <class T>
bool parseWhole(const char* text, T& out) {
  std::string_view v = trimmed(text);
  if (v.empty()) return false;
  auto [ptr, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
  // Stopping early counts as failure: "12px" is refused, and so is "1.5" when T is an integer.
  if (ec != std::errc() || ptr != v.data() + v.size()) return false;
  // std::from_chars reads "inf" and "nan" as valid floating-point values, so they are turned away
  // here.
  if constexpr (std::is_floating_point_v<T>) return std::isfinite(out);
  return true;
}

// Declared ahead because readDict and readValue call each other.
bool readValue(const pugi::xml_node& node, int depth, PlistValue& out, std::string& error);

bool readDict(const pugi::xml_node& node, int depth, PlistValue& out, std::string& error) {
  out.kind = PlistValue::Kind::Dict;
  for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
    // Skips comments and stray text between the elements.
    if (child.type() != pugi::node_element) continue;
    if (std::strcmp(child.name(), "key") != 0) {
      error = std::string("<") + child.name() + "> where a <key> was expected";
      return false;
    }
    std::string key = child.text().get();
    pugi::xml_node valueNode = child.next_sibling();
    while (valueNode && valueNode.type() != pugi::node_element) valueNode = valueNode.next_sibling();
    if (!valueNode) {
      error = "key \"" + key + "\" has no value";
      return false;
    }
    if (!readValue(valueNode, depth + 1, out.dict[key], error)) return false;
    // Steps onto the value, so the loop's next_sibling goes on to the following key. Keys and
    // values are thus consumed in pairs.
    child = valueNode;
  }
  return true;
}

bool readValue(const pugi::xml_node& node, int depth, PlistValue& out, std::string& error) {
  // The root has depth 0, so values at depth 64 are still read and depth 65 fails. This bounds the
  // recursion and with it the stack.
  if (depth > kMaxDepth) {
    error = "nested too deeply";
    return false;
  }
  const char* name = node.name();
  if (std::strcmp(name, "dict") == 0) return readDict(node, depth, out, error);
  if (std::strcmp(name, "array") == 0) {
    out.kind = PlistValue::Kind::Array;
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
      if (child.type() != pugi::node_element) continue;
      // The element is added first and filled in place; the nested call touches only that element,
      // so the reference from back() stays valid.
      out.array.emplace_back();
      if (!readValue(child, depth + 1, out.array.back(), error)) return false;
    }
    return true;
  }
  if (std::strcmp(name, "string") == 0 || std::strcmp(name, "date") == 0 || std::strcmp(name, "data") == 0) {
    out.kind = PlistValue::Kind::String;
    // Dates and data are kept as their raw text, without conversion or decoding.
    out.string = node.text().get();
    return true;
  }
  if (std::strcmp(name, "integer") == 0) {
    out.kind = PlistValue::Kind::Integer;
    if (!parseWhole(node.text().get(), out.integer)) {
      error = std::string("bad <integer> \"") + node.text().get() + "\"";
      return false;
    }
    return true;
  }
  if (std::strcmp(name, "real") == 0) {
    out.kind = PlistValue::Kind::Real;
    if (!parseWhole(node.text().get(), out.real)) {
      error = std::string("bad <real> \"") + node.text().get() + "\"";
      return false;
    }
    return true;
  }
  if (std::strcmp(name, "true") == 0 || std::strcmp(name, "false") == 0) {
    out.kind = PlistValue::Kind::Bool;
    out.boolean = name[0] == 't';
    return true;
  }
  error = std::string("unknown element <") + name + ">";
  return false;
}

// Walks the "{x,y}" / "{{x,y},{w,h}}" notation.
struct BraceCursor {
  // A reference, so the string must outlive the cursor.
  const std::string& s;
  size_t pos = 0;

  void skipSpaces() {
    while (pos < s.size() && s[pos] == ' ') ++pos;
  }
  // Moves past the character only when it matches. Blanks before it are skipped, but only spaces,
  // not tabs or line breaks.
  bool expect(char c) {
    skipSpaces();
    if (pos >= s.size() || s[pos] != c) return false;
    ++pos;
    return true;
  }
  bool number(float& out) {
    skipSpaces();
    const char* begin = s.data() + pos;
    auto [ptr, ec] = std::from_chars(begin, s.data() + s.size(), out);
    if (ec != std::errc() || !std::isfinite(out)) return false;
    // Advances by what was consumed, so in "12,5" the cursor stops on the comma for the next
    // expect.
    pos += size_t(ptr - begin);
    return true;
  }
  bool pair(float& a, float& b) {
    return expect('{') && number(a) && expect(',') && number(b) && expect('}');
  }
  bool atEnd() {
    skipSpaces();
    return pos == s.size();
  }
};

}  // namespace

const PlistValue* PlistValue::find(const std::string& key) const {
  if (kind != Kind::Dict) return nullptr;
  auto it = dict.find(key);
  return it == dict.end() ? nullptr : &it->second;
}

double PlistValue::number(const std::string& key, double fallback) const {
  const PlistValue* v = find(key);
  if (!v) return fallback;
  double parsed = 0;
  switch (v->kind) {
    case Kind::Integer:
      return double(v->integer);
    case Kind::Real:
      return v->real;
    case Kind::String:
      // Text that is wholly a number counts as one, so "0.5" in a string element gives 0.5 and
      // "fast" gives the fallback.
      return parseWhole(v->string.c_str(), parsed) ? parsed : fallback;
    default:
      return fallback;
  }
}

std::string PlistValue::text(const std::string& key, const std::string& fallback) const {
  const PlistValue* v = find(key);
  return v && v->kind == Kind::String ? v->string : fallback;
}

bool PlistValue::flag(const std::string& key, bool fallback) const {
  const PlistValue* v = find(key);
  if (!v) return fallback;
  if (v->kind == Kind::Bool) return v->boolean;
  // Integers serve as flags too, any value but 0 being true. Strings such as "true" are not
  // interpreted and give the fallback.
  if (v->kind == Kind::Integer) return v->integer != 0;
  return fallback;
}

std::optional<PlistValue> parsePlist(const std::string& xml, std::string& error) {
  pugi::xml_document doc;
  pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size());
  if (!parsed) {
    error = std::string("XML error at byte ") + std::to_string(parsed.offset) + ": " + parsed.description();
    return std::nullopt;
  }
  pugi::xml_node root = doc.document_element();
  if (!root) {
    error = "no root element";
    return std::nullopt;
  }
  // The plist wrapper is optional: a document whose root is already a dict or another value
  // element is read directly. Inside the wrapper, only the first element counts.
  if (std::strcmp(root.name(), "plist") == 0) {
    root = root.first_child();
    while (root && root.type() != pugi::node_element) root = root.next_sibling();
    if (!root) {
      error = "empty <plist>";
      return std::nullopt;
    }
  }
  PlistValue value;
  if (!readValue(root, 0, value, error)) return std::nullopt;
  return value;
}

bool parsePlistPoint(const std::string& s, Vec2& out) {
  BraceCursor c{s};
  Vec2 p;
  // The atEnd test refuses trailing text such as "{1,2}x", and out changes only when the whole
  // string fits.
  if (!c.pair(p.x, p.y) || !c.atEnd()) return false;
  out = p;
  return true;
}

bool parsePlistSize(const std::string& s, Size& out) {
  Vec2 p;
  if (!parsePlistPoint(s, p)) return false;
  out = {p.x, p.y};
  return true;
}

bool parsePlistRect(const std::string& s, Rect& out) {
  BraceCursor c{s};
  Rect r;
  // For "{{1,2},{30,40}}" the origin is (1, 2) and the size 30 by 40; the outer braces and the
  // middle comma are required.
  if (!c.expect('{') || !c.pair(r.origin.x, r.origin.y) || !c.expect(',') ||
      !c.pair(r.size.width, r.size.height) || !c.expect('}') || !c.atEnd())
    return false;
  out = r;
  return true;
}

}  // namespace eng
