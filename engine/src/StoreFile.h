#pragma once
// Opening the store's SQLite file: telling this game's store from anything else, and what to do with
// what is not (engine-internal; Store.cpp is its only user).
#include <string>

struct sqlite3;

namespace eng::storefile {

enum class Verdict {
  Ours,         // a "kv" table of (key primary key, value)
  Empty,        // no tables at all: a new file
  NotOurs,      // a database, but not this game's store
  Damaged,      // not a database, or one that fails the quick check
  Busy,         // another game holds it past the busy timeout
  Unavailable,  // cannot be opened or written here (read-only, missing folder, full disk, ...)
};

struct Check {
  Verdict verdict;
  std::string why;  // for the log line; empty for Ours
};

// Reads the schema and runs the quick check; writes nothing.
Check checkStore(sqlite3* db);
// The verdict for a failed call on `db` (or a failed open, when `db` is null).
Check failure(sqlite3* db, int code);

// "the data folder is read-only" or "the disk is full" when the store's folder is, else `fallback`:
// clearer to a player than SQLite's "disk I/O error".
std::string folderProblem(const std::string& path, const std::string& fallback);

struct Opened {
  sqlite3* db = nullptr;
  bool readOnly = false;
  std::string copyFolder;  // a private copy read in place of a read-only file; removed at close
};

// The whole opening: checks, moving aside, falling back to read-only; logs one line for anything but a
// clean open of a writable store. Without `followLinks` a link at `path` is not opened.
Opened openStoreFile(const std::string& path, bool followLinks);

}  // namespace eng::storefile
