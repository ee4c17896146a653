#pragma once
// The level scene on the headless engine: fixture levels first in the search path, the built assets
// behind them, a recording audio backend and a scripted board stream.
#include <gtest/gtest.h>

#include <memory>

#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "level/LevelEditor.h"
#include "shell/AppEntry.h"
#include "shell/GameData.h"
#include "shell/General.h"

class LevelSceneTest : public ::testing::Test {
 public:
  void SetUp() override { buildScene({640, 960}); }

  void TearDown() override {
    // The whole run goes, as when the host closes the game: a test that reached the map, the friends or the
    // coins leaves none of them to the next one.
    shell::resetAfterClose();
    eng::Audio::instance().setBackend(nullptr);
    eng::setRandomSource(eng::RandomStream::Board, {});
  }

  void buildScene(eng::Size window) {
    General::windowSize = window;
    General::centerPoint = {window.width / 2, window.height / 2};
    eng::Director::instance().setDesignResolutionSize(window, eng::ResolutionPolicy::ShowAll);
    eng::Files::instance().setSearchPaths({QV_FIXTURE_DIR "/board/levels", QV_ASSET_DIR});
    auto backend = std::make_unique<eng::RecordingAudioBackend>();
    audio = backend.get();
    eng::Audio::instance().setBackend(std::move(backend));
    GameData::bgMusicPlaying = true;
    eng::seedRandom(7);
    scene = LevelEditor::scene();
    layer = LevelEditor::sharedInstance();
  }

  // Opens the level with that 0-based index, as the map's level mark would.
  void open(int levelIndex) {
    eng::Node* sender = eng::Node::create();
    sender->setTag(levelIndex);
    layer->openLevel(sender);
  }

  void runScene() {
    eng::Director::instance().runWithScene(scene);
    step(0);
  }

  void step(float dt) { eng::Director::instance().mainLoop(dt); }

  void advance(float seconds, float dt = 1.0f / 60) {
    for (float t = 0; t < seconds; t += dt) step(dt);
  }

  eng::RecordingAudioBackend* audio = nullptr;
  eng::Scene* scene = nullptr;
  LevelEditor* layer = nullptr;
};
