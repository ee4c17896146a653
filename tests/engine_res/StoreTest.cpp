#include <gtest/gtest.h>
#include <signal.h>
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
  store().setStringForKey("name", "O'Brien\"; DROP TABLE kv; --");
  store().setStringForKey("unicode", "caf\xc3\xa9\n");
  store().setIntegerForKey("coins", 99);  // overwrite
  store().close();
  EXPECT_FALSE(store().isOpen());

  ASSERT_TRUE(store().open(storePath()));
  EXPECT_EQ(store().getIntegerForKey("coins"), 99);
  EXPECT_EQ(store().getIntegerForKey("negative"), -7);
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
  EXPECT_TRUE(std::filesystem::exists(storePath() + "-wal"));
}

TEST_F(StoreTest, WriteIsOnDiskWhenTheSetterReturns) {
  ASSERT_TRUE(store().open(storePath()));
  store().setIntegerForKey("before", 1);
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
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGKILL);

  ASSERT_TRUE(store().open(storePath()));
  EXPECT_EQ(store().getIntegerForKey("unlocked"), 42);
  EXPECT_EQ(store().getStringForKey("last"), "written");
  EXPECT_EQ(store().getIntegerForKey("before"), 1);
}

TEST_F(StoreTest, DamagedFileIsMovedAsideAndAFreshStoreWorks) {
  std::mt19937 random(1234);
  std::vector<uint8_t> noise(8192);
  for (auto& b : noise) b = uint8_t(random());

  // A real database whose pages after the header are overwritten.
  ASSERT_TRUE(store().open(path("real.db")));
  for (int i = 0; i < 200; ++i) store().setStringForKey("key" + std::to_string(i), std::string(100, 'x'));
  store().close();
  std::vector<uint8_t> damaged = restest::readBytes(path("real.db"));
  ASSERT_GT(damaged.size(), 4096u);
  for (size_t i = 100; i < damaged.size(); ++i) damaged[i] = uint8_t(random());

  struct Case {
    const char* label;
    std::vector<uint8_t> bytes;
  };
  const Case cases[] = {{"random bytes", noise}, {"valid header, damaged pages", damaged}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    restest::writeBytes(storePath(), c.bytes);
    restest::writeBytes(storePath() + ".corrupt-1", {1, 2, 3});  // an earlier one is kept
    eng::LogCapture log;
    ASSERT_TRUE(store().open(storePath()));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains(storePath() + ".corrupt-2")) << log.lines()[0];
    EXPECT_EQ(restest::readBytes(storePath() + ".corrupt-2"), c.bytes);
    EXPECT_EQ(restest::readBytes(storePath() + ".corrupt-1"), (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_FALSE(store().hasKey("key1"));
    store().setIntegerForKey("fresh", 7);
    store().close();
    ASSERT_TRUE(store().open(storePath()));
    EXPECT_EQ(store().getIntegerForKey("fresh"), 7);
    store().close();
  }
}

TEST_F(StoreTest, UnopenableFileIsNotMovedAside) {
  std::filesystem::create_directories(dir_ / "folder.db");
  eng::LogCapture log;
  EXPECT_FALSE(store().open(path("folder.db")));
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(std::filesystem::is_directory(dir_ / "folder.db"));
  EXPECT_FALSE(std::filesystem::exists(path("folder.db.corrupt-1")));
  // Without a store, reads give defaults and writes say they were lost.
  EXPECT_EQ(store().getIntegerForKey("k", 3), 3);
  store().setIntegerForKey("k", 4);
  EXPECT_EQ(log.lines().size(), 2u);
}

}  // namespace
