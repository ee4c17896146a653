#include "engine/Store.h"

#include <sqlite3.h>

#include <charconv>
#include <filesystem>
#include <system_error>

#include "engine/Log.h"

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

bool exec(sqlite3* db, const char* sql, std::string& error) {
  char* message = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
  error = message ? message : sqlite3_errmsg(db);
  sqlite3_free(message);
  return false;
}

// "ok" from the quick check, or what it found (which marks the file as damaged).
bool quickCheck(sqlite3* db, std::string& error, bool& damaged) {
  Statement check(db, "PRAGMA quick_check");
  if (!check) {
    error = sqlite3_errmsg(db);
    return false;
  }
  int rc = check.step();
  if (rc != SQLITE_ROW) {
    error = sqlite3_errmsg(db);
    return false;
  }
  std::string result = check.column(0);
  if (result != "ok") {
    error = "quick_check: " + result;
    damaged = true;
    return false;
  }
  return true;
}

bool exists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::exists(path, ec);
}

// Moves a damaged store and its journal files to the first free "<path>.corrupt-<n>".
std::string moveAside(const std::string& path) {
  int n = 1;
  while (exists(path + ".corrupt-" + std::to_string(n))) ++n;
  std::string aside = path + ".corrupt-" + std::to_string(n);
  std::error_code ec;
  std::filesystem::rename(path, aside, ec);
  if (ec) return "";
  for (const char* suffix : {"-wal", "-shm", "-journal"})
    if (exists(path + suffix)) std::filesystem::rename(path + suffix, aside + suffix, ec);
  return aside;
}

}  // namespace

Store& Store::instance() {
  static Store store;
  return store;
}

Store::~Store() {
  close();
}

bool Store::openFresh(const std::string& path, bool& damaged) {
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  std::string error;
  damaged = false;
  bool ok =
      rc == SQLITE_OK && exec(db, "PRAGMA journal_mode=WAL", error) &&
      exec(db, "PRAGMA synchronous=FULL", error) && quickCheck(db, error, damaged) &&
      exec(db, "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL)", error);
  if (!ok) {
    int code = db ? (sqlite3_errcode(db) & 0xff) : SQLITE_NOMEM;
    // Only a file that is not a database, or a damaged one, is set aside; a locked or unwritable one is not.
    damaged = damaged || code == SQLITE_NOTADB || code == SQLITE_CORRUPT;
    if (error.empty()) error = db ? sqlite3_errmsg(db) : "out of memory";
    sqlite3_close(db);
    lastError_ = error;
    return false;
  }
  sqlite3_busy_timeout(db, 2000);
  db_ = db;
  return true;
}

bool Store::open(const std::string& path) {
  close();
  path_ = path;
  std::error_code ec;
  std::filesystem::path parent = std::filesystem::path(path).parent_path();
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  bool damaged = false;
  if (openFresh(path, damaged)) return true;
  if (!damaged) {
    logLine("Store: cannot open \"%s\": %s", path.c_str(), lastError_.c_str());
    return false;
  }
  std::string problem = lastError_;
  std::string aside = moveAside(path);
  if (aside.empty()) {
    logLine("Store: \"%s\" is unusable (%s) and cannot be moved aside", path.c_str(), problem.c_str());
    return false;
  }
  logLine("Store: \"%s\" is unusable (%s); moved it to \"%s\" and started a fresh store", path.c_str(),
          problem.c_str(), aside.c_str());
  if (openFresh(path, damaged)) return true;
  logLine("Store: cannot create a fresh store at \"%s\": %s", path.c_str(), lastError_.c_str());
  return false;
}

void Store::close() {
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
}

std::optional<std::string> Store::read(const std::string& key) const {
  if (!db_) return std::nullopt;
  Statement select(db_, "SELECT value FROM kv WHERE key = ?1");
  if (!select) return std::nullopt;
  select.bind(1, key);
  if (select.step() != SQLITE_ROW) return std::nullopt;
  return select.column(0);
}

void Store::write(const std::string& key, const std::string& value) {
  if (!db_) {
    logLine("Store: no store open; \"%s\" is not saved", key.c_str());
    return;
  }
  Statement upsert(
      db_,
      "INSERT INTO kv (key, value) VALUES (?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value");
  if (upsert) {
    upsert.bind(1, key);
    upsert.bind(2, value);
    if (upsert.step() == SQLITE_DONE) return;
  }
  logLine("Store: cannot save \"%s\" in \"%s\": %s", key.c_str(), path_.c_str(), sqlite3_errmsg(db_));
}

int Store::getIntegerForKey(const std::string& key, int defaultValue) const {
  auto text = read(key);
  if (!text) return defaultValue;
  int value = 0;
  auto [ptr, ec] = std::from_chars(text->data(), text->data() + text->size(), value);
  return ec == std::errc() && ptr == text->data() + text->size() ? value : defaultValue;
}

bool Store::getBoolForKey(const std::string& key, bool defaultValue) const {
  auto text = read(key);
  if (!text) return defaultValue;
  if (*text == "1" || *text == "true") return true;
  if (*text == "0" || *text == "false") return false;
  return defaultValue;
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
