/*
 * Holds a property list as a tree of tagged values and writes it out as indented XML. Callers make
 * values with the factory functions, nest them through add, and hand the root to writePlist, which
 * walks the tree recursively. The kind of a value decides which of its fields is written.
 */
#include "PlistWriter.h"

#include <cstdio>

namespace assetgen {

// Leaves kind at its default, which therefore has to stay String.
PlistValue PlistValue::string(std::string s) {
  PlistValue v;
  v.text = std::move(s);
  return v;
}
PlistValue PlistValue::integerValue(long i) {
  PlistValue v;
  v.kind = Kind::Integer;
  v.integer = i;
  return v;
}
PlistValue PlistValue::realValue(double r) {
  PlistValue v;
  v.kind = Kind::Real;
  v.real = r;
  return v;
}
PlistValue PlistValue::boolean(bool b) {
  PlistValue v;
  v.kind = Kind::Boolean;
  v.flag = b;
  return v;
}
PlistValue PlistValue::dict() {
  PlistValue v;
  v.kind = Kind::Dict;
  return v;
}
// Entries keep the order they were added in, and a repeated key is not merged. The returned
// reference lets a caller fill a nested dict in place; do so before adding more here, since growth
// may move the entries.
PlistValue& PlistValue::add(const std::string& key, PlistValue value) {
  entries.emplace_back(key, std::move(value));
  return entries.back().second;
}

// Looks at each input character once, so the ampersand of an inserted entity is not escaped again.
std::string xmlEscape(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

namespace {

void writeValue(const PlistValue& v, int depth, std::string& out) {
  std::string pad(depth * 2, ' ');
  switch (v.kind) {
    case PlistValue::Kind::String:
      out += pad + "<string>" + xmlEscape(v.text) + "</string>\n";
      break;
    case PlistValue::Kind::Integer:
      out += pad + "<integer>" + std::to_string(v.integer) + "</integer>\n";
      break;
    case PlistValue::Kind::Real: {
      char buf[64];
      // Six significant digits: 0.5 stays 0.5, but 1234567 is written as 1.23457e+06.
      std::snprintf(buf, sizeof buf, "%.6g", v.real);
      out += pad + "<real>" + buf + "</real>\n";
      break;
    }
    case PlistValue::Kind::Boolean:
      out += pad + (v.flag ? "<true/>\n" : "<false/>\n");
      break;
    case PlistValue::Kind::Dict:
      out += pad + "<dict>\n";
      for (const auto& [key, value] : v.entries) {
        out += pad + "  <key>" + xmlEscape(key) + "</key>\n";
        // One level deeper, which lines the value up with its key's two extra spaces.
        writeValue(value, depth + 1, out);
      }
      out += pad + "</dict>\n";
      break;
  }
}

}  // namespace

std::string writePlist(const PlistValue& root) {
  std::string out =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<plist version=\"1.0\">\n";
  writeValue(root, 0, out);
  out += "</plist>\n";
  return out;
}

}  // namespace assetgen
