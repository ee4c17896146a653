#pragma once
// XML property lists: the value tree and a parser (pugixml).
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/Types.h"

namespace eng {

struct PlistValue {
  enum class Kind { None, Dict, Array, String, Integer, Real, Bool } kind = Kind::None;
  std::map<std::string, PlistValue> dict;
  std::vector<PlistValue> array;
  std::string string;
  long long integer = 0;
  double real = 0;
  bool boolean = false;

  const PlistValue* find(const std::string& key) const;
  // Numbers from <integer>, <real> or a numeric <string>; fallback otherwise.
  double number(const std::string& key, double fallback = 0) const;
  std::string text(const std::string& key, const std::string& fallback = "") const;
  bool flag(const std::string& key, bool fallback = false) const;
};

// Null (with `error` set) when the bytes are not a well-formed property list.
std::optional<PlistValue> parsePlist(const std::string& xml, std::string& error);

// "{x,y}" and "{{x,y},{w,h}}" strings of atlas files; false when malformed.
bool parsePlistPoint(const std::string& s, Vec2& out);
bool parsePlistSize(const std::string& s, Size& out);
bool parsePlistRect(const std::string& s, Rect& out);

}  // namespace eng
