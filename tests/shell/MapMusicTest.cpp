// The map's music fades, run on a node of a running scene.
#include "ShellTestEnvironment.h"
#include "map/Map.h"
#include "shell/GameData.h"

namespace {

class MapMusicTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    if (eng::Director::instance().hasView()) GTEST_SKIP() << "needs a director without a launched game";
    eng::Director::instance().reset();
    scene = eng::Scene::create();
    carrier = eng::Node::create();
    scene->addChild(carrier);
    eng::Director::instance().runWithScene(scene);
    run(0);
    GameData::bgMusicPlaying = true;
  }
  void TearDown() override {
    eng::Director::instance().reset();
    GameData::bgMusicPlaying = true;
    ShellTest::TearDown();
  }
  static float volume() { return eng::Audio::instance().getBackgroundMusicVolume(); }

  eng::Scene* scene = nullptr;
  eng::Node* carrier = nullptr;
};

TEST_F(MapMusicTest, FadeOutStepsDownThenStopsTheMusic) {
  eng::Audio::instance().setBackgroundMusicVolume(1);
  Map::fadeOutMusic(carrier);
  EXPECT_FLOAT_EQ(volume(), 0.97f);
  EXPECT_EQ(std::count(audio->calls.begin(), audio->calls.end(), "stopMusic"), 0);
  run(1.5f);
  EXPECT_EQ(volume(), 0.0f);
  EXPECT_EQ(std::count(audio->calls.begin(), audio->calls.end(), "stopMusic"), 1);
}

TEST_F(MapMusicTest, StartResetsTheVolumeAndFadesInOnlyWhileMusicIsOn) {
  eng::Audio::instance().setBackgroundMusicVolume(0.5f);
  Map::startMapMusic(carrier);
  EXPECT_FLOAT_EQ(volume(), 0.01f);
  run(4.0f);
  EXPECT_FLOAT_EQ(volume(), 1.0f);

  GameData::bgMusicPlaying = false;
  Map::startMapMusic(carrier);
  run(1.0f);
  EXPECT_EQ(volume(), 0.0f);
}

TEST_F(MapMusicTest, FadeInTakesAboutASecondAtSixtyFramesASecond) {
  // A hundred steps of 0.01 s, each shorter than a frame: a frame runs one or two, so the fade keeps its
  // pace instead of taking a frame per step.
  Map::startMapMusic(carrier);
  int frames = 0;
  while (volume() < 1.0f && frames < 200) {
    eng::Director::instance().mainLoop(1.0f / 60);
    ++frames;
  }
  EXPECT_NEAR(frames / 60.0, 1.0, 1.0 / 60 + 1e-6);
}

}  // namespace
