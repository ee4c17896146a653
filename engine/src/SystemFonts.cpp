/*
 * Turns a label's font name into the path of a font file, and such a path into an open FreeType
 * face. The alias file is parsed into an ordered list of name and file pairs; the name picks a
 * pair, and the file lookup turns its target into a full path, with the fallback path used when a
 * step finds nothing. Alias lists and faces are both cached by path until the process ends,
 * failures included, so a path that failed once is not tried again.
 */
#include "SystemFonts.h"

#include <map>
#include <sstream>
#include <utility>
#include <vector>

#include "ResourceLookup.h"
#include "engine/Files.h"
#include "engine/Log.h"

namespace eng {

namespace {

constexpr const char* kAliasFile = "fonts.alias";

using AliasList = std::vector<std::pair<std::string, std::string>>;

// Dropping '\r' lets files with Windows line ends work; otherwise it would stay on the end of the
// font file name.
std::string trim(const std::string& s) {
  size_t first = s.find_first_not_of(" \t\r");
  if (first == std::string::npos) return "";
  return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

// Cuts at the first '=', so "Title = a=b.ttf" gives "Title" and "a=b.ttf". Lines without '=' or
// with a blank side are skipped. File order is kept because the first pair is the default.
AliasList parseAliases(const std::string& text) {
  AliasList aliases;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    std::string name = trim(line.substr(0, eq)), file = trim(line.substr(eq + 1));
    if (!name.empty() && !file.empty()) aliases.emplace_back(name, file);
  }
  return aliases;
}

// The alias file is read once per place it is found (tests move the search paths around).
const AliasList& aliasesAt(const std::string& aliasPath) {
  // Map entries do not move when others are added, so the returned references stay valid.
  static std::map<std::string, AliasList> byPath;
  auto it = byPath.find(aliasPath);
  if (it != byPath.end()) return it->second;
  auto text = Files::instance().getFileText(aliasPath);
  AliasList aliases = text ? parseAliases(*text) : AliasList();
  if (text && aliases.empty()) logLine("SystemLabel: \"%s\" has no NAME=FILE line", aliasPath.c_str());
  return byPath.emplace(aliasPath, std::move(aliases)).first->second;
}

class FaceLibrary {
 public:
  static FaceLibrary& instance() {
    static FaceLibrary library;
    return library;
  }
  // The library keeps ownership, so callers must not free the face. Callers with the same path
  // share one face, including the pixel size last set on it.
  FT_Face face(const std::string& path) {
    auto it = faces_.find(path);
    if (it != faces_.end()) return it->second;
    FT_Face face = nullptr;
    if (!library_ || FT_New_Face(library_, path.c_str(), 0, &face) != 0) {
      logLine("SystemLabel: FreeType cannot open the font \"%s\"", path.c_str());
      face = nullptr;
    }
    faces_[path] = face;  // a failure is remembered too, so it is logged once
    return face;
  }

 private:
  FaceLibrary() {
    if (FT_Init_FreeType(&library_) != 0) library_ = nullptr;
  }
  ~FaceLibrary() {
    // Faces go first: FT_Done_FreeType destroys the faces still open, and closing them after it
    // would free them twice.
    for (auto& entry : faces_)
      if (entry.second) FT_Done_Face(entry.second);
    if (library_) FT_Done_FreeType(library_);
  }
  FT_Library library_ = nullptr;
  std::map<std::string, FT_Face> faces_;
};

}  // namespace

std::string resolveSystemFontPath(const std::string& fontName) {
  Files& files = Files::instance();
  std::string aliasPath = files.fullPathForFilename(kAliasFile);
  if (aliasPath.empty()) return kFallbackFontPath;
  const AliasList& aliases = aliasesAt(aliasPath);
  if (aliases.empty()) return kFallbackFontPath;
  const std::string* file = &aliases.front().second;  // unknown names take the first line's font
  // The loop does not stop at a match, so the last line wins when a name is repeated.
  for (const auto& [name, target] : aliases)
    if (name == fontName) file = &target;
  std::string path = files.fullPathForFilename(*file);
  if (path.empty()) {
    logLine("SystemLabel: font file \"%s\" for \"%s\" %s; using %s", file->c_str(), fontName.c_str(),
            whyNotFound(*file).c_str(), kFallbackFontPath);
    return kFallbackFontPath;
  }
  return path;
}

FT_Face systemFontFace(const std::string& path) {
  return FaceLibrary::instance().face(path);
}

}  // namespace eng
