/*
 * Turns Android string resources into a map from key to text. A load passes through a size-limited
 * read and an XML parse, then each entry is unescaped, checked and stored. A failure of the file
 * or its XML gives an empty table, while a bad entry costs only itself.
 */
#include "StringTable.h"

#include <pugixml.hpp>

#include "engine/Log.h"
#include "engine/OutsideFile.h"
#include "shell/Utf8.h"

namespace host {

std::string unescapeResourceText(const std::string& raw) {
  std::string out;
  out.reserve(raw.size());
  for (size_t i = 0; i < raw.size(); ++i) {
    const char c = raw[i];
    // Only a bare quote gets here: an escaped one is consumed below with its backslash, so "a\"b"
    // gives a"b.
    if (c == '"') continue;
    // A backslash in the last byte escapes nothing and is kept as it is; without the length test
    // the read below would run past the text.
    if (c != '\\' || i + 1 == raw.size()) {
      out += c;
      continue;
    }
    const char next = raw[++i];
    switch (next) {
      case 'n':
        out += '\n';
        break;
      case 't':
        out += '\t';
        break;
      default:
        out += next;
        break;
    }
  }
  return out;
}

StringTable StringTable::loadFile(const std::string& path) {
  const eng::OutsideFileRead read = eng::readOutsideFile(path, kMaxFileBytes);
  if (!read.bytes) {
    eng::logLine("Strings file %s cannot be read: it %s", path.c_str(), read.error.c_str());
    return {};
  }
  return parse(*read.bytes, path);
}

StringTable StringTable::parse(const std::string& xml, const std::string& sourceName) {
  StringTable table;
  pugi::xml_document doc;
  const pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size());
  if (!parsed) {
    eng::logLine("Strings file %s is malformed at byte %td: %s", sourceName.c_str(), parsed.offset,
                 parsed.description());
    return table;
  }
  const pugi::xml_node resources = doc.child("resources");
  if (!resources) {
    eng::logLine("Strings file %s has no <resources> element", sourceName.c_str());
    return table;
  }
  for (pugi::xml_node entry : resources.children("string")) {
    const std::string key = entry.attribute("name").as_string();
    const std::string text = unescapeResourceText(entry.text().as_string());
    // A missing name attribute reads as empty too, so both cases end here, without a log line.
    if (key.empty()) continue;
    if (!shell::isValidUtf8(key)) {
      eng::logLine("Strings file %s: a key is not valid UTF-8, left out", sourceName.c_str());
      continue;
    }
    if (!shell::isValidUtf8(text)) {
      eng::logLine("Strings file %s: the text of \"%s\" is not valid UTF-8, left out", sourceName.c_str(),
                   key.c_str());
      continue;
    }
    if (text.size() > kMaxTextBytes) {
      eng::logLine("Strings file %s: the text of \"%s\" is %zu bytes long, cut to %zu", sourceName.c_str(),
                   std::string(shell::utf8Prefix(key, 80)).c_str(), text.size(), kMaxTextBytes);
      table.texts_[key] = std::string(shell::utf8Prefix(text, kMaxTextBytes));
      continue;
    }
    // A repeated key overwrites the earlier text, so the last entry in the file wins.
    table.texts_[key] = text;
  }
  return table;
}

// No value means the key is unknown; an entry stored with empty text still returns an empty
// string.
std::optional<std::string> StringTable::text(const std::string& key) const {
  auto it = texts_.find(key);
  if (it == texts_.end()) return std::nullopt;
  return it->second;
}

}  // namespace host
