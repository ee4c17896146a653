/*
 * Keeps string keys and values in a SQLite table, with an in-memory map, unsaved_, laid over it
 * for values the file did not take. Reads look in that map first and then in the file; the typed
 * getters parse the text they find. Writes try the file and fall back to the map, so a game still
 * sees its own progress when saving fails. writeTogether groups reads and writes into one
 * transaction that reaches the file whole or not at all. Closing or opening again empties the map.
 */
#include "engine/Store.h"

#include <sqlite3.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <system_error>

#include "StoreFile.h"
#include "engine/Log.h"
#include "engine/OutsideFile.h"

namespace eng {

namespace {

// A prepared statement that finalizes itself.
class Statement {
 public:
  // A failed prepare leaves stmt_ null, which callers test through operator bool before binding;
  // finalizing null does nothing.
  Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  explicit operator bool() const { return stmt_ != nullptr; }
  // SQLITE_TRANSIENT makes SQLite copy the text, so the string need not outlive this call. Bind
  // indices start at 1, while column indices start at 0.
  void bind(int index, const std::string& text) {
    sqlite3_bind_text(stmt_, index, text.data(), int(text.size()), SQLITE_TRANSIENT);
  }
  int step() { return sqlite3_step(stmt_); }
  // The byte count is used rather than a terminator, so text with embedded zero bytes comes back
  // whole. An SQL NULL reads as an empty string.
  std::string column(int index) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, index));
    return text ? std::string(text, size_t(sqlite3_column_bytes(stmt_, index))) : std::string();
  }

 private:
  sqlite3_stmt* stmt_ = nullptr;
};

std::string whyNotSaved(sqlite3* db, const std::string& path) {
  // The mask reduces an extended code to its primary one: SQLITE_BUSY_SNAPSHOT, 517, becomes 5,
  // SQLITE_BUSY.
  switch (sqlite3_errcode(db) & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return "progress is held by another running game";
    case SQLITE_FULL:
      return "the disk is full";
    default:
      return storefile::folderProblem(path, sqlite3_errmsg(db));
  }
}

// Keeps a missing key apart from text of the wrong type: no text gives a default Stored, while
// "12x" read as an integer gives Mistyped.
template <class T>
Stored<T> lookup(const std::optional<std::string>& text, std::optional<T> (*parse)(const std::string&)) {
  if (!text) return {};
  const std::optional<T> value = parse(*text);
  return value ? Stored<T>{StoredState::Value, *value} : Stored<T>{StoredState::Mistyped, T{}};
}

}  // namespace

std::optional<int> parseStoredInteger(const std::string& text) {
  int value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // The whole text must be one number that fits an int. "12x" stops before the end, and
  // "2147483648" is out of range; both give nullopt.
  if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

// Matching is exact: "True" or "2" gives nullopt, which lookupBool reports as Mistyped.
std::optional<bool> parseStoredBool(const std::string& text) {
  if (text == "1" || text == "true") return true;
  if (text == "0" || text == "false") return false;
  return std::nullopt;
}

Store& Store::instance() {
  static Store store;
  return store;
}

Store::~Store() {
  close();
}

// Closes the current store first, which also drops its values held only in memory. After a false
// return the Store still works: db_ is null, so reads and writes use unsaved_ alone.
bool Store::open(const std::string& path, Links links) {
  close();
  path_ = path;
  std::error_code ec;
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  // Opening a named pipe would wait for a writer before the first frame; nothing else is a store either.
  const auto status = links == Links::Followed ? std::filesystem::status(path, ec)
                                               : std::filesystem::symlink_status(path, ec);
  // A missing path passes, since the open below creates the file. When links are not followed,
  // symlink_status reports the link itself, which is not a regular file and is refused here.
  if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
    logLine("Store: \"%s\" is %s, not a file; this run's progress will not be saved", path.c_str(),
            describeFileKind(status.type()));
    return false;
  }
  storefile::Opened opened = storefile::openStoreFile(path, links == Links::Followed);
  db_ = opened.db;
  readOnly_ = opened.readOnly;
  copyFolder_ = opened.copyFolder;
  return db_ != nullptr;
}

// The database is closed before its copy folder is removed, because the open file may live in that
// folder. Calling this twice is harmless, as each field is reset.
void Store::close() {
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
  std::error_code ec;
  if (!copyFolder_.empty()) std::filesystem::remove_all(copyFolder_, ec);
  copyFolder_.clear();
  readOnly_ = saveFailed_ = false;
  unsaved_.clear();
}

// No database, a failed query and an absent key all give nullopt; callers cannot tell them apart.
std::optional<std::string> Store::readFile(const std::string& key) const {
  if (!db_) return std::nullopt;
  Statement select(db_, "SELECT value FROM kv WHERE key = ?1");
  if (!select) return std::nullopt;
  select.bind(1, key);
  if (select.step() != SQLITE_ROW) return std::nullopt;
  return select.column(0);
}

std::optional<std::string> Store::read(const std::string& key) const {
  // The kept value wins because the file may still hold an older one for the same key.
  auto kept = unsaved_.find(key);
  if (kept != unsaved_.end()) return kept->second;
  return readFile(key);
}

bool Store::writeFile(const std::string& key, const std::string& value) {
  if (!db_ || readOnly_) return false;
  Statement upsert(
      db_,
      "INSERT INTO kv (key, value) VALUES (?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value");
  if (!upsert) return false;
  upsert.bind(1, key);
  upsert.bind(2, value);
  // An INSERT returns no rows, so success is SQLITE_DONE; a full disk or a lock shows up here as
  // another code.
  return upsert.step() == SQLITE_DONE;
}

// Logs once per opened store, however many writes fail afterwards; close resets the flag.
void Store::saveFailed(const std::string& why) {
  // Opening has already said why a read-only or missing store saves nothing.
  if (saveFailed_ || readOnly_ || !db_) return;
  saveFailed_ = true;
  logLine("Store: cannot save progress in \"%s\": %s; this run's progress is kept in memory only",
          path_.c_str(), why.c_str());
}

// Inside a group the value is only noted, and one failure marks the whole group as failed;
// unsaved_ waits for the outcome. Outside a group, a successful write must erase the kept value,
// or read would go on returning the old one.
void Store::write(const std::string& key, const std::string& value) {
  if (together_) {
    togetherWrites_[key] = value;
    if (!writeFile(key, value)) togetherFailed_ = true;
    return;
  }
  if (writeFile(key, value)) {
    unsaved_.erase(key);
    return;
  }
  unsaved_[key] = value;
  saveFailed(db_ ? whyNotSaved(db_, path_) : "");
}

void Store::writeTogether(const std::function<void()>& changes) {
  // A nested call joins the outer transaction, since SQLite cannot begin a second one on the same
  // connection.
  if (together_) {
    changes();
    return;
  }
  // The write lock is taken before the first read, so no other game can write in between. Without it
  // (no file, a read-only one, another game holding it past the busy timeout) each write goes on its own.
  if (!db_ || readOnly_ || sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
    changes();
    return;
  }
  together_ = true;
  togetherFailed_ = false;
  changes();
  together_ = false;
  std::map<std::string, std::string> written = std::move(togetherWrites_);
  // A moved-from map has unspecified contents, so it is cleared before the next group.
  togetherWrites_.clear();
  if (!togetherFailed_ && sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) {
    for (const auto& entry : written) unsaved_.erase(entry.first);
    return;
  }
  // The reason is fetched before ROLLBACK, which would replace the connection's error code.
  const std::string why = whyNotSaved(db_, path_);
  sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  // Every value of the group is kept, even those whose own write succeeded, because the rollback
  // undid them too.
  for (auto& [key, value] : written) unsaved_[key] = std::move(value);
  saveFailed(why);
}

// Writes only a strictly greater value: with 40 saved, 50 is written and 40 is not. A missing or
// mistyped value counts as `floor`. True means the value was raised, even if it is held only in
// memory.
bool Store::raiseIntegerForKey(const std::string& key, int value, int floor) {
  bool raised = false;
  writeTogether([&] {
    const Stored<int> saved = lookupInteger(key);
    if (value <= (saved.state == StoredState::Value ? saved.value : floor)) return;
    write(key, std::to_string(value));
    raised = true;
  });
  return raised;
}

int Store::addToIntegerForKey(const std::string& key, int delta, int absent, int floor) {
  int result = 0;
  writeTogether([&] {
    const Stored<int> saved = lookupInteger(key);
    // The sum is taken in 64 bits so it cannot overflow: 2147483647 plus 1 is clamped back to
    // 2147483647.
    const int64_t sum = int64_t(saved.state == StoredState::Value ? saved.value : absent) + delta;
    result = int(std::clamp<int64_t>(sum, floor, INT32_MAX));
    write(key, std::to_string(result));
  });
  return result;
}

Stored<int> Store::lookupInteger(const std::string& key) const {
  return lookup<int>(read(key), parseStoredInteger);
}

Stored<bool> Store::lookupBool(const std::string& key) const {
  return lookup<bool>(read(key), parseStoredBool);
}

// The default also stands in for text that is not an integer; lookupInteger tells the two cases
// apart.
int Store::getIntegerForKey(const std::string& key, int defaultValue) const {
  const Stored<int> saved = lookupInteger(key);
  return saved.state == StoredState::Value ? saved.value : defaultValue;
}

bool Store::getBoolForKey(const std::string& key, bool defaultValue) const {
  const Stored<bool> saved = lookupBool(key);
  return saved.state == StoredState::Value ? saved.value : defaultValue;
}

std::string Store::getStringForKey(const std::string& key, const std::string& defaultValue) const {
  return read(key).value_or(defaultValue);
}

// True for any stored text, including a mistyped value or one held only in memory.
bool Store::hasKey(const std::string& key) const {
  return read(key).has_value();
}

void Store::setIntegerForKey(const std::string& key, int value) {
  write(key, std::to_string(value));
}

void Store::setBoolForKey(const std::string& key, bool value) {
  write(key, value ? "1" : "0");
}

void Store::setStringForKey(const std::string& key, const std::string& value) {
  write(key, value);
}

}  // namespace eng
