// The level scene: built once, laid out for the window, its sounds on and off the stage, pausing.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Actions.h"
#include "engine/Labels.h"
#include "engine/ParticleSystem.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "level/LevelSceneFixture.h"
#include "level/board_view/BoardNodeActions.h"
#include "shell/ShellTestEnvironment.h"
#include "widgets/TouchableSprite.h"

namespace {

using LevelScene = LevelSceneTest;

// Picks the recorded audio calls that begin with the prefix and returns what follows it, in call
// order, so a test can check both the number and the sequence of file names.
std::vector<std::string> callsStartingWith(const eng::RecordingAudioBackend& audio,
                                           const std::string& prefix) {
  std::vector<std::string> out;
  for (const std::string& call : audio.calls) {
    if (call.rfind(prefix, 0) == 0) out.push_back(call.substr(prefix.size()));
  }
  return out;
}

// A second call of scene() must return the existing scene without adding another layer, which the
// child count of one confirms.
TEST_F(LevelScene, IsBuiltOnceAndKept) {
  EXPECT_EQ(LevelEditor::scene(), scene);
  EXPECT_EQ(LevelEditor::getScene(), scene);
  EXPECT_EQ(LevelEditor::sharedInstance(), layer);
  EXPECT_EQ(layer->getParent(), scene);
  EXPECT_EQ(scene->getChildrenCount(), 1);
}

TEST_F(LevelScene, SetsTheBoardGeometryAndTheHud) {
  // The places derive from one another: the board's top is 960 - 165 = 795, its bottom row 650
  // lower at 145, the laser at 95 and the row timer bar at 843. A change to the top moves them
  // all.
  EXPECT_FLOAT_EQ(layer->board().boardTopY(), 960 - 165);
  EXPECT_FLOAT_EQ(layer->board().boardLeftX(), 0);
  EXPECT_FLOAT_EQ(layer->board().bottomRowY(), 960 - 165 - 650);
  EXPECT_EQ(layer->board().columnCapacity(), 14);
  EXPECT_EQ(layer->board().boardNode()->getZOrder(), 2);
  EXPECT_EQ(layer->partsBatch->getZOrder(), 3);
  EXPECT_EQ(layer->board().rowTimerBar()->getPosition(), eng::Vec2(35, 960 - 165 + 48));
  EXPECT_EQ(layer->board().laser()->getPosition(), eng::Vec2(320, layer->board().bottomRowY() - 50));
  EXPECT_EQ(layer->board().laser()->getOpacity(), 0);
  EXPECT_EQ(layer->characters().hero()->getPosition(), layer->characters().blackHole()->getPosition());
  EXPECT_EQ(layer->characters().boss()->getPosition(),
            layer->characters().blackHole()->getPosition() + eng::Vec2(0, -5));
  EXPECT_EQ(layer->hud().coinsLabel()->getPosition(),
            layer->hud().coinButton()->getPosition() + eng::Vec2(0, -30));
  for (eng::Node* hidden :
       std::initializer_list<eng::Node*>{layer->hud().scoreLabel(), layer->hud().movesLabel(),
                                         layer->hud().bossHealthLabel(), layer->hud().completeLabel()}) {
    EXPECT_FALSE(hidden->isVisible());
  }
  EXPECT_EQ(layer->hud().completeLabel()->getString(), "COMPLETE!");
  for (const auto& column : layer->board().columns()) EXPECT_TRUE(column.empty());
}

// The frame counts and delays fix how long each move lasts: 33 frames of 0.05 s make a boss shake
// of 1.65 s.
TEST_F(LevelScene, BuildsTheFrameAnimations) {
  const LevelCharacters& characters = layer->characters();
  using Move = LevelCharacters::Move;
  struct Count {
    const eng::Animation* animation;
    size_t frames;
    float delay;
  };
  const std::vector<Count> counts = {
      {layer->freezeAnimation.get(), 24, 0.05f},          {characters.animation(Move::HeroBlink), 7, 0.05f},
      {characters.animation(Move::HeroSad), 5, 0.05f},    {layer->coinSpinAnimation.get(), 15, 0.033f},
      {characters.animation(Move::BossShake), 33, 0.05f}, {characters.animation(Move::BossDeath), 14, 0.05f},
      {characters.animation(Move::BossDead), 8, 0.05f},   {layer->explosionAnimation.get(), 8, 0.033f},
  };
  for (const Count& c : counts) {
    ASSERT_TRUE(c.animation);
    EXPECT_EQ(c.animation->getFrames().size(), c.frames);
    EXPECT_FLOAT_EQ(c.animation->getDelayPerUnit(), c.delay);
  }
  auto* start = eng::SpriteFrameCache::instance().spriteFrameByName("bad_pers_start0000.png");
  EXPECT_EQ(characters.animation(Move::BossShake)->getFrames().front(), start);
  // The shake passes through its start frame at 0, 16 and 32, so it plays the same motion twice
  // and ends where it began.
  EXPECT_EQ(characters.animation(Move::BossShake)->getFrames()[16], start);
  EXPECT_EQ(characters.animation(Move::BossShake)->getFrames().back(), start);
}

struct PanelCase {
  float width;
  const char* panel;
};

TEST(LevelScenePanel, NarrowWindowsUseThePhonePanel) {
  // The two widths sit on either side of the limit: 640 still gets the phone panel, 641 the other
  // one.
  for (PanelCase c : {PanelCase{640, "iphone_field_up.png"}, PanelCase{641, "ipad_field_up.png"}}) {
    // The window size has to be chosen per case, which the ready-made fixture can't do, so one is
    // created by hand. TestBody is pure virtual in the base and needs an empty body for that.
    struct Probe : LevelSceneTest {
      void TestBody() override {}
    } probe;
    probe.buildScene({c.width, 1136});
    auto* expected = eng::SpriteFrameCache::instance().spriteFrameByName(c.panel);
    // Without this check a missing frame would be null and could match any sprite that has no
    // frame.
    ASSERT_NE(expected, nullptr);
    const auto& parts = probe.layer->partsBatch->getChildren();
    bool found = std::any_of(parts.begin(), parts.end(), [&](eng::Node* n) {
      auto* sprite = dynamic_cast<eng::Sprite*>(n);
      return sprite && sprite->displayFrame() == expected;
    });
    EXPECT_TRUE(found) << c.width;
    // The board is 640 wide and centred, so at 641 its left edge lies at 0.5.
    EXPECT_FLOAT_EQ(probe.layer->board().boardLeftX(), (c.width - 640) / 2);
    // The framework does not run TearDown for a fixture made by hand, so each pass ends its own
    // before the next scene is built.
    probe.TearDown();
  }
}

// Entering the stage must load the effects in a fixed order, start the looping track almost silent
// at 0.01, and then fade it in, rather than start it at full volume.
TEST_F(LevelScene, EnteringPreloadsTheEffectsAndStartsTheMusic) {
  open(0);
  runScene();
  std::vector<std::string> preloads = callsStartingWith(*audio, "preload ");
  ASSERT_EQ(preloads.size(), 35u);
  EXPECT_EQ(preloads.front(), "wrong.mp3");
  EXPECT_EQ(preloads[24], "monster_tap2.mp3");
  EXPECT_EQ(preloads[25], "monster_tap.mp3");
  EXPECT_EQ(preloads.back(), "track1.mp3");
  EXPECT_EQ(audio->music, "track1.mp3");
  EXPECT_TRUE(audio->musicLoop);
  EXPECT_FLOAT_EQ(eng::Audio::instance().getBackgroundMusicVolume(), 0.01f);

  // Small steps let the fade run as it would in play. After 0.3 s it must be under way but not
  // half done, and 3 s later it must have reached full volume.
  advance(0.3f, 0.01f);
  float early = eng::Audio::instance().getBackgroundMusicVolume();
  EXPECT_GT(early, 0.05f);
  EXPECT_LT(early, 0.5f);
  advance(3.0f, 0.01f);
  EXPECT_FLOAT_EQ(eng::Audio::instance().getBackgroundMusicVolume(), 1.0f);
}

TEST_F(LevelScene, EnteringResetsTheCoinCounterAndHidesTheProgressHalfASecondLater) {
  auto host = std::make_unique<ScriptedHost>();
  // The bridge takes ownership of the host in the next line, so a reference is kept to read the
  // recorded calls.
  ScriptedHost& calls = *host;
  shell::installHostBridge(std::move(host));
  // These are stale leftovers as from an earlier visit. Each differs from the value expected after
  // entering, so the checks below fail if entering skips one of them.
  layer->hud().coinRoll().soundId = 5;
  layer->hud().coinRoll().pending = 30;
  layer->hud().coinRoll().counting = true;
  layer->hud().coinRoll().shown = -1;
  layer->hitSoundTimer = 4;
  open(0);
  runScene();
  EXPECT_EQ(layer->hud().coinRoll().soundId, -1);
  EXPECT_EQ(layer->hud().coinRoll().pending, 0);
  EXPECT_FALSE(layer->hud().coinRoll().counting);
  EXPECT_EQ(layer->hud().coinRoll().shown, GameData::getCoins());
  EXPECT_LT(layer->hitSoundTimer, 0.1f);
  // The two short waits enclose the half second: no call yet at 0.45 s, exactly one by 0.55 s.
  advance(0.45f, 0.01f);
  EXPECT_EQ(calls.count("hideProgressDialog"), 0);
  advance(0.1f, 0.01f);
  EXPECT_EQ(calls.count("hideProgressDialog"), 1);
  shell::installHostBridge(nullptr);
}

TEST_F(LevelScene, LeavingUnloadsTheSameEffects) {
  open(0);
  runScene();
  // The swap takes effect on the next step, and only then does the old scene leave the stage and
  // unload.
  eng::Director::instance().replaceScene(eng::Scene::create());
  step(0.01f);
  std::vector<std::string> unloads = callsStartingWith(*audio, "unload ");
  ASSERT_EQ(unloads.size(), 35u);
  // The two boss tap sounds are unloaded in the opposite order to their preload, so the lists are
  // equal as sets but not line by line.
  EXPECT_EQ(unloads[24], "monster_tap.mp3");
  EXPECT_EQ(unloads[25], "monster_tap2.mp3");
  EXPECT_TRUE(audio->loaded.empty());
}

TEST_F(LevelScene, BossLevelsPlayTheMarchOnce) {
  // The index counts from zero, so 9 is the tenth level. Index 10 follows at once to show that the
  // ordinary looping track comes back after the march.
  layer->levelIndex = 9;
  layer->startLevelMusic(nullptr);
  EXPECT_EQ(audio->music, "ant_march.mp3");
  EXPECT_FALSE(audio->musicLoop);
  layer->levelIndex = 10;
  layer->startLevelMusic(nullptr);
  EXPECT_EQ(audio->music, "track1.mp3");
  EXPECT_TRUE(audio->musicLoop);
}

// Switching music off mutes the volume instead of skipping the track, and the fade must not raise
// it again.
TEST_F(LevelScene, MusicSwitchedOffStaysSilentButTheTrackStarts) {
  GameData::bgMusicPlaying = false;
  open(0);
  runScene();
  advance(0.5f, 0.01f);
  EXPECT_FLOAT_EQ(eng::Audio::instance().getBackgroundMusicVolume(), 0);
  EXPECT_EQ(audio->music, "track1.mp3");
}

TEST_F(LevelScene, AStartedFadeIsNotDoubledAndSurvivesAStoppedBackground) {
  open(0);
  runScene();  // the loader and the entry have both started the music
  advance(0.3f, 0.01f);
  const float once = eng::Audio::instance().getBackgroundMusicVolume();
  // Starting again replaces the running fade and begins it anew, so after another 0.3 s the volume
  // is the same as the first time. Two fades side by side would have climbed further. The
  // tolerance is about one step of the fade.
  layer->startLevelMusic(nullptr);
  advance(0.3f, 0.01f);
  EXPECT_NEAR(eng::Audio::instance().getBackgroundMusicVolume(), once, 0.011f);

  // The fade runs on a node of its own, so neither clearing the background's actions nor pausing
  // the board may leave the music stuck at a low volume.
  layer->backgroundSprite->stopAllActions();  // what a lesson does
  layer->pauseOrResumeActions(true);
  advance(3.0f, 0.01f);
  EXPECT_FLOAT_EQ(eng::Audio::instance().getBackgroundMusicVolume(), 1.0f);
}

// Star sounds climb by 0.05 in pitch with each one played, other sounds don't take part in that
// climb, and a null name plays nothing but sets the climb back to 1.0.
TEST_F(LevelScene, TapSoundAndPitchRules) {
  LevelEditor::playTapSound();
  // A fixed random value makes the varied pitches repeatable; it must be in place before the first
  // effect that draws one and is taken off again after the last.
  eng::setRandomSource(eng::RandomStream::Effects, [] { return 1100u; });
  struct Played {
    const char* name;
    float pitch;
    float gain;
  };
  layer->playEffectAfterDelay(nullptr);
  const std::vector<Played> expected = {
      {"star.mp3", 1.0f, 1},       {"star.mp3", 1.05f, 1},      {"star.mp3", 1.1f, 1},
      {"glass_hit2.m4a", 1.1f, 1}, {"fly_in1.mp3", 1.5f, 0.5f}, {"expl.mp3", 1.0f, 1},
  };
  for (const Played& p : expected) layer->playEffectAfterDelay(eng::RefString::create(p.name));
  layer->playEffectAfterDelay(nullptr);
  layer->playEffectAfterDelay(eng::RefString::create("star.mp3"));
  eng::setRandomSource(eng::RandomStream::Effects, {});

  // The tap sound, the listed effects and the final star make eight. The two calls with null add
  // none, which this count proves.
  ASSERT_EQ(audio->effects.size(), expected.size() + 2);
  EXPECT_EQ(audio->effects[0].file, "tap2.mp3");
  EXPECT_FLOAT_EQ(audio->effects[0].gain, 0.7f);
  for (size_t i = 0; i < expected.size(); ++i) {
    // Shifted by one because the tap sound was recorded first.
    const auto& e = audio->effects[i + 1];
    EXPECT_EQ(e.file, expected[i].name);
    EXPECT_NEAR(e.pitch, expected[i].pitch, 1e-5) << e.file;
    EXPECT_FLOAT_EQ(e.gain, expected[i].gain) << e.file;
    EXPECT_FALSE(e.loop);
  }
  EXPECT_FLOAT_EQ(audio->effects.back().pitch, 1.0f);  // the reset starts the stars again
}

// Pausing acts on the bricks themselves and not on what hangs from them. Delayed calls run as
// actions of the background sprite, which must go on, or whatever waits for such a call would be
// held up as well.
TEST_F(LevelScene, PauseStopsTheBoardButNotItsChildrenNorTheDelayedCalls) {
  open(0);
  runScene();
  advance(0.5f);  // play starts 0.4 s after the entry, as if Play had been pressed
  eng::Sprite* brick = layer->board().columns()[0][0]->sprite;
  eng::Sprite* ice = layer->board().columns()[2][0]->iceSprite;
  brick->runAction(eng::MoveBy::create(1, {100, 0}));
  ice->runAction(eng::MoveBy::create(1, {100, 0}));
  bool called = false;
  layer->backgroundSprite->runAction(
      eng::Sequence::create({eng::DelayTime::create(0.2f), eng::CallFunc::create([&] { called = true; })}));
  const eng::Vec2 brickAt = brick->getPosition(), iceAt = ice->getPosition();

  layer->pauseOrResumeActions(true);
  advance(0.5f);
  EXPECT_EQ(brick->getPosition(), brickAt);
  // A child's position is relative to its parent, so this change comes from the ice's own action
  // and not from the brick.
  EXPECT_NE(ice->getPosition(), iceAt);
  EXPECT_TRUE(called);

  layer->resumeGame();
  advance(0.2f);
  EXPECT_NE(brick->getPosition(), brickAt);
}

// One node and whether pausing the level should stop its actions; the name tells which case
// failed.
struct PauseCase {
  const char* name;
  eng::Node* node;
  bool paused;
};

// Gives every node in the table the same movement, pauses, and compares places. Nodes added to the
// layer or the overlay are recognised by kind and tag together, so a right tag on the wrong kind
// of node must not be paused.
TEST_F(LevelScene, PauseTouchesOnlyTheListedNodes) {
  open(0);
  runScene();
  advance(0.5f);  // past the start of play
  auto add = [](eng::Node* parent, eng::Node* child, int tag) {
    parent->addChild(child, 0, tag);
    return child;
  };
  auto sprite = [] { return static_cast<eng::Node*>(eng::Sprite::create()); };
  auto particles = [] {
    return static_cast<eng::Node*>(eng::ParticleSystemQuad::createWithTotalParticles(1));
  };
  layer->board().flyingTaps().push_back(std::make_unique<tapStruct>());
  // A group in flight is found through its id, which is also the tag of its node in the overlay.
  // The node tagged 7 is therefore paused, while the one tagged 8 has no such group and moves on.
  layer->board().flyingTaps().back()->id = 7;
  layer->board().tapNode() = add(layer, eng::Node::create(), 0);
  eng::Node* overlay = layer->board().overlayNode();
  const std::vector<PauseCase> cases = {
      {"lifted group", layer->board().tapNode(), true},
      {"group in flight", add(overlay, eng::Node::create(), 7), true},
      {"brick", layer->board().columns()[0][0]->sprite, true},
      {"spark sprite in the overlay", add(overlay, sprite(), 64), true},
      {"particles in the overlay", add(overlay, particles(), 1147), true},
      {"spark sprite on the layer", add(layer, sprite(), 64), true},
      {"particles on the layer", add(layer, particles(), 1147), true},
      {"row timer bar", layer->board().rowTimerBar(), true},
      {"sprite tagged as particles", add(overlay, sprite(), 1147), false},
      {"particles tagged as a spark", add(overlay, particles(), 64), false},
      {"glow in the overlay", add(overlay, sprite(), 4313), false},
      {"node of no flying group", add(overlay, eng::Node::create(), 8), false},
      {"ice on a brick", layer->board().columns()[2][0]->iceSprite, false},
      {"platform glow", layer->board().platformGlow(), false},
      {"background", layer->backgroundSprite, false},
      {"music fade", layer->musicFadeNode, false},
  };
  std::vector<eng::Vec2> before;
  for (const PauseCase& c : cases) {
    // Two seconds of movement outlast the 0.6 s pause and the 0.3 s after it, so a node that
    // stands still was paused and had not simply arrived.
    c.node->runAction(eng::MoveBy::create(2, {100, 0}));
    before.push_back(c.node->getPosition());
  }
  const float rowTimerElapsed = layer->board().rowTimerElapsed();
  layer->pauseOrResumeActions(true);
  advance(0.6f);  // longer than a row timer tick
  for (size_t i = 0; i < cases.size(); ++i)
    EXPECT_EQ(cases[i].node->getPosition() == before[i], cases[i].paused) << cases[i].name;
  EXPECT_FLOAT_EQ(layer->board().rowTimerElapsed(), rowTimerElapsed)
      << "the row timer runs on the paused layer";

  // The nodes that were not paused have moved meanwhile, so the places are taken again before the
  // resume is checked.
  for (size_t i = 0; i < cases.size(); ++i) before[i] = cases[i].node->getPosition();
  layer->pauseOrResumeActions(false);
  advance(0.3f);
  for (size_t i = 0; i < cases.size(); ++i)
    EXPECT_NE(cases[i].node->getPosition(), before[i]) << cases[i].name;
}

TEST_F(LevelScene, HiddenAndTransparentWidgetsTakeNoTouch) {
  open(0);  // a hero level: the boss is hidden, the coin button transparent until coins are counted
  runScene();
  advance(0.5f);
  ASSERT_FALSE(layer->isBossLevel);
  // Touches a widget at its anchor point and reports whether it took the touch, which shows as the
  // widget being held. The touch is then cancelled rather than ended, so that no button acts and
  // the next press starts fresh.
  auto press = [](TouchableSprite* widget) {
    eng::TouchDispatcher& touches = eng::Director::instance().getTouchDispatcher();
    const eng::Vec2 at = widget->convertToWorldSpace(widget->getAnchorPointInPoints());
    touches.handleTouchAt(eng::TouchPhase::Began, 1, at);
    const bool claimed = !widget->isReleased();
    touches.handleTouchAt(eng::TouchPhase::Cancelled, 1, at);
    return claimed;
  };
  EXPECT_FALSE(press(layer->characters().boss()));
  EXPECT_TRUE(press(layer->characters().hero()));
  EXPECT_FALSE(press(layer->hud().coinButton()));
  EXPECT_TRUE(press(layer->hud().pauseButton()));
  // The same button took the touch a moment ago, so its visibility is the only thing that can make
  // the second press fail.
  layer->hud().pauseButton()->setVisible(false);
  EXPECT_FALSE(press(layer->hud().pauseButton()));
}

TEST_F(LevelScene, ABreaksShardsBurstOnceAndGoWithTheLast) {
  open(0);
  runScene();
  advance(0.5f);
  layer->colorBurst(0, {320, 480}, layer->board().overlayNode(), 4);
  // The burst removes itself when its last shard is gone. Holding a reference keeps the node
  // alive, so its count and missing parent can still be read afterwards.
  eng::RefPtr<eng::Node> burst(layer->board().overlayNode()->getChildByTag(board::kParticleTag));
  ASSERT_NE(burst.get(), nullptr);
  auto* shards = static_cast<eng::ParticleSystemQuad*>(burst.get());
  advance(0.1f);
  EXPECT_GT(shards->getParticleCount(), 0);
  advance(2.5f);  // the shards live two seconds
  EXPECT_EQ(shards->getParticleCount(), 0) << "no second burst";
  EXPECT_EQ(burst->getParent(), nullptr);
}

TEST_F(LevelScene, LaserKeepsRunningWhilePausedInTheFirstLesson) {
  open(0);
  runScene();
  layer->resumeGame();  // as Play does
  // Stage 6 is the one in which the laser must go on through a pause. Stage 5 next to it shows the
  // usual rule, where the pause stops it.
  for (int stage : {6, 5}) {
    layer->lessons().setStage(stage);
    layer->board().laser()->setOpacity(0);
    layer->board().laser()->stopAllActions();
    // The fade takes 0.2 s and the wait is 0.3 s, so a running laser ends at exactly 255 and a
    // paused one stays at 0, with nothing in between to judge.
    layer->board().laser()->runAction(eng::FadeTo::create(0.2f, 255));
    layer->pauseOrResumeActions(true);
    advance(0.3f);
    EXPECT_EQ(layer->board().laser()->getOpacity(), stage == 6 ? 255 : 0) << stage;
    layer->resumeGame();
  }
}

// Pressing play clears the stopped flag at once, but the bricks stay frozen for a short delay
// after it. Code that looks only at the flag would take the board to be moving too early.
TEST_F(LevelScene, EnteringFreezesTheBoardUntilPlayStarts) {
  open(1);
  runScene();
  advance(1.2f);  // the start window flies in half a second after the entry
  layer->playButtonPressed(nullptr);
  EXPECT_FALSE(layer->flow().playStopped());
  eng::Sprite* brick = layer->board().columns()[0][0]->sprite;
  brick->runAction(eng::MoveBy::create(2, {100, 0}));
  const eng::Vec2 at = brick->getPosition();
  // The two waits of 0.3 s lie around the delay: still frozen at 0.3 s, moving by 0.6 s.
  advance(0.3f);
  EXPECT_EQ(brick->getPosition(), at);
  advance(0.3f);
  EXPECT_NE(brick->getPosition(), at);
}

TEST_F(LevelScene, HitSoundTimerRisesToTenWhilePaused) {
  open(0);
  runScene();
  layer->pauseOrResumeActions(true);
  // The timer is not among the things a pause stops, so it follows the full second, give or take
  // one step of 0.1 s.
  advance(1.0f, 0.1f);
  EXPECT_NEAR(layer->hitSoundTimer, 1.0f, 0.11f);
  advance(12.0f, 0.1f);
  // Thirteen seconds have passed by now, but the timer stops counting once it reaches ten. It may
  // overshoot by the last step, so the value lies between 10 and about 10.1.
  EXPECT_LT(layer->hitSoundTimer, 10.11f);
  EXPECT_GE(layer->hitSoundTimer, 10.0f);
}

}  // namespace
