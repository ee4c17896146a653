/*
 * Drives the shared Store against real SQLite files in a scratch folder: saved values must outlast
 * closing, a kill and other games writing at the same time, and a file that cannot serve as the
 * store is set aside or left alone with one log line. A process has one Store instance, so a test
 * opens it, uses it, closes it and opens it again to see what reached the disk. Rival games are
 * forked children, each working on its own copy of the instance. Raw sqlite3 calls prepare files
 * from other programs and hold locks.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>

#include "ResTestSupport.h"
#include "engine/Log.h"
#include "engine/Store.h"

namespace {

using restest::ScratchFolderTest;

class StoreTest : public ScratchFolderTest {
 protected:
  // The instance outlives the test, so an open database would be carried into the next one. It is
  // closed while the scratch folder is still in place.
  void TearDown() override {
    eng::Store::instance().close();
    ScratchFolderTest::TearDown();
  }
  eng::Store& store() { return eng::Store::instance(); }
  std::string storePath() const { return path("progress.db"); }
};

TEST_F(StoreTest, ValuesSurviveReopening) {
  ASSERT_TRUE(store().open(storePath()));
  store().setIntegerForKey("coins", 1234);
  store().setIntegerForKey("negative", -7);
  store().setBoolForKey("music", false);
  store().setBoolForKey("sound", true);
  // The quotes, the semicolon and the comment mark would break a statement pasted together from
  // text; the value must come back character for character.
  store().setStringForKey("name", "O'Brien\"; DROP TABLE kv; --");
  store().setStringForKey("unicode", "caf\xc3\xa9\n");
  store().setIntegerForKey("coins", 99);  // overwrite
  store().close();
  EXPECT_FALSE(store().isOpen());

  ASSERT_TRUE(store().open(storePath()));
  EXPECT_EQ(store().getIntegerForKey("coins"), 99);
  EXPECT_EQ(store().getIntegerForKey("negative"), -7);
  // The default is the opposite of the stored value, so a lost key would show.
  EXPECT_FALSE(store().getBoolForKey("music", true));
  EXPECT_TRUE(store().getBoolForKey("sound"));
  EXPECT_EQ(store().getStringForKey("name"), "O'Brien\"; DROP TABLE kv; --");
  EXPECT_EQ(store().getStringForKey("unicode"), "caf\xc3\xa9\n");
  EXPECT_TRUE(store().hasKey("coins"));
}

TEST_F(StoreTest, DefaultsForAbsentOrMistypedKeys) {
  ASSERT_TRUE(store().open(storePath()));
  store().setStringForKey("text", "not a number");
  struct Case {
    const char* key;
    int integer;
    bool flag;
    const char* text;
  };
  // Text that is no number counts as absent for the integer and bool getters, which give the
  // caller's default; the string getter returns it as stored.
  for (const Case& c : {Case{"absent", 5, true, "dflt"}, Case{"text", 5, true, "not a number"}}) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(store().getIntegerForKey(c.key, 5), c.integer);
    EXPECT_EQ(store().getBoolForKey(c.key, true), c.flag);
    EXPECT_EQ(store().getStringForKey(c.key, "dflt"), c.text);
  }
  EXPECT_FALSE(store().hasKey("absent"));
}

TEST_F(StoreTest, KeepsAWriteAheadLog) {
  ASSERT_TRUE(store().open(storePath()));
  store().setIntegerForKey("k", 1);
  // Looked for while the store is open, because closing folds the log into the database and the
  // file goes away.
  EXPECT_TRUE(std::filesystem::exists(storePath() + "-wal"));
}

TEST_F(StoreTest, WriteIsOnDiskWhenTheSetterReturns) {
  ASSERT_TRUE(store().open(storePath()));
  store().setIntegerForKey("before", 1);
  // Closed before the fork, since an SQLite connection must not be carried into a child. The child
  // opens its own.
  store().close();
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The child writes and is killed at once: no close, no flush, no exit handlers.
    if (!eng::Store::instance().open(storePath())) _exit(2);
    eng::Store::instance().setIntegerForKey("unlocked", 42);
    eng::Store::instance().setStringForKey("last", "written");
    kill(getpid(), SIGKILL);
    _exit(3);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // Death by signal shows that the child got past both setters; a failed open would have ended it
  // with exit code 2.
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGKILL);

  ASSERT_TRUE(store().open(storePath()));
  EXPECT_EQ(store().getIntegerForKey("unlocked"), 42);
  EXPECT_EQ(store().getStringForKey("last"), "written");
  EXPECT_EQ(store().getIntegerForKey("before"), 1);
}

TEST_F(StoreTest, DamagedFileIsMovedAsideAndAFreshStoreWorks) {
  // The fixed seed gives the same noise on each run.
  std::mt19937 random(1234);
  std::vector<uint8_t> noise(8192);
  for (auto& b : noise) b = uint8_t(random());

  // A real database whose pages after the header are overwritten.
  ASSERT_TRUE(store().open(path("real.db")));
  // 200 values of 100 characters come to 20000 bytes, enough to spread the database over several
  // pages.
  for (int i = 0; i < 200; ++i) store().setStringForKey("key" + std::to_string(i), std::string(100, 'x'));
  store().close();
  std::vector<uint8_t> damaged = restest::readBytes(path("real.db"));
  ASSERT_GT(damaged.size(), 4096u);
  // The first 100 bytes are SQLite's file header. Left whole, they let the file pass for a
  // database until its pages are read.
  for (size_t i = 100; i < damaged.size(); ++i) damaged[i] = uint8_t(random());

  struct Case {
    const char* label;
    std::vector<uint8_t> bytes;
  };
  const Case cases[] = {{"random bytes", noise}, {"valid header, damaged pages", damaged}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Each case starts from an empty folder, so the numbering of the set-aside files starts over.
    // The store must be closed by now, which is why a case ends with close().
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    restest::writeBytes(storePath(), c.bytes);
    restest::writeBytes(storePath() + ".corrupt-1", {1, 2, 3});  // an earlier one is kept
    eng::LogCapture log;
    ASSERT_TRUE(store().open(storePath()));
    ASSERT_EQ(log.lines().size(), 1u);
    // Number 1 is taken by the file written above, so the damaged one gets the next free number.
    EXPECT_TRUE(log.contains(storePath() + ".corrupt-2")) << log.lines()[0];
    EXPECT_EQ(restest::readBytes(storePath() + ".corrupt-2"), c.bytes);
    EXPECT_EQ(restest::readBytes(storePath() + ".corrupt-1"), (std::vector<uint8_t>{1, 2, 3}));
    // key1 was in the database before the damage; the store that replaces it starts empty.
    EXPECT_FALSE(store().hasKey("key1"));
    store().setIntegerForKey("fresh", 7);
    store().close();
    ASSERT_TRUE(store().open(storePath()));
    EXPECT_EQ(store().getIntegerForKey("fresh"), 7);
    store().close();
  }
}

TEST_F(StoreTest, UnopenableFileIsNotMovedAsideAndTheRunKeepsItsValuesInMemory) {
  // A folder under the database's name cannot be opened as a file, but nothing in it is damaged,
  // so it must not be renamed like a corrupt store.
  std::filesystem::create_directories(dir_ / "folder.db");
  eng::LogCapture log;
  EXPECT_FALSE(store().open(path("folder.db")));
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(log.contains("will not be saved")) << log.lines()[0];
  EXPECT_TRUE(std::filesystem::is_directory(dir_ / "folder.db"));
  EXPECT_FALSE(std::filesystem::exists(path("folder.db.corrupt-1")));
  EXPECT_FALSE(store().isWritable());
  // Reads give defaults; what the run sets reads back; nothing more is said.
  EXPECT_EQ(store().getIntegerForKey("k", 3), 3);
  store().setIntegerForKey("k", 4);
  EXPECT_TRUE(store().raiseIntegerForKey("best", 10, 0));
  // The raise compares with the value held in memory: 9 is below the 10 just set, so it is
  // refused.
  EXPECT_FALSE(store().raiseIntegerForKey("best", 9, 0));
  EXPECT_EQ(store().getIntegerForKey("k", 3), 4);
  EXPECT_EQ(store().getIntegerForKey("best"), 10);
  EXPECT_EQ(log.lines().size(), 1u);
}

// A named pipe would make the open wait for a writer before the first frame; a private store refuses a
// link. Each is left as it is, said in one line, and the run keeps its values in memory.
TEST_F(StoreTest, WhatIsNotAPlainFileIsNotOpenedAndSaysWhatItIs) {
  ASSERT_TRUE(store().open(path("real.db")));
  // Differs from the 777 set in the cases below, so a write that went through the link would
  // change the bytes of real.db.
  store().setIntegerForKey("coinsCount", 9999);
  store().close();
  const std::vector<uint8_t> realBytes = restest::readBytes(path("real.db"));
  ASSERT_EQ(mkfifo(path("pipe.db").c_str(), 0600), 0);
  std::filesystem::create_symlink(path("real.db"), path("link.db"));
  const struct {
    std::string path;
    eng::Store::Links links;
    const char* said;
  } cases[] = {
      {path("pipe.db"), eng::Store::Links::Followed, "is a named pipe, not a file"},
      {path("link.db"), eng::Store::Links::Refused, "is a link, not a file"},
  };
  for (const auto& c : cases) {
    eng::LogCapture log;
    EXPECT_FALSE(store().open(c.path, c.links)) << c.path;
    ASSERT_EQ(log.lines().size(), 1u) << c.path;
    EXPECT_TRUE(log.contains("\"" + c.path + "\" " + c.said)) << log.lines()[0];
    store().setIntegerForKey("coinsCount", 777);
    EXPECT_EQ(store().getIntegerForKey("coinsCount"), 777);
    store().close();
  }
  EXPECT_EQ(restest::readBytes(path("real.db")), realBytes);
  // Followed, the link is the player's own choice of place.
  ASSERT_TRUE(store().open(path("link.db")));
  // Called without the second argument, open() follows the link, so the value is the one saved in
  // real.db.
  EXPECT_EQ(store().getIntegerForKey("coinsCount"), 9999);
}

// A database that is not this game's store: every save would fail on every run.
struct ForeignFile {
  const char* label;
  const char* sql;
};

class ForeignStoreFile : public StoreTest, public ::testing::WithParamInterface<ForeignFile> {};

// The block closes the raw connection before the bytes are read, and they are read before the
// store opens the file, so the set-aside copy can be compared with the untouched original.
TEST_P(ForeignStoreFile, IsSetAsideWithOneLineAndAFreshStoreWorks) {
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(storePath().c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, GetParam().sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
  }
  const std::vector<uint8_t> original = restest::readBytes(storePath());
  eng::LogCapture log;
  ASSERT_TRUE(store().open(storePath()));
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(log.contains("not this game's store")) << log.lines()[0];
  EXPECT_TRUE(log.contains(storePath() + ".foreign-1")) << log.lines()[0];
  EXPECT_EQ(restest::readBytes(storePath() + ".foreign-1"), original);
  store().setIntegerForKey("coinsCount", 70);
  EXPECT_TRUE(store().isWritable());
  store().close();
  ASSERT_TRUE(store().open(storePath()));
  EXPECT_EQ(store().getIntegerForKey("coinsCount"), 70);
}

// Each is a sound SQLite database, so it is set aside as foreign, not as corrupt. Three have a kv
// that differs from the store's in its columns, its key or its kind; the last has none.
INSTANTIATE_TEST_SUITE_P(
    Cases, ForeignStoreFile,
    ::testing::Values(ForeignFile{"other columns", "CREATE TABLE kv (name TEXT, amount INTEGER, extra BLOB)"},
                      ForeignFile{"no primary key", "CREATE TABLE kv (key TEXT, value TEXT)"},
                      ForeignFile{"a view",
                                  "CREATE TABLE t (key TEXT, value TEXT); CREATE VIEW kv AS SELECT * FROM t"},
                      ForeignFile{"no kv table", "CREATE TABLE scores (player TEXT, points INTEGER)"}));

// Our store with a value, checkpointed into the file, and the live log of another database beside it.
void writeStoreWithForeignLog(const std::string& path) {
  // The ASSERT macros need a function that returns void, and a failed one leaves only this
  // function, not the test that called it.
  eng::Store& store = eng::Store::instance();
  ASSERT_TRUE(store.open(path));
  store.setIntegerForKey("levelsCount", 12);
  store.close();
  ASSERT_FALSE(std::filesystem::exists(path + "-wal"));  // folded in on close
  const std::string other = path + ".other";
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(other.c_str(), &db), SQLITE_OK);
  // SQLite would otherwise fold the log into the other database and delete it on close, leaving
  // nothing to move.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  ASSERT_EQ(sqlite3_exec(db,
                         "PRAGMA journal_mode=WAL; CREATE TABLE notes (text TEXT);"
                         "INSERT INTO notes VALUES ('someone else''s database')",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  ASSERT_TRUE(std::filesystem::exists(other + "-wal"));
  // SQLite finds a log by its name, the database path plus -wal, so after the rename it takes this
  // one for the store's own.
  std::filesystem::rename(other + "-wal", path + "-wal");
}

TEST_F(StoreTest, AForeignLogBesideTheStoreNeverCostsTheSavedValues) {
  writeStoreWithForeignLog(storePath());
  const std::vector<uint8_t> log = restest::readBytes(storePath() + "-wal");
  eng::LogCapture lines;
  ASSERT_TRUE(store().open(storePath()));
  EXPECT_EQ(store().getIntegerForKey("levelsCount"), 12);
  ASSERT_EQ(lines.lines().size(), 1u);
  // Only the log is set aside. The database stays where it is, which is how the 12 folded into it
  // can still be read.
  EXPECT_TRUE(lines.contains(storePath() + "-wal.foreign-1")) << lines.lines()[0];
  EXPECT_EQ(restest::readBytes(storePath() + "-wal.foreign-1"), log);
  store().setIntegerForKey("levelsCount", 13);
  store().close();
  ASSERT_TRUE(store().open(storePath()));
  EXPECT_EQ(store().getIntegerForKey("levelsCount"), 13);
}

// Folder names are names, never SQLite options.
TEST_F(StoreTest, APathThatLooksLikeAUriIsJustAPath) {
  // Read as a URI, the part after the question mark would be options, and mode=memory would ask
  // for a database that never reaches the disk.
  std::filesystem::create_directories(dir_ / "file:x?mode=memory&cache=shared#");
  const std::string odd = path("file:x?mode=memory&cache=shared#/progress.db");
  ASSERT_TRUE(store().open(odd));
  store().setIntegerForKey("coinsCount", 9);
  store().close();
  // A database in memory would take the value just as well; the file on disk tells the two apart.
  EXPECT_TRUE(std::filesystem::exists(odd));
  ASSERT_TRUE(store().open(odd));
  EXPECT_EQ(store().getIntegerForKey("coinsCount"), 9);
}

TEST_F(StoreTest, RaiseOnlyWritesOnlyAHigherValue) {
  ASSERT_TRUE(store().open(storePath()));
  EXPECT_TRUE(store().raiseIntegerForKey("stars", 0, -1));  // absent: the floor stands in
  // The stored value is now 0, and an equal value is not a higher one.
  EXPECT_FALSE(store().raiseIntegerForKey("stars", 0, -1));
  EXPECT_TRUE(store().raiseIntegerForKey("stars", 3, -1));
  EXPECT_FALSE(store().raiseIntegerForKey("stars", 1, -1));
  EXPECT_EQ(store().getIntegerForKey("stars"), 3);
  store().setStringForKey("garbled", "3 stars");
  // The text begins with a 3 but is not a number, so the floor of -1 stands in and 1 is high
  // enough.
  EXPECT_TRUE(store().raiseIntegerForKey("garbled", 1, -1));
  EXPECT_EQ(store().getIntegerForKey("garbled"), 1);
}

// Two games raising the same best score at once: the higher one always stays.
TEST_F(StoreTest, TwoGamesRaisingOneKeyNeverLowerIt) {
  ASSERT_TRUE(store().open(storePath()));
  // The file exists before the fork, so the two games race over raising and not over creating the
  // store, and no open connection is inherited.
  store().close();
  constexpr int kRounds = 150;
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (!eng::Store::instance().open(storePath())) _exit(2);
    // The child offers odd values up to 299, the game below even ones up to 298. The results are
    // not checked, since either may find the other ahead.
    for (int i = 0; i < kRounds; ++i) eng::Store::instance().raiseIntegerForKey("best", 2 * i + 1, 0);
    _exit(eng::Store::instance().isWritable() ? 0 : 3);
  }
  ASSERT_TRUE(store().open(storePath()));
  for (int i = 0; i < kRounds; ++i) store().raiseIntegerForKey("best", 2 * i, 0);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_TRUE(store().isWritable());
  // 299 comes from the child. If reading and writing were separate steps, the parent could read a
  // lower score, let the child save 299 and then put 298 over it.
  EXPECT_EQ(store().getIntegerForKey("best"), 2 * (kRounds - 1) + 1);
}

// Games started at the same moment on a new data folder: each one waits for the other's creation of the
// store, and none takes the other's fresh log for a foreign one.
TEST_F(StoreTest, GamesStartingTogetherOnANewFolderAllGetTheStore) {
  // Who comes first depends on timing, so the start is repeated, each round with a database that
  // does not exist yet.
  for (int round = 0; round < 12; ++round) {
    const std::string fresh = path("round" + std::to_string(round) + ".db");
    std::vector<pid_t> games;
    for (int game = 0; game < 3; ++game) {
      const pid_t child = fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        eng::LogCapture log;
        eng::Store& mine = eng::Store::instance();
        const bool opened = mine.open(fresh);
        mine.setIntegerForKey("game" + std::to_string(game), game);
        // A game passes only if it opened the store, can still save and logged nothing: waiting
        // for another game is no event to report. _exit() keeps the child from running the test
        // program's own exit handlers.
        _exit(opened && mine.isWritable() && log.lines().empty() ? 0 : 1);
      }
      games.push_back(child);
    }
    for (pid_t child : games) {
      int status = 0;
      ASSERT_EQ(waitpid(child, &status, 0), child);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "round " << round;
    }
    // Opened once all three have ended. Each key must be there, so no game replaced a store that
    // another had already written to; the default of -1 cannot be mistaken for the 0 saved by the
    // first.
    ASSERT_TRUE(store().open(fresh));
    for (int game = 0; game < 3; ++game)
      EXPECT_EQ(store().getIntegerForKey("game" + std::to_string(game), -1), game);
    store().close();
  }
  for (const auto& entry : std::filesystem::directory_iterator(dir_))
    EXPECT_EQ(entry.path().string().find("foreign"), std::string::npos) << entry.path();
}

// Another game holds the file's write lock: shortly, and this game waits; past the timeout, and it says so.
TEST_F(StoreTest, ASecondGameWaitsForTheFirstOrSaysItHoldsTheProgress) {
  ASSERT_TRUE(store().open(storePath()));
  store().setIntegerForKey("coinsCount", 80);
  store().close();
  // The first hold ends within the timeout; the second outlasts it by half a second.
  for (int holdMs : {300, eng::Store::kBusyTimeoutMs + 500}) {
    SCOPED_TRACE(holdMs);
    // The holder sends a byte through this pipe once it has the lock. Without it the store could
    // open before there was anything to wait for.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t holder = fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
      sqlite3* db = nullptr;
      sqlite3_open(storePath().c_str(), &db);
      // With a write-ahead log, BEGIN EXCLUSIVE alone still lets others read; the exclusive
      // locking mode shuts them out too.
      if (sqlite3_exec(db, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) !=
          SQLITE_OK)
        _exit(2);
      (void)!write(ready[1], "x", 1);
      usleep(useconds_t(holdMs) * 1000);
      // The transaction is never committed: the end of the process releases the locks.
      _exit(0);
    }
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    eng::LogCapture log;
    store().open(storePath());
    // Expected in both rounds: a game that may not save must still show the saved progress.
    EXPECT_EQ(store().getIntegerForKey("coinsCount"), 80);
    if (holdMs < eng::Store::kBusyTimeoutMs) {
      EXPECT_TRUE(store().isWritable());
      EXPECT_TRUE(log.lines().empty());
    } else {
      EXPECT_FALSE(store().isWritable());
      ASSERT_EQ(log.lines().size(), 1u);
      EXPECT_TRUE(log.contains("held by another running game")) << log.lines()[0];
    }
    store().close();
    // The holder must be gone before the next round, or its lock would reach into it.
    waitpid(holder, nullptr, 0);
    close(ready[0]);
    close(ready[1]);
  }
}

}  // namespace
