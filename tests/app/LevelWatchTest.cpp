// The level designer's loop under a running headless game: a rewritten level file restarts the level with
// the same seed, and a refused one leaves the last good level on the board with a note on the screen.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "LevelWatcher.h"
#include "LoopScript.h"
#include "level/LevelEditor.h"
#include "shell/General.h"

namespace {

namespace fs = std::filesystem;

constexpr int kFrameW = 640, kFrameH = 1136;

// Four columns of random bricks (kind 77) under a red at column 0's foot, and four empty ones: the seed
// decides their colours. `columns` cuts the list short.
std::string levelText(int maxStep, int columns = 8) {
  const char* lists[] = {"77,0,0,77,0,0,1,0,0", "77,0,0,77,0,0", "77,0,0", "77,0,0,77,0,0", "", "", "", ""};
  std::string briks;
  for (int c = 0; c < columns; ++c) briks += "  <c>" + std::string(lists[c]) + "</c>\n";
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<param maxScore=\"10\" maxStep=\"" +
         std::to_string(maxStep) + "\" randColor=\"3\" ADD_ONE_ROW_TIME=\"1000\"/>\n<briks>\n" + briks +
         "</briks>\n<collect/>\n";
}

class LevelWatch : public ::testing::Test {
 protected:
  void SetUp() override {
    // A folder of each test's own and this process's own: ctest runs them side by side, and another
    // checkout's tests may be running the same test at the same time.
    dir_ = fs::path(::testing::TempDir()) /
           (std::string("level-watch-") + ::testing::UnitTest::GetInstance()->current_test_info()->name() +
            "-" + std::to_string(getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    write(levelText(5));
    eng::Director::instance().reset();
    screen_ = std::make_unique<apptest::HeadlessScreen>(kFrameW, kFrameH);
    ASSERT_TRUE(screen_->ok());
    eng::Director& director = eng::Director::instance();
    director.setFrameSize({kFrameW, kFrameH});
    General::windowSize = {kFrameW, kFrameH};
    General::centerPoint = {kFrameW / 2, kFrameH / 2};
    director.setDesignResolutionSize(General::windowSize, eng::ResolutionPolicy::ShowAll);
    eng::Files::instance().setSearchPaths({dir_.string(), QV_ASSET_DIR});
    eng::Audio::instance().setBackend(nullptr);
    eng::seedRandom(kSeed);
    ASSERT_TRUE(LevelEditor::openLevelDirectly(2));
    level_ = LevelEditor::sharedInstance();
    firstBoard_ = level_->currentBlocksLines();
  }
  void TearDown() override {
    LevelEditor::releaseSharedScene();
    screen_.reset();
    eng::Director::instance().reset();
    SDL_Quit();
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  void write(const std::string& text) {
    std::ofstream out(dir_ / "Level_002.xml", std::ios::binary | std::ios::trunc);
    out << text;
  }
  // Runs the loop with the watcher polling every frame, as `--watch` does.
  void run(int frames, apptest::FrameScript script, app::LoopSettings settings = {}) {
    app::FrameLoop* loop = nullptr;
    screen_->run(frames, std::move(script), loop, settings, [this] { watcher_->poll(); });
  }

  // The build's level checker; without one the watcher says so and gives no verdicts.
  static std::string checker() {
    const std::string built = QV_BINARY_DIR "/tools/levelcheck/levelcheck";
    return fs::exists(built) ? built : "";
  }

  static constexpr uint64_t kSeed = 77;
  fs::path dir_;
  std::unique_ptr<apptest::HeadlessScreen> screen_;
  LevelEditor* level_ = nullptr;
  std::vector<std::string> firstBoard_;
  std::optional<app::LevelWatcher> watcher_;
};

TEST_F(LevelWatch, ARewrittenFileRestartsTheLevelWithTheSameSeed) {
  watcher_.emplace(2, kSeed, checker());
  EXPECT_EQ(fs::path(watcher_->path()), dir_ / "Level_002.xml");
  // Lose a move first, so the restart shows.
  level_->flow().setMovesLeft(1);
  int reloadsBeforeSettling = -1;
  run(30, {{5, [&] { write(levelText(9)); }}, {6, [&] { reloadsBeforeSettling = watcher_->reloads(); }}});
  EXPECT_EQ(reloadsBeforeSettling, 0) << "a change is read once it has settled";
  EXPECT_EQ(watcher_->reloads(), 1);
  EXPECT_EQ(level_->flow().maxStep(), 9);
  EXPECT_EQ(level_->flow().movesLeft(), 9);
  EXPECT_EQ(level_->currentBlocksLines(), firstBoard_) << "the same seed draws the same random bricks";
  EXPECT_TRUE(watcher_->refusal().empty());
  EXPECT_NE(watcher_->banner().text().find("reloaded"), std::string::npos);
}

TEST_F(LevelWatch, ARefusedFileKeepsTheLastGoodLevelAndSaysWhyUntilAGoodOneComes) {
  watcher_.emplace(2, kSeed, checker());
  eng::LogCapture log;
  const struct {
    const char* what;
    std::string text;
    const char* why;
  } refused[] = {{"cut short while saving", "<param maxScore=", "not well-formed"},
                 {"emptied", "", "empty"},
                 {"a column lost", levelText(5, 7), "7 columns in briks, where a level has exactly eight"}};
  for (const auto& file : refused) {
    write(file.text);
    app::LoopSettings settings;
    settings.screenshot = ::testing::TempDir() + "level_watch_refused.png";  // looked at by hand
    run(30, {}, settings);
    EXPECT_EQ(watcher_->reloads(), 0) << file.what;
    ASSERT_FALSE(watcher_->refusal().empty()) << file.what;
    EXPECT_TRUE(watcher_->banner().isShown()) << file.what;
    EXPECT_NE(watcher_->banner().text().find("Level_002.xml refused"), std::string::npos)
        << watcher_->banner().text();
    EXPECT_NE(watcher_->refusal().find(file.why), std::string::npos) << watcher_->refusal();
    EXPECT_EQ(level_->flow().maxStep(), 5) << "the last good level stays: " << file.what;
    EXPECT_EQ(level_->currentBlocksLines(), firstBoard_) << file.what;
  }
  EXPECT_TRUE(log.contains("Watch: Level_002.xml refused")) << "and in the log";
  EXPECT_TRUE(level_->levelFileError.empty()) << "the level never tried the refused files";

  write(levelText(7));
  run(30, {});
  EXPECT_EQ(watcher_->reloads(), 1);
  EXPECT_TRUE(watcher_->refusal().empty());
  EXPECT_EQ(watcher_->banner().text().find("refused"), std::string::npos) << "the note is replaced";
  EXPECT_EQ(level_->flow().maxStep(), 7);
}

TEST_F(LevelWatch, TheCheckersVerdictOnEachGoodFileComesUpInTheCorner) {
  if (checker().empty()) GTEST_SKIP() << "no level checker in this build";
  watcher_.emplace(2, kSeed, checker());
  auto waitForVerdict = [&] {
    // The checker plays in processes of its own; the game keeps its frames going meanwhile.
    for (int i = 0; i < 600 && watcher_->verdict().isRunning(); ++i) {
      run(5, {});
      usleep(50000);
    }
  };
  waitForVerdict();
  EXPECT_FALSE(watcher_->verdict().isRunning());
  EXPECT_NE(watcher_->verdict().banner().text().find("won "), std::string::npos)
      << watcher_->verdict().banner().text();

  write(levelText(1));
  run(10, {});
  EXPECT_TRUE(watcher_->verdict().isRunning()) << "a good reload is checked again";
  waitForVerdict();
  EXPECT_NE(watcher_->verdict().banner().text().find("won "), std::string::npos);
}

TEST(LevelVerdictFigures, ComeFromTheCheckersGames) {
  const std::string csv =
      "level,seed,won,stars,moves,seconds,cause\n2,1,1,3,4,1.0,-\n2,2,0,0,5,2.0,NO_MOVES\n2,3,1,1,2,1.0,-\n"
      "2,4,0,0,7,2.5,REACH_BLOCKS\n";
  const std::optional<app::VerdictFigures> f = app::readVerdictGames(csv);
  ASSERT_TRUE(f);
  EXPECT_EQ(f->games, 4);
  EXPECT_EQ(f->wins, 2);
  EXPECT_DOUBLE_EQ(f->meanStars, 2.0) << "stars are counted over the wins";
  EXPECT_DOUBLE_EQ(f->meanMoves, 4.5);
  EXPECT_EQ(app::verdictText(*f), "Level check, 4 games:\nwon 50%\n2.0 stars, 4.5 moves");
  EXPECT_FALSE(app::readVerdictGames("level,seed,won,stars,moves,seconds,cause\n")) << "no game, no verdict";
}

}  // namespace
