// Opening the store file: a clean open says nothing; everything else is one log line that says what the
// player's progress is now, and nothing the player saved is ever deleted.
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/statvfs.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <thread>

#include "StoreFile.h"
#include "engine/Log.h"
#include "engine/Store.h"

namespace eng::storefile {

namespace {

namespace fs = std::filesystem;

bool exists(const std::string& path) {
  std::error_code ec;
  return fs::exists(path, ec);
}

bool nonEmptyFile(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec) && fs::file_size(path, ec) > 0 && !ec;
}

// A "file:" URI of a path. Every open goes through one, so a data folder named like a URI or with a '?'
// in it can never turn into SQLite options.
std::string uri(const std::string& path, const char* query) {
  std::string out = "file:";
  for (unsigned char c : fs::absolute(path).string()) {
    if (c == '?' || c == '#' || c == '%' || c < 0x21 || c >= 0x7f) {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", c);
      out += escaped;
    } else {
      out += char(c);
    }
  }
  return *query ? out + "?" + query : out;
}

// The busy timeout comes before anything touches the file, so a second game started at the same moment
// waits for the first instead of failing. Closing does not fold the write-ahead log into the file until
// the log is known to be this file's own.
sqlite3* connect(const std::string& name, int flags, Check& problem) {
  sqlite3* db = nullptr;
  const int rc = sqlite3_open_v2(name.c_str(), &db, flags | SQLITE_OPEN_URI, nullptr);
  if (db) {
    sqlite3_busy_timeout(db, Store::kBusyTimeoutMs);
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  }
  if (rc == SQLITE_OK) return db;
  problem = failure(db, rc);
  sqlite3_close(db);
  return nullptr;
}

Check checkConnection(sqlite3* db, const Check& openProblem) {
  return db ? checkStore(db) : openProblem;
}

bool exec(sqlite3* db, const char* sql, Check& problem) {
  const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK) return true;
  problem = failure(db, rc);
  return false;
}

// A checked file made ready for writing: the log journal, full syncs and the table of a new file.
bool prepareForWriting(sqlite3* db, Check& problem) {
  if (!exec(db, "PRAGMA journal_mode=WAL", problem) || !exec(db, "PRAGMA synchronous=FULL", problem) ||
      !exec(db, "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL)",
            problem))
    return false;
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  return true;
}

// Moves `path` (and `extras`, suffixes of files that belong with it) to the first free "<path><tag><n>".
std::string moveAside(const std::string& path, const std::string& tag,
                      std::initializer_list<const char*> extras) {
  int n = 1;
  while (exists(path + tag + std::to_string(n))) ++n;
  const std::string aside = path + tag + std::to_string(n);
  std::error_code ec;
  fs::rename(path, aside, ec);
  if (ec) return "";
  for (const char* suffix : extras)
    if (exists(path + suffix)) fs::rename(path + suffix, aside + suffix, ec);
  return aside;
}

// The file without its write-ahead log, as it was at the last checkpoint.
Check checkWithoutLog(const std::string& path, int linkFlags) {
  Check problem{Verdict::Unavailable, ""};
  sqlite3* db = connect(uri(path, "immutable=1"), SQLITE_OPEN_READONLY | linkFlags, problem);
  Check alone = checkConnection(db, problem);
  sqlite3_close(db);
  return alone;
}

// A log beside a file that is fine without it belongs to another database: replaying it would replace
// the player's store with whatever that database held.
bool setAsideForeignLog(const std::string& path, const Check& withLog, int linkFlags) {
  const std::string log = path + "-wal";
  // Only what the log itself can cause. A file that reads as empty is a store another game is creating
  // right now, its table still in the log: that log is never touched.
  const bool suspect = withLog.verdict == Verdict::NotOurs || withLog.verdict == Verdict::Damaged;
  if (!suspect || !nonEmptyFile(log) || !nonEmptyFile(path)) return false;
  const Check alone = checkWithoutLog(path, linkFlags);
  if (alone.verdict != Verdict::Ours && alone.verdict != Verdict::Empty) return false;
  const std::string aside = moveAside(log, ".foreign-", {});
  if (aside.empty()) return false;
  std::error_code ec;
  if (exists(path + "-shm")) fs::rename(path + "-shm", aside + "-shm", ec);
  logLine("Store: \"%s\" does not belong to \"%s\" (with it, %s); moved it to \"%s\"", log.c_str(),
          path.c_str(), withLog.why.c_str(), aside.c_str());
  return true;
}

sqlite3* openOurs(const std::string& path, const char* query, int linkFlags) {
  Check problem{Verdict::Unavailable, ""};
  sqlite3* db = connect(uri(path, query), SQLITE_OPEN_READONLY | linkFlags, problem);
  if (db && checkStore(db).verdict == Verdict::Ours) return db;
  sqlite3_close(db);
  return nullptr;
}

// SQLite reads a write-ahead log only with its shared-memory file, and cannot make one in a folder it
// cannot write: the file and its log are read from a copy in a private folder of the run's own.
sqlite3* openCopyWithLog(const std::string& path, std::string& copyFolder) {
  std::error_code ec;
  std::string folder = (fs::temp_directory_path(ec) / "quorvex-store-XXXXXX").string();
  if (!mkdtemp(folder.data())) return nullptr;
  const std::string copy = folder + "/progress.db";
  sqlite3* db = nullptr;
  if (fs::copy_file(path, copy, ec) && fs::copy_file(path + "-wal", copy + "-wal", ec))
    db = openOurs(copy, "mode=ro", 0);
  if (db)
    copyFolder = folder;
  else
    fs::remove_all(folder, ec);
  return db;
}

// A file that cannot be written is read as it is: read-only where SQLite can share it, from a copy when
// its log cannot be read in place, else as it was at its last checkpoint.
Opened openReadOnly(const std::string& path, int linkFlags) {
  Opened opened{openOurs(path, "mode=ro", linkFlags), true, ""};
  if (!opened.db && nonEmptyFile(path + "-wal") && (linkFlags == 0 || !fs::is_symlink(path)))
    opened.db = openCopyWithLog(path, opened.copyFolder);
  if (!opened.db) opened.db = openOurs(path, "immutable=1", linkFlags);
  return opened;
}

Opened readOnlyFallback(const std::string& path, const Check& why, int linkFlags) {
  Opened opened = openReadOnly(path, linkFlags);
  const std::string cause = why.verdict == Verdict::Busy ? "progress is held by another running game"
                                                         : folderProblem(path, why.why);
  if (opened.db) {
    logLine(
        "Store: \"%s\" cannot be written (%s); progress is read, but this run's progress will not be saved",
        path.c_str(), cause.c_str());
  } else {
    logLine("Store: cannot open \"%s\" (%s); this run's progress will not be saved", path.c_str(),
            cause.c_str());
  }
  return opened;
}

}  // namespace

std::string folderProblem(const std::string& path, const std::string& fallback) {
  struct statvfs folder {};
  const std::string dir = fs::path(path).parent_path().empty() ? "." : fs::path(path).parent_path().string();
  std::error_code ec;
  if (fs::exists(dir, ec) && !fs::is_directory(dir, ec)) return "the data folder is a file, not a folder";
  if (::statvfs(dir.c_str(), &folder) != 0) return fallback;
  if (folder.f_flag & ST_RDONLY) return "the data folder is read-only";
  if (folder.f_bavail == 0) return "the disk is full";
  return fallback;
}

Opened openStoreFile(const std::string& path, bool followLinks) {
  const int linkFlags = followLinks ? 0 : SQLITE_OPEN_NOFOLLOW;
  const auto giveUpAt = std::chrono::steady_clock::now() + std::chrono::milliseconds(Store::kBusyTimeoutMs);
  for (int attempt = 0; attempt < 3;) {
    Check problem{Verdict::Unavailable, ""};
    sqlite3* db = connect(uri(path, ""), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | linkFlags, problem);
    Check check = checkConnection(db, problem);
    if (db && setAsideForeignLog(path, check, linkFlags)) {
      sqlite3_close(db);
      ++attempt;
      continue;
    }
    if ((check.verdict == Verdict::Ours || check.verdict == Verdict::Empty) && prepareForWriting(db, check))
      return {db, false, ""};
    sqlite3_close(db);
    // SQLite answers "busy" at once, without waiting, where waiting could deadlock (two games switching a
    // new file to its log at the same moment): such an open is tried again until the timeout.
    if (check.verdict == Verdict::Busy && std::chrono::steady_clock::now() < giveUpAt) {
      std::this_thread::sleep_for(std::chrono::milliseconds(15));
      continue;
    }
    if (check.verdict == Verdict::Busy || check.verdict == Verdict::Unavailable)
      return readOnlyFallback(path, check, linkFlags);
    ++attempt;
    const bool damaged = check.verdict == Verdict::Damaged;
    const std::string aside =
        moveAside(path, damaged ? ".corrupt-" : ".foreign-", {"-wal", "-shm", "-journal"});
    if (aside.empty()) {
      logLine("Store: \"%s\" is %s (%s) and cannot be moved aside; this run's progress will not be saved",
              path.c_str(), damaged ? "damaged" : "not this game's store", check.why.c_str());
      return {};
    }
    logLine("Store: \"%s\" is %s (%s); moved it to \"%s\" and started a fresh store", path.c_str(),
            damaged ? "damaged" : "not this game's store", check.why.c_str(), aside.c_str());
  }
  logLine("Store: cannot set up a store at \"%s\"; this run's progress will not be saved", path.c_str());
  return {};
}

}  // namespace eng::storefile
