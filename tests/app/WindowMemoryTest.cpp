// The window's size survives a restart through the progress store; sizes no screen can show are not kept.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "WindowMemory.h"
#include "engine/Store.h"

namespace {

class WindowMemory : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id in the name keeps two test processes running at the same time from opening
    // the same database.
    path_ = std::filesystem::temp_directory_path() / ("qv-window-memory-" + std::to_string(getpid()) + ".db");
    ASSERT_TRUE(eng::Store::instance().open(path_.string()));
  }
  void TearDown() override {
    eng::Store::instance().close();
    // SQLite can leave these two side files next to the database, so they are removed with it; a
    // missing file is no error here.
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path_.string() + suffix);
  }
  void reopen() {
    eng::Store::instance().close();
    ASSERT_TRUE(eng::Store::instance().open(path_.string()));
  }
  std::filesystem::path path_;
};

TEST_F(WindowMemory, TheLastSizeComesBackAfterARestart) {
  EXPECT_FALSE(app::rememberedWindowSize()) << "a first start opens at the default size";
  app::rememberWindowSize(720, 1280);
  reopen();
  ASSERT_TRUE(app::rememberedWindowSize());
  EXPECT_EQ(*app::rememberedWindowSize(), eng::Size(720, 1280));
}

TEST_F(WindowMemory, SizesNoScreenShowsAreNotKept) {
  app::rememberWindowSize(720, 1280);
  // The pairs cover a zero width, a width of 100, a height of 9000 and negative values; the 720 x
  // 1280 stored before must outlast all four.
  for (auto [w, h] : {std::pair{0, 900}, {100, 900}, {900, 9000}, {-5, -5}}) app::rememberWindowSize(w, h);
  EXPECT_EQ(*app::rememberedWindowSize(), eng::Size(720, 1280));
  // Writing the key directly goes round the check in rememberWindowSize, so this proves that
  // reading checks too.
  eng::Store::instance().setIntegerForKey("desktop_window_width", 99999);
  EXPECT_FALSE(app::rememberedWindowSize()) << "a damaged value gives the default size";
}

}  // namespace
