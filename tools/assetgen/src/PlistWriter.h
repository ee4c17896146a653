#pragma once
// XML property lists: the atlas and particle definition files.
#include <string>
#include <utility>
#include <vector>

namespace assetgen {

struct PlistValue {
  enum class Kind { String, Integer, Real, Boolean, Dict } kind = Kind::String;
  std::string text;
  long integer = 0;
  double real = 0;
  bool flag = false;
  std::vector<std::pair<std::string, PlistValue>> entries;  // for Dict, in writing order

  static PlistValue string(std::string s);
  static PlistValue integerValue(long v);
  static PlistValue realValue(double v);
  static PlistValue boolean(bool v);
  static PlistValue dict();
  PlistValue& add(const std::string& key, PlistValue value);  // returns the added value
};

std::string writePlist(const PlistValue& root);
std::string xmlEscape(const std::string& text);

}  // namespace assetgen
