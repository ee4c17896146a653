#pragma once
// The persistent key-value store: one SQLite row per key, every write durable before the setter returns.
#include <optional>
#include <string>

struct sqlite3;

namespace eng {

class Store {
 public:
  static Store& instance();
  // Opens (or creates) the store at `path`. A file that is not a database or fails the quick integrity
  // check is moved aside ("<path>.corrupt-<n>") with a log line, and a fresh store is used.
  bool open(const std::string& path);
  void close();
  bool isOpen() const { return db_ != nullptr; }
  const std::string& path() const { return path_; }

  int getIntegerForKey(const std::string& key, int defaultValue = 0) const;
  bool getBoolForKey(const std::string& key, bool defaultValue = false) const;
  std::string getStringForKey(const std::string& key, const std::string& defaultValue = "") const;
  bool hasKey(const std::string& key) const;
  void setIntegerForKey(const std::string& key, int value);
  void setBoolForKey(const std::string& key, bool value);
  void setStringForKey(const std::string& key, const std::string& value);
  // Writes are already durable; kept for callers that flush after writing.
  void flush() {}

 private:
  Store() = default;
  ~Store();
  bool openFresh(const std::string& path, bool& damaged);
  std::optional<std::string> read(const std::string& key) const;
  void write(const std::string& key, const std::string& value);
  sqlite3* db_ = nullptr;
  std::string path_;
  std::string lastError_;  // why openFresh failed
};

}  // namespace eng
