#pragma once
// Texts by key from Android-format resource files: <resources><string name="KEY">text</string></resources>.
#include <map>
#include <optional>
#include <string>

namespace host {

class StringTable {
 public:
  // A missing or malformed file gives an empty table and a log line; entries that are not valid UTF-8
  // are left out (with a log line) so the English text shows instead. A text longer than kMaxTextBytes is
  // cut there, with a log line: a text of megabytes would take seconds to lay out.
  static constexpr size_t kMaxTextBytes = 4096;
  static constexpr size_t kMaxFileBytes = 16 * 1024 * 1024;
  static StringTable loadFile(const std::string& path);
  static StringTable parse(const std::string& xml, const std::string& sourceName);
  std::optional<std::string> text(const std::string& key) const;
  size_t size() const { return texts_.size(); }

 private:
  std::map<std::string, std::string> texts_;
};

// Android's escapes: \n, \t, \', \", \\, \@, \?; surrounding double quotes are dropped.
std::string unescapeResourceText(const std::string& raw);

}  // namespace host
