// The store on a read-only or full file system: the progress is read, the run plays on with its values in
// memory, the store says once that nothing can be saved, and the file is left as it was. Each case runs in
// a child with a private mount namespace and a small tmpfs (root only, as on the test machines).
#include <gtest/gtest.h>
#include <sched.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/Log.h"
#include "engine/Store.h"

namespace {

namespace fs = std::filesystem;

// ReadOnlyLogOnly: read-only, the last values only in the write-ahead log, its shared-memory file gone
// (a game killed before it folded the log in, the folder copied without the -shm file).
enum class Fault { ReadOnly, ReadOnlyLogOnly, Full };

// Writes the values into the log only, as a game that was killed after saving them leaves it.
bool leaveValuesInTheLog(const std::string& path) {
  sqlite3* db = nullptr;
  bool ok = sqlite3_open(path.c_str(), &db) == SQLITE_OK &&
            sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr) == SQLITE_OK &&
            sqlite3_exec(db,
                         "PRAGMA wal_autocheckpoint=0; UPDATE kv SET value='77' WHERE key='coinsCount';"
                         "UPDATE kv SET value='1234' WHERE key='scoreValue3';",
                         nullptr, nullptr, nullptr) == SQLITE_OK;
  sqlite3_close(db);
  std::error_code ec;
  return ok && std::filesystem::remove(path + "-shm", ec) &&
         std::filesystem::file_size(path + "-wal", ec) > 0;
}

constexpr int kCannotMount = 77;

// Runs in the child; returns what went wrong, empty when all held.
std::string playOnFaultyFolder(const fs::path& dir, Fault fault) {
  eng::Store& store = eng::Store::instance();
  const std::string path = (dir / "progress.db").string();
  if (!store.open(path)) return "the seeded store did not open";
  const bool logOnly = fault == Fault::ReadOnlyLogOnly;
  store.setIntegerForKey("coinsCount", logOnly ? 1 : 77);
  store.setIntegerForKey("scoreValue3", logOnly ? 1 : 1234);
  store.close();
  if (logOnly && !leaveValuesInTheLog(path)) return "could not leave the values in the log";
  if (fault != Fault::Full) {
    if (mount(nullptr, dir.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0) return "remount failed";
  } else {
    std::ofstream filler(dir / "filler", std::ios::binary);
    const std::string block(4096, 'x');
    while (filler.write(block.data(), std::streamsize(block.size())) && filler.flush()) {
    }
  }
  const char* expected = fault != Fault::Full ? "the data folder is read-only" : "the disk is full";
  eng::LogCapture log;
  store.open(path);
  if (store.getIntegerForKey("coinsCount") != 77 || store.getIntegerForKey("scoreValue3") != 1234)
    return "the saved progress was not read";
  if (store.isWritable()) return "the store claims it can save";
  store.setIntegerForKey("coinsCount", 57);
  if (store.raiseIntegerForKey("scoreValue3", 1000, 0)) return "a lower score was taken";
  if (!store.raiseIntegerForKey("scoreValue3", 2000, 0)) return "a higher score was refused";
  if (store.getIntegerForKey("coinsCount") != 57 || store.getIntegerForKey("scoreValue3") != 2000)
    return "the run's values are not kept in memory";
  if (log.lines().size() != 1) return "said " + std::to_string(log.lines().size()) + " lines, not one";
  if (!log.contains(expected)) return "said: " + log.lines()[0];
  store.close();
  for (const auto& entry : fs::directory_iterator(dir))
    if (entry.path().filename().string().find("-") != std::string::npos &&
        entry.path().filename().string().find(".db.") != std::string::npos)
      return "set aside " + entry.path().filename().string();
  return "";
}

class StoreFaultTest : public ::testing::TestWithParam<Fault> {};

TEST_P(StoreFaultTest, ReadsTheProgressPlaysOnAndSaysOnceItCannotSave) {
  const fs::path dir = fs::temp_directory_path() / ("qv_store_fault_" + std::to_string(getpid()));
  fs::create_directories(dir);
  int report[2];
  ASSERT_EQ(pipe(report), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(report[0]);
    if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=256k") != 0)
      _exit(kCannotMount);
    const std::string problem = playOnFaultyFolder(dir, GetParam());
    (void)!write(report[1], problem.data(), problem.size());
    _exit(problem.empty() ? 0 : 1);
  }
  close(report[1]);
  std::string problem;
  char buffer[512];
  for (ssize_t n; (n = read(report[0], buffer, sizeof buffer)) > 0;) problem.append(buffer, size_t(n));
  close(report[0]);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  fs::remove_all(dir);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == kCannotMount) GTEST_SKIP() << "no private mounts here (not root)";
  EXPECT_EQ(WEXITSTATUS(status), 0) << problem;
}

INSTANTIATE_TEST_SUITE_P(Faults, StoreFaultTest,
                         ::testing::Values(Fault::ReadOnly, Fault::ReadOnlyLogOnly, Fault::Full));

}  // namespace
