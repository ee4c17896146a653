#pragma once
// Resource lookup through search paths and whole-file reads.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace eng {

class Files {
 public:
  static Files& instance();
  // Searched in order; a file in an earlier path replaces one of the same name in a later path.
  void setSearchPaths(std::vector<std::string> paths);
  void addSearchPath(const std::string& path);
  const std::vector<std::string>& getSearchPaths() const { return paths_; }
  // Absolute names are returned as they are if the file exists. Unknown names give "". Names with ".."
  // components are refused, so a resource name never reaches outside the search paths.
  std::string fullPathForFilename(const std::string& name) const;
  bool isFileExist(const std::string& name) const;
  // The whole file, or nothing (with a log line naming the file) when it cannot be read.
  std::optional<std::vector<uint8_t>> getFileData(const std::string& name) const;
  std::optional<std::string> getFileText(const std::string& name) const;
  // At most the first `bytes` of the file (all of a shorter one), with the same log lines.
  std::optional<std::vector<uint8_t>> getFileHead(const std::string& name, size_t bytes) const;
  // The folder part of a path ("a/b/c.plist" -> "a/b/"), used to find textures beside their atlas.
  static std::string directoryOf(const std::string& path);

 private:
  Files() = default;
  template <typename Bytes>
  std::optional<Bytes> read(const std::string& name, size_t most) const;
  std::vector<std::string> paths_;
};

}  // namespace eng
