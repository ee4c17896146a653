#include "engine/Files.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "ResourceLookup.h"
#include "engine/Log.h"

namespace eng {

namespace {

bool isRegularFile(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

// True when any '/'-separated component of `name` is "..".
bool climbsUp(const std::string& name) {
  size_t start = 0;
  while (start <= name.size()) {
    size_t end = name.find('/', start);
    if (end == std::string::npos) end = name.size();
    if (name.compare(start, end - start, "..") == 0 && end - start == 2) return true;
    start = end + 1;
  }
  return false;
}

std::string joinPath(const std::string& dir, const std::string& name) {
  if (dir.empty()) return name;
  return dir.back() == '/' ? dir + name : dir + "/" + name;
}

// A found path is a full one, so a name that is itself a found path (a texture beside its atlas) is taken
// as it is: a relative folder, joined to the search path once more, would be looked for in itself. Made
// normal, so a folder given as "../x" leaves no ".." in the paths found.
std::string absoluteFolder(const std::string& path) {
  std::error_code ec;
  if (path.empty() || path.front() == '/') return path;
  const std::filesystem::path absolute = std::filesystem::absolute(path, ec);
  return ec ? path : absolute.lexically_normal().string();
}

}  // namespace

std::string whyNotFound(const std::string& name) {
  return climbsUp(name) ? "is refused: resource names may not contain \"..\""
                        : "was not found in the search paths";
}

Files& Files::instance() {
  static Files files;
  return files;
}

void Files::setSearchPaths(std::vector<std::string> paths) {
  for (std::string& path : paths) path = absoluteFolder(path);
  paths_ = std::move(paths);
}

void Files::addSearchPath(const std::string& path) {
  paths_.push_back(absoluteFolder(path));
}

std::string Files::fullPathForFilename(const std::string& name) const {
  if (name.empty()) return "";
  if (climbsUp(name)) return "";
  if (name.front() == '/') return isRegularFile(name) ? name : "";
  for (const std::string& dir : paths_) {
    std::string candidate = joinPath(dir, name);
    if (isRegularFile(candidate)) return candidate;
  }
  return "";
}

bool Files::isFileExist(const std::string& name) const {
  return !fullPathForFilename(name).empty();
}

std::optional<std::vector<uint8_t>> Files::getFileData(const std::string& name) const {
  std::string path = fullPathForFilename(name);
  if (path.empty()) {
    logLine("Files: \"%s\" %s", name.c_str(), whyNotFound(name).c_str());
    return std::nullopt;
  }
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) {
    logLine("Files: cannot open \"%s\"", path.c_str());
    return std::nullopt;
  }
  std::vector<uint8_t> data;
  uint8_t chunk[64 * 1024];
  size_t got;
  while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) data.insert(data.end(), chunk, chunk + got);
  bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) {
    logLine("Files: error while reading \"%s\"", path.c_str());
    return std::nullopt;
  }
  return data;
}

std::optional<std::string> Files::getFileText(const std::string& name) const {
  auto data = getFileData(name);
  if (!data) return std::nullopt;
  return std::string(data->begin(), data->end());
}

std::string Files::directoryOf(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

}  // namespace eng
