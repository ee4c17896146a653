// The hero and the boss: idle cycles with their sounds, taps, the boss's death and burst, the hero's
// endings; read from the recording audio backend and the characters' nodes.
#include <gtest/gtest.h>

#include <deque>

#include "engine/ParticleSystem.h"
#include "level/LessonFixture.h"

namespace {

using Characters = LessonTest;

const std::vector<std::string> kQuietBoard = {"1 2", "3 4", "5 1"};
const BoardSettings kBossLevel{.randColor = 1, .maxBossHealth = 30, .bossMaxColors = 1};

std::vector<std::string> characterSounds(const eng::RecordingAudioBackend& audio, const std::string& prefix) {
  std::vector<std::string> sounds;
  for (const auto& e : audio.effects) {
    if (e.file.rfind(prefix, 0) == 0) sounds.push_back(e.file);
  }
  return sounds;
}

TEST_F(Characters, TheHerosSoundsFollowItsIdleSteps) {
  openText(levelXml(kQuietBoard, {}), 1);
  LevelCharacters::restartSoundCounts();
  // Step: the sound it adds ("" none, "snd" one of the two character sounds).
  const std::vector<std::string> expected = {"", "purr", "", "", "purr", "", "snd",
                                             "", "purr", "", "", "purr", "", "snd"};
  for (size_t step = 0; step < expected.size(); ++step) {
    SCOPED_TRACE(step + 1);
    const size_t before = audio->effects.size();
    layer->runGoodHeroAnimation();
    const size_t added = audio->effects.size() - before;
    if (expected[step].empty()) {
      EXPECT_EQ(added, 0u);
    } else if (expected[step] == "purr") {
      ASSERT_EQ(added, 1u);
      EXPECT_EQ(audio->effects.back().file, "char_purr1.mp3");
    } else {
      ASSERT_EQ(added, 1u);
      const std::string& sound = audio->effects.back().file;
      EXPECT_TRUE(sound == "char_snd1.mp3" || sound == "char_snd2.mp3") << sound;
    }
  }
}

TEST_F(Characters, TheBossTauntsOnlyOnAShakeAfterSixSteps) {
  openText(levelXml(kQuietBoard, kBossLevel), 1);
  struct Case {
    std::vector<uint32_t> shakes;  // 1 shake, 0 blink, per step
    int tauntAt;                   // 1-based step, 0 none
  };
  for (const Case& c : {Case{{1, 1, 1, 1, 1, 1, 1}, 7}, Case{{1, 1, 1, 1, 1, 1, 0, 0, 1}, 9},
                        Case{{0, 0, 0, 0, 0, 0, 0, 0}, 0}}) {
    LevelCharacters::restartSoundCounts();
    for (size_t step = 0; step < c.shakes.size(); ++step) {
      // Each step draws its animation, then its pause.
      std::deque<uint32_t> draws = {c.shakes[step], 0};
      eng::setRandomSource(eng::RandomStream::Effects, [&draws] {
        const uint32_t next = draws.empty() ? 0 : draws.front();
        if (!draws.empty()) draws.pop_front();
        return next;
      });
      const int before = played("monster_pugaet.mp3");
      layer->runBossAnimation();
      EXPECT_EQ(played("monster_pugaet.mp3") - before, static_cast<int>(step + 1) == c.tauntAt ? 1 : 0)
          << "step " << step + 1;
    }
    eng::setRandomSource(eng::RandomStream::Effects, {});
  }
  // While play is stopped the boss does not move on.
  layer->flow().setPlayStopped(true);
  layer->characters().boss()->stopAllActions();
  layer->runBossAnimation();
  EXPECT_EQ(layer->characters().boss()->numberOfRunningActions(), 0);
}

// Sixty idle seconds from the load of the level: the effects the characters played, with their frames.
std::vector<std::pair<int, std::string>> idleLog(Characters& test, const BoardSettings& settings,
                                                 const std::string& prefix) {
  LevelCharacters::restartSoundCounts();
  test.openText(LessonTest::levelXml(kQuietBoard, settings), 1);
  std::vector<std::pair<int, std::string>> log;
  for (int frame = 0; frame < 60 * 30; ++frame) {
    const size_t before = test.audio->effects.size();
    test.step(1.0f / 30);
    for (size_t i = before; i < test.audio->effects.size(); ++i) {
      if (test.audio->effects[i].file.rfind(prefix, 0) == 0)
        log.emplace_back(frame, test.audio->effects[i].file);
    }
  }
  return log;
}

TEST_F(Characters, SixtyIdleSecondsOfTheHeroGiveItsSoundsInTheirOrderAndPace) {
  const auto log = idleLog(*this, {}, "char_");
  // An idle step lasts 1.35 s (a blink) to 3.1 s (the waves): at least 19 steps, so six purrs and two
  // character sounds.
  ASSERT_GE(log.size(), 8u);
  // Purrs on steps 2 and 5, a character sound on step 7, and again from step 8: 3, 2, 2 steps apart.
  const int stepsApart[] = {3, 2, 2};
  for (size_t i = 0; i < log.size(); ++i) {
    SCOPED_TRACE(i);
    if (i % 3 == 2) {
      EXPECT_TRUE(log[i].second == "char_snd1.mp3" || log[i].second == "char_snd2.mp3") << log[i].second;
    } else {
      EXPECT_EQ(log[i].second, "char_purr1.mp3");
    }
    if (i == 0) continue;
    const float seconds = static_cast<float>(log[i].first - log[i - 1].first) / 30;
    const int steps = stepsApart[(i - 1) % 3];
    EXPECT_GE(seconds, 1.35f * static_cast<float>(steps) - 0.1f);
    EXPECT_LE(seconds, 3.1f * static_cast<float>(steps) + 0.1f);
  }
}

TEST_F(Characters, TheBossIsAliveAfterPlayAndTauntsNowAndThen) {
  const auto taunts = idleLog(*this, kBossLevel, "monster_pugaet");
  // Seven steps at least between two taunts, each of 1.25 s at least.
  EXPECT_GE(taunts.size(), 1u) << "the idle cycle runs once Play has started it";
  EXPECT_LE(taunts.size(), 7u);
  for (size_t i = 1; i < taunts.size(); ++i) EXPECT_GE(taunts[i].first - taunts[i - 1].first, 7 * 1.25 * 30);
  EXPECT_TRUE(characterSounds(*audio, "char_").empty()) << "the hidden hero stays silent";
}

TEST_F(Characters, ATapMakesTheVisibleCharacterReactAndTheHiddenOneNot) {
  struct Case {
    BoardSettings settings;
    const char* sound;
    const char* silent;
    const char* frames;
    int lastFrame;
  };
  for (const Case& c : {Case{{}, "char_purr1.mp3", "monster_tap2.mp3", "good_pers_jump%04d.png", 12},
                        Case{kBossLevel, "monster_tap2.mp3", "char_purr1.mp3", "bad_pers_kick%04d.png", 6}}) {
    SCOPED_TRACE(c.sound);
    TearDown();
    SetUp();
    openText(levelXml(kQuietBoard, c.settings), 1);
    TouchableSprite* character =
        c.settings.maxBossHealth ? layer->characters().boss() : layer->characters().hero();
    const int before = played(c.sound);
    const int silentBefore = played(c.silent);
    tapNode(character);
    step(1.0f / 60);
    step(1.0f / 60);
    EXPECT_EQ(played(c.sound), before + 1);
    EXPECT_EQ(played(c.silent), silentBefore);
    bool reacted = false;
    for (int frame = 0; frame < 20; ++frame) {
      step(1.0f / 60);
      reacted = reacted || showsFrameOf(character, c.frames, 1, c.lastFrame);
    }
    EXPECT_TRUE(reacted);
    EXPECT_TRUE(layer->board().tapBricks().empty()) << "the tap stays in the top panel";
  }
}

TEST_F(Characters, TheDeadBossBurstsOnATapUntilTheLevelIsLeft) {
  openText(levelXml({"1 1 1", "1"}, {.randColor = 1, .maxBossHealth = 1, .bossMaxColors = 1}), 1);
  tap(1);
  tap(0);
  // The level ends when the fireball reaches the boss, after the black hole's flash has begun.
  runUntilEnded();
  ASSERT_EQ(layer->flow().result(), LevelEditor::LevelResult::Won);
  EXPECT_GT(layer->characters().blackHole()->numberOfRunningActions(), 0);
  // Dying: a tap does nothing.
  tapNode(layer->characters().boss());
  advance(0.1f);
  EXPECT_EQ(played("monster_tap2.mp3") + played("monster_tap.mp3"), 0);
  float t = 0.1f;
  while (layer->lessons().step() != 7 && t < 2) {
    advance(0.05f);
    t += 0.05f;
  }
  EXPECT_EQ(layer->lessons().step(), 7);
  EXPECT_NEAR(t, layer->characters().animation(LevelCharacters::Move::BossDeath)->getDuration(), 0.1f);
  EXPECT_EQ(layer->characters().boss()->getZOrder(), 5);
  EXPECT_GE(played("monster_death.mp3"), 1);
  advance(0.1f);
  EXPECT_TRUE(showsFrameOf(layer->characters().boss(), "bad_pers_death%04d.png", 5, 12));

  tapNode(layer->characters().boss());
  advance(0.05f);
  EXPECT_EQ(played("monster_tap.mp3"), 1);
  EXPECT_FALSE(layer->characters().boss()->isVisible());
  eng::Node* burst = nullptr;
  for (eng::Node* child : layer->getChildren()) {
    if (child->getTag() == 1147 && dynamic_cast<eng::ParticleSystemQuad*>(child)) burst = child;
  }
  ASSERT_NE(burst, nullptr);
  EXPECT_EQ(burst->getZOrder(), 4);
  tapNode(layer->characters().boss());
  advance(0.05f);
  EXPECT_EQ(played("monster_tap.mp3"), 1) << "a hidden boss takes no tap";

  // Back on the map the boss of the left level no longer bursts.
  layer->characters().boss()->setVisible(true);
  eng::Director::instance().replaceScene(eng::Scene::create());
  advance(0.1f);
  EXPECT_EQ(layer->lessons().step(), 0);
  layer->touchHero(layer->characters().boss());
  EXPECT_TRUE(layer->characters().boss()->isVisible());
  EXPECT_EQ(played("monster_tap.mp3"), 1);
}

TEST_F(Characters, TheHeroCheersAWinAndMournsALoss) {
  struct Case {
    std::vector<std::string> columns;
    BoardSettings settings;
    const char* sound;
  };
  for (const Case& c : {Case{{"1 1 1", "1"}, {.maxScore = 40}, "char_win.mp3"},
                        Case{{"2 3", "1"}, {.maxStep = 1, .maxScore = 1000}, "char_loose.mp3"}}) {
    SCOPED_TRACE(c.sound);
    TearDown();
    SetUp();
    openText(levelXml(c.columns, c.settings), 1);
    tap(1);
    tap(0);
    runUntilEnded();
    EXPECT_EQ(played(c.sound), 1);
    if (c.settings.maxStep == 0) {
      // The jump repeats for as long as the window shows the win.
      advance(3);
      bool jumping = false;
      for (int frame = 0; frame < 40; ++frame) {
        step(1.0f / 60);
        jumping = jumping || showsFrameOf(layer->characters().hero(), "good_pers_jump%04d.png", 1, 12);
      }
      EXPECT_TRUE(jumping);
    } else {
      advance(1);
      EXPECT_TRUE(showsFrameOf(layer->characters().hero(), "good_pers_sad%04d.png", 4, 4))
          << "it stays on its last sad frame";
    }
  }
}

}  // namespace
