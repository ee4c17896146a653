#include "engine/Store.h"

#include <sqlite3.h>

#include <charconv>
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
  Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  explicit operator bool() const { return stmt_ != nullptr; }
  void bind(int index, const std::string& text) {
    sqlite3_bind_text(stmt_, index, text.data(), int(text.size()), SQLITE_TRANSIENT);
  }
  int step() { return sqlite3_step(stmt_); }
  std::string column(int index) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, index));
    return text ? std::string(text, size_t(sqlite3_column_bytes(stmt_, index))) : std::string();
  }

 private:
  sqlite3_stmt* stmt_ = nullptr;
};

std::string whyNotSaved(sqlite3* db, const std::string& path) {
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
  if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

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

bool Store::open(const std::string& path, Links links) {
  close();
  path_ = path;
  std::error_code ec;
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  // Opening a named pipe would wait for a writer before the first frame; nothing else is a store either.
  const auto status = links == Links::Followed ? std::filesystem::status(path, ec)
                                               : std::filesystem::symlink_status(path, ec);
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

void Store::close() {
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
  std::error_code ec;
  if (!copyFolder_.empty()) std::filesystem::remove_all(copyFolder_, ec);
  copyFolder_.clear();
  readOnly_ = saveFailed_ = false;
  unsaved_.clear();
}

std::optional<std::string> Store::readFile(const std::string& key) const {
  if (!db_) return std::nullopt;
  Statement select(db_, "SELECT value FROM kv WHERE key = ?1");
  if (!select) return std::nullopt;
  select.bind(1, key);
  if (select.step() != SQLITE_ROW) return std::nullopt;
  return select.column(0);
}

std::optional<std::string> Store::read(const std::string& key) const {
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
  return upsert.step() == SQLITE_DONE;
}

void Store::saveFailed(const std::string& why) {
  // Opening has already said why a read-only or missing store saves nothing.
  if (saveFailed_ || readOnly_ || !db_) return;
  saveFailed_ = true;
  logLine("Store: cannot save progress in \"%s\": %s; this run's progress is kept in memory only",
          path_.c_str(), why.c_str());
}

void Store::write(const std::string& key, const std::string& value) {
  if (writeFile(key, value)) {
    unsaved_.erase(key);
    return;
  }
  unsaved_[key] = value;
  saveFailed(db_ ? whyNotSaved(db_, path_) : "");
}

bool Store::raiseIntegerForKey(const std::string& key, int value, int floor) {
  auto current = [&](const std::optional<std::string>& text) {
    const Stored<int> saved = lookup<int>(text, parseStoredInteger);
    return saved.state == StoredState::Value ? saved.value : floor;
  };
  // The write lock is taken before the read, so no other game can write the key in between.
  if (db_ && !readOnly_ && sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK) {
    if (value <= current(read(key))) {
      sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
      return false;
    }
    if (writeFile(key, std::to_string(value)) &&
        sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) {
      unsaved_.erase(key);
      return true;
    }
    const std::string why = whyNotSaved(db_, path_);
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    unsaved_[key] = std::to_string(value);
    saveFailed(why);
    return true;
  }
  if (value <= current(read(key))) return false;
  write(key, std::to_string(value));
  return true;
}

Stored<int> Store::lookupInteger(const std::string& key) const {
  return lookup<int>(read(key), parseStoredInteger);
}

Stored<bool> Store::lookupBool(const std::string& key) const {
  return lookup<bool>(read(key), parseStoredBool);
}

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
