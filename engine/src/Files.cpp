#include "engine/Files.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "ResourceLookup.h"
#include "engine/Log.h"

namespace eng {

namespace {

// The error_code overload doesn't throw: an unreadable path, like a directory, simply gives false.
bool isRegularFile(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

// True when any '/'-separated component of `name` is "..".
bool climbsUp(const std::string& name) {
  size_t start = 0;
  // Whole components are compared, so "a/../b" is caught but "a..b" is not. The <= also admits the
  // empty component after a trailing slash.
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
  // The first match wins, so earlier search paths override later ones.
  for (const std::string& dir : paths_) {
    std::string candidate = joinPath(dir, name);
    if (isRegularFile(candidate)) return candidate;
  }
  return "";
}

bool Files::isFileExist(const std::string& name) const {
  return !fullPathForFilename(name).empty();
}

namespace {

// Up to `most` bytes of the file at `path`, read straight into `out` with room made once for its size.
template <typename Bytes>
bool readInto(const std::string& path, Bytes& out, size_t most) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) {
    logLine("Files: cannot open \"%s\"", path.c_str());
    return false;
  }
  struct stat info {};
  const size_t size = fstat(fileno(file), &info) == 0 && S_ISREG(info.st_mode) ? size_t(info.st_size) : 0;
  out.resize(std::min(size, most));
  size_t got = out.empty() ? 0 : std::fread(out.data(), 1, out.size(), file);
  out.resize(got);
  // Not a regular file, or one that grew: read on in chunks to its end.
  char chunk[64 * 1024];
  size_t more;
  while (out.size() < most &&
         (more = std::fread(chunk, 1, std::min(sizeof chunk, most - out.size()), file)) > 0)
    out.insert(out.end(), chunk, chunk + more);
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) logLine("Files: error while reading \"%s\"", path.c_str());
  return !failed;
}

}  // namespace

template <typename Bytes>
std::optional<Bytes> Files::read(const std::string& name, size_t most) const {
  std::string path = fullPathForFilename(name);
  if (path.empty()) {
    logLine("Files: \"%s\" %s", name.c_str(), whyNotFound(name).c_str());
    return std::nullopt;
  }
  Bytes data;
  if (!readInto(path, data, most)) return std::nullopt;
  return data;
}

std::optional<std::vector<uint8_t>> Files::getFileData(const std::string& name) const {
  return read<std::vector<uint8_t>>(name, SIZE_MAX);
}

std::optional<std::vector<uint8_t>> Files::getFileHead(const std::string& name, size_t bytes) const {
  return read<std::vector<uint8_t>>(name, bytes);
}

std::optional<std::string> Files::getFileText(const std::string& name) const {
  return read<std::string>(name, SIZE_MAX);
}

// Keeps the slash so that a file name can be appended directly: "fonts/a.fnt" gives "fonts/", and
// "a.fnt" gives "".
std::string Files::directoryOf(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

}  // namespace eng
