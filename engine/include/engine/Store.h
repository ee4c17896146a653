#pragma once
// The persistent key-value store: one SQLite row per key, every write durable before the setter returns.
// When the file cannot be written (read-only folder, full disk, another game holding it), the run goes on
// with the unsaved values kept in memory, and the store says so once.
#include <functional>
#include <map>
#include <optional>
#include <string>

struct sqlite3;

namespace eng {

// What a saved text reads as: absent, a value of the asked type, or something else.
enum class StoredState { Absent, Value, Mistyped };
template <class T>
struct Stored {
  StoredState state = StoredState::Absent;
  T value{};
};

// The parsers of saved texts: a decimal int32 with nothing around it; "1"/"true" and "0"/"false".
std::optional<int> parseStoredInteger(const std::string& text);
std::optional<bool> parseStoredBool(const std::string& text);

class Store {
 public:
  // How long a game waits for another one that is writing the same file.
  static constexpr int kBusyTimeoutMs = 3000;

  static Store& instance();
  // Opens (or creates) the store at `path`; false when there is no usable file at all (reads then give
  // defaults, writes are kept in memory). A file that is damaged or not this game's store is moved aside
  // ("<path>.corrupt-<n>" / "<path>.foreign-<n>", never deleted) with one log line and a fresh store is
  // used; a write-ahead log that does not belong to the file beside it is moved aside alone
  // ("<path>-wal.foreign-<n>"). A file that can be read but not written is opened read-only. Anything at
  // `path` that is not a regular file (a named pipe, a device, a folder) is left alone and not opened; with
  // Links::Refused neither is a link.
  enum class Links { Followed, Refused };
  bool open(const std::string& path, Links links = Links::Followed);
  void close();
  bool isOpen() const { return db_ != nullptr; }
  // True while every write reaches the file.
  bool isWritable() const { return db_ != nullptr && !readOnly_ && !saveFailed_; }
  const std::string& path() const { return path_; }

  int getIntegerForKey(const std::string& key, int defaultValue = 0) const;
  bool getBoolForKey(const std::string& key, bool defaultValue = false) const;
  std::string getStringForKey(const std::string& key, const std::string& defaultValue = "") const;
  // One read each, so a write between two reads can never mix two values.
  Stored<int> lookupInteger(const std::string& key) const;
  Stored<bool> lookupBool(const std::string& key) const;
  bool hasKey(const std::string& key) const;
  void setIntegerForKey(const std::string& key, int value);
  void setBoolForKey(const std::string& key, bool value);
  void setStringForKey(const std::string& key, const std::string& value);
  // Writes `value` only when it is greater than the saved number (`floor` standing in for an absent or
  // mistyped one), reading and writing in one transaction, so a second game writing the same key between
  // the two can never have its higher value overwritten. True when it wrote.
  bool raiseIntegerForKey(const std::string& key, int value, int floor);
  // Adds `delta` to the saved number (`absent` standing in for an absent or mistyped one), never going
  // below `floor`, in one transaction, so what a second game added in the meantime is kept. Returns the
  // value saved (or kept in memory when it cannot be saved).
  int addToIntegerForKey(const std::string& key, int delta, int absent, int floor);
  // Runs `changes` (this store's setters) as one transaction: the file gets all their writes or none, and
  // no other game writes in between. When the file cannot take them they are kept in memory together.
  // Calls inside `changes` join the same transaction.
  void writeTogether(const std::function<void()>& changes);
  // Writes are already durable; kept for callers that flush after writing.
  void flush() {}

 private:
  Store() = default;
  ~Store();
  std::optional<std::string> read(const std::string& key) const;
  std::optional<std::string> readFile(const std::string& key) const;
  bool writeFile(const std::string& key, const std::string& value);
  void write(const std::string& key, const std::string& value);
  void saveFailed(const std::string& why);
  sqlite3* db_ = nullptr;
  std::string path_;
  std::string copyFolder_;  // see storefile::Opened
  bool readOnly_ = false;
  bool saveFailed_ = false;  // said once per open
  // Inside writeTogether: what its writes were, kept in memory should the transaction fail.
  bool together_ = false;
  bool togetherFailed_ = false;
  std::map<std::string, std::string> togetherWrites_;
  // Values this run could not save; they win over the file's for the rest of the run.
  std::map<std::string, std::string> unsaved_;
};

}  // namespace eng
