// LevelCharacters on its own: a made-up stage in place of the level layer shows that the hero and the boss
// decide by what the stage tells them and reach the level only through it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Actions.h"
#include "level/LevelSceneFixture.h"
#include "level/characters/LevelCharacters.h"
#include "widgets/TouchableSprite.h"

namespace {

// Answers what a test sets and writes down what the characters ask of it.
class FakeStage : public CharacterStage {
 public:
  bool boss = true, stopped = false, finished = false, lost = false, liesDead = false;
  int health = 10;
  int endChecks = 0;
  int deadMarks = 0;
  std::vector<eng::Vec2> bursts;
  std::vector<std::string> delayedSounds;

  bool bossLevel() const override { return boss; }
  bool playStopped() const override { return stopped; }
  bool levelFinished() const override { return finished; }
  bool levelLost() const override { return lost; }
  int bossHealth() const override { return health; }
  bool bossLiesDead() const override { return liesDead; }
  void setBossLiesDead() override {
    liesDead = true;
    ++deadMarks;
  }
  eng::CallFuncO* delayedEffect(const char* name) override {
    return eng::CallFuncO::create(
        [this](eng::Ref* n) { delayedSounds.push_back(static_cast<eng::RefString*>(n)->str()); },
        eng::RefString::create(name));
  }
  void burstBoss(eng::Vec2 at) override { bursts.push_back(at); }
  void endLevel() override { ++endChecks; }
};

class CharactersPart : public LevelSceneTest {
 public:
  void SetUp() override {
    LevelSceneTest::SetUp();
    parent = eng::Node::create();
    scene->addChild(parent);
    characters.build(parent, General::windowSize);
    runScene();
  }
  int played(const std::string& file) const {
    int n = 0;
    for (const auto& e : audio->effects) n += e.file == file ? 1 : 0;
    return n;
  }

  FakeStage stage;
  LevelCharacters characters{stage};
  eng::Node* parent = nullptr;
};

TEST_F(CharactersPart, OnlyTheLevelsCharacterShows) {
  for (bool boss : {true, false}) {
    stage.boss = boss;
    characters.showForLevel();
    EXPECT_EQ(characters.boss()->isVisible(), boss);
    EXPECT_EQ(characters.hero()->isVisible(), !boss);
    EXPECT_EQ(characters.shownCharacter(),
              boss ? static_cast<eng::Node*>(characters.boss()) : static_cast<eng::Node*>(characters.hero()));
  }
}

TEST_F(CharactersPart, AFireballHitOnAFinishedLevelAsksTheStageForTheEndCheck) {
  characters.paintColba();
  EXPECT_EQ(stage.endChecks, 0);
  EXPECT_GT(characters.boss()->numberOfRunningActions(), 0) << "a living boss kicks back";

  characters.boss()->stopAllActions();
  stage.finished = true;
  characters.paintColba();
  EXPECT_EQ(stage.endChecks, 1);
  EXPECT_EQ(characters.boss()->numberOfRunningActions(), 0);
  EXPECT_GT(characters.blackHole()->numberOfRunningActions(), 0) << "the black hole flashes either way";
}

TEST_F(CharactersPart, TheBossDiesThenLiesDeadInFrontAndBurstsAtATap) {
  characters.showForLevel();
  stage.finished = true;
  stage.health = 0;
  characters.celebrateWin();
  advance(characters.animation(LevelCharacters::Move::BossDeath)->getDuration() + 0.2f);
  EXPECT_EQ(stage.deadMarks, 1);
  EXPECT_EQ(stage.delayedSounds, std::vector<std::string>{"monster_death.mp3"});
  EXPECT_EQ(characters.boss()->getZOrder(), 5);

  // While play still runs the dead boss takes no tap; once it stops, the tap bursts it where it lies.
  characters.touchHero(characters.boss());
  EXPECT_TRUE(stage.bursts.empty());
  EXPECT_EQ(played("monster_tap2.mp3"), 0) << "the dead boss does not kick";
  stage.stopped = true;
  const eng::Vec2 at = characters.boss()->getPosition();
  characters.touchHero(characters.boss());
  EXPECT_EQ(stage.bursts, std::vector<eng::Vec2>{at});
  EXPECT_FALSE(characters.boss()->isVisible());
  EXPECT_EQ(played("monster_tap.mp3"), 1);
}

TEST_F(CharactersPart, TheBossIdlesOnlyWhileTheStagePlays) {
  characters.runBossAnimation();
  EXPECT_GT(characters.boss()->numberOfRunningActions(), 0);
  characters.boss()->stopAllActions();
  stage.stopped = true;
  characters.runBossAnimation();
  EXPECT_EQ(characters.boss()->numberOfRunningActions(), 0);
  // Play starts again: the boss comes alive unless the level is over.
  stage.lost = true;
  characters.restartBossIdle();
  EXPECT_EQ(characters.boss()->numberOfRunningActions(), 0);
  stage.lost = false;
  characters.restartBossIdle();
  EXPECT_GT(characters.boss()->numberOfRunningActions(), 0);
}

}  // namespace
