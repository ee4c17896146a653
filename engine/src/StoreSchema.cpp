// Is this file this game's store? Only reads: the schema and the quick check.
#include <sqlite3.h>

#include "StoreFile.h"

namespace eng::storefile {

namespace {

class Query {
 public:
  // A failed prepare leaves stmt_ null, and finalizing null does nothing, so the destructor needs
  // no check. Callers must look at prepareCode() before they step.
  Query(sqlite3* db, const char* sql) : rc_(sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr)) {}
  ~Query() { sqlite3_finalize(stmt_); }
  Query(const Query&) = delete;
  Query& operator=(const Query&) = delete;
  int prepareCode() const { return rc_; }
  int step() { return sqlite3_step(stmt_); }
  // SQLite owns the returned bytes and may drop them at the next step or finalize, so they are
  // copied here. SQL NULL becomes an empty string.
  std::string text(int column) const {
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    return t ? std::string(t, size_t(sqlite3_column_bytes(stmt_, column))) : std::string();
  }
  int integer(int column) const { return sqlite3_column_int(stmt_, column); }

 private:
  // Must stay declared before rc_: members are initialized in declaration order, and the prepare
  // call in rc_'s initializer writes stmt_. Swapped, the null would overwrite the handle.
  sqlite3_stmt* stmt_ = nullptr;
  int rc_;
};

// The kv table must be exactly (key primary key, value): any other shape makes every save fail.
Check checkColumns(sqlite3* db) {
  Query info(db, "PRAGMA table_info(kv)");
  if (info.prepareCode() != SQLITE_OK) return failure(db, info.prepareCode());
  bool key = false, value = false;
  int columns = 0, rc = 0;
  while ((rc = info.step()) == SQLITE_ROW) {
    ++columns;
    const std::string name = info.text(1);
    // Column 1 of table_info is the name, column 5 the 1-based place in the primary key, or 0
    // outside it.
    if (name == "key" && info.integer(5) == 1) key = true;
    if (name == "value") value = true;
  }
  // The loop also ends on an error, and then the column count may be partial.
  if (rc != SQLITE_DONE) return failure(db, rc);
  if (columns != 2 || !key || !value)
    return {Verdict::NotOurs, "its \"kv\" table is not (key primary key, value)"};
  return {Verdict::Ours, ""};
}

}  // namespace

// The low byte is the primary result code, so extended codes group with their parent: 517
// (SQLITE_BUSY_SNAPSHOT) & 0xff is 5, SQLITE_BUSY. With a connection, the message is that of its
// latest failed call, so call this before using the connection again.
Check failure(sqlite3* db, int code) {
  const std::string why = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
  switch (code & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
      return {Verdict::Damaged, why};
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return {Verdict::Busy, why};
    default:
      return {Verdict::Unavailable, why};
  }
}

Check checkStore(sqlite3* db) {
  Query check(db, "PRAGMA quick_check");
  if (check.prepareCode() != SQLITE_OK) return failure(db, check.prepareCode());
  const int rc = check.step();
  if (rc != SQLITE_ROW) return failure(db, rc);
  // A sound file gives the single row "ok"; otherwise the rows describe problems, and the first
  // one is enough for the verdict.
  if (check.text(0) != "ok") return {Verdict::Damaged, "quick_check: " + check.text(0)};

  Query kv(db, "SELECT type FROM sqlite_schema WHERE name = 'kv'");
  if (kv.prepareCode() != SQLITE_OK) return failure(db, kv.prepareCode());
  const int found = kv.step();
  if (found == SQLITE_ROW) {
    if (kv.text(0) != "table") return {Verdict::NotOurs, "its \"kv\" is a " + kv.text(0) + ", not a table"};
    return checkColumns(db);
  }
  if (found != SQLITE_DONE) return failure(db, found);
  // Without a "kv" entry, an empty schema means a new file, while other entries mean the file
  // belongs to something else.
  Query any(db, "SELECT count(*) FROM sqlite_schema");
  if (any.prepareCode() != SQLITE_OK) return failure(db, any.prepareCode());
  const int counted = any.step();
  if (counted != SQLITE_ROW) return failure(db, counted);
  if (any.integer(0) == 0) return {Verdict::Empty, ""};
  return {Verdict::NotOurs, "it has no \"kv\" table"};
}

}  // namespace eng::storefile
