// Links planted in the temporary folder where a replay or the demo would once write (at the folder's
// guessable name, or at the store inside it) never lead the program to the player's own files.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "ProgramRun.h"
#include "RecordingSample.h"
#include "engine/Store.h"

namespace {

namespace fs = std::filesystem;
using apptest::slurp;

// Runs quorvex with TMPDIR at `tmp`, once `plant` has put its links where a run with the child's pid
// would have looked; the exit status.
int runWithPlanted(const std::vector<std::string>& args, const fs::path& tmp, const fs::path& out,
                   const std::function<void(pid_t)>& plant) {
  int go[2];
  if (pipe(go) != 0) return -1;
  const pid_t child = fork();
  if (child < 0) return -1;
  if (child == 0) {
    close(go[1]);
    char byte = 0;
    if (read(go[0], &byte, 1) != 1) _exit(126);
    const int log = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(log, 1);
    dup2(log, 2);
    setenv("TMPDIR", tmp.c_str(), 1);
    setenv("ALSOFT_DRIVERS", "null", 1);
    std::vector<std::string> all = {QV_BINARY_DIR "/app/quorvex"};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(go[0]);
  plant(child);
  (void)!write(go[1], "x", 1);
  close(go[1]);
  return apptest::waitForQuorvex(child);
}

class PlantedLinkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("qv-planted-" + std::to_string(getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "tmp");
    fs::create_directories(dir_ / "player");
    // The player's own progress.
    eng::Store& store = eng::Store::instance();
    ASSERT_TRUE(store.open(playerStore().string()));
    store.setIntegerForKey("levelsCount", 40);
    store.setIntegerForKey("coinsCount", 9999);
    store.setIntegerForKey("scoreValue0", 50000);
    store.close();
    playerBytes_ = slurp(playerStore());
    // A recording that starts from other progress.
    std::ofstream(dir_ / "game.rec") << apptest::level1RecordingHeader({{"levelsCount", "12"},
                                                                        {"coinsCount", "777"},
                                                                        {"scoreValue0", "1234"}})
                                     << "# end 0.5\n";
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path playerStore() const { return dir_ / "player" / "progress.db"; }
  fs::path runFolder(const char* kind, pid_t pid) const {
    return dir_ / "tmp" / ("quorvex-" + std::string(kind) + "-" + std::to_string(pid));
  }
  void expectPlayerUntouched() const {
    EXPECT_EQ(slurp(playerStore()), playerBytes_) << "the player's store was written";
    for (const char* suffix : {"-wal", "-journal"}) EXPECT_FALSE(fs::exists(playerStore().string() + suffix));
    eng::Store& store = eng::Store::instance();
    ASSERT_TRUE(store.open(playerStore().string()));
    EXPECT_EQ(store.getIntegerForKey("levelsCount"), 40);
    EXPECT_EQ(store.getIntegerForKey("coinsCount"), 9999);
    EXPECT_EQ(store.getIntegerForKey("scoreValue0"), 50000);
    store.close();
  }

  fs::path dir_;
  std::string playerBytes_;
};

TEST_F(PlantedLinkTest, AReplayWritesItsProgressInAFolderOfItsOwnNeverThroughALink) {
  const fs::path out = dir_ / "out.log";
  const std::vector<std::string> replay = {"--headless", "--replay", (dir_ / "game.rec").string(),
                                           "--dump-state", (dir_ / "state").string()};
  // The run folder's old name a link to the player's data folder.
  EXPECT_EQ(runWithPlanted(
                replay, dir_ / "tmp", out,
                [&](pid_t pid) { fs::create_directory_symlink(dir_ / "player", runFolder("replay", pid)); }),
            0)
      << slurp(out);
  expectPlayerUntouched();
  // The replay played on the recorded progress: 777 coins.
  EXPECT_NE(slurp(dir_ / "state").find("\n777\n"), std::string::npos) << slurp(dir_ / "state");
  fs::remove_all(dir_ / "tmp");
  fs::create_directories(dir_ / "tmp");

  // A real folder there, its store a link to the player's.
  EXPECT_EQ(runWithPlanted(replay, dir_ / "tmp", out,
                           [&](pid_t pid) {
                             fs::create_directory(runFolder("replay", pid));
                             fs::create_symlink(playerStore(), runFolder("replay", pid) / "progress.db");
                           }),
            0)
      << slurp(out);
  expectPlayerUntouched();
  // Nothing of the run is left behind but what was planted.
  for (const auto& entry : fs::directory_iterator(dir_ / "tmp"))
    EXPECT_EQ(entry.path().filename().string().rfind("quorvex-replay-", 0), 0u) << entry.path();
}

TEST_F(PlantedLinkTest, TheDemoWritesItsFontInAFolderOfItsOwn) {
  const fs::path out = dir_ / "out.log";
  fs::create_directories(dir_ / "elsewhere");
  EXPECT_EQ(runWithPlanted(
                {"--headless", "--demo", "--frames", "3"}, dir_ / "tmp", out,
                [&](pid_t pid) { fs::create_directory_symlink(dir_ / "elsewhere", runFolder("demo", pid)); }),
            0)
      << slurp(out);
  EXPECT_TRUE(fs::is_empty(dir_ / "elsewhere")) << "the demo wrote through the link";
  EXPECT_EQ(slurp(out).find("Demo: cannot"), std::string::npos) << slurp(out);
}

}  // namespace
