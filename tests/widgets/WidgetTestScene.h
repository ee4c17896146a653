/*
 * Gives a widget test a director reset to a 640 x 960 screen and drives it by hand. SetUp builds
 * the scene, tests send input with touch or tap, and run makes time pass.
 */
#pragma once
// A running scene, pictures made in memory and a recording audio backend for the widget tests.
#include <gtest/gtest.h>

#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture.h"
#include "engine/Touch.h"

class WidgetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Director& director = eng::Director::instance();
    director.reset();
    director.setFrameSize({640, 960});
    director.setDesignResolutionSize({640, 960}, eng::ResolutionPolicy::ShowAll);
    addPicture("button.png", 100, 50);
    addPicture("button_lit.png", 100, 50);
    auto recording = std::make_unique<eng::RecordingAudioBackend>();
    // The raw pointer is taken before the move; eng::Audio owns the backend from then on, so audio
    // must not be used after TearDown replaces it.
    audio = recording.get();
    eng::Audio::instance().setBackend(std::move(recording));
    scene = eng::Scene::create();
    director.runWithScene(scene);
    director.mainLoop(0);
  }
  void TearDown() override {
    eng::Director::instance().reset();
    eng::Audio::instance().setBackend(nullptr);
    // An empty source removes one that a test installed, so it can't reach the next test.
    eng::setRandomSource(eng::RandomStream::Effects, {});
  }
  static void addPicture(const std::string& name, int w, int h) {
    std::vector<uint8_t> pixels(size_t(w) * h * 4, 255);
    eng::SpriteFrameCache::instance().addSpriteFrame(
        eng::SpriteFrame::create(eng::Texture::createWithPixels(w, h, std::move(pixels))), name);
  }
  static void touch(eng::TouchPhase phase, eng::Vec2 at) {
    eng::Director::instance().getTouchDispatcher().handleTouchAt(phase, 1, at);
  }
  static void tap(eng::Vec2 at) {
    touch(eng::TouchPhase::Began, at);
    touch(eng::TouchPhase::Ended, at);
  }
  static void run(float seconds) {
    // Whole frames of 1/60 s, rounded up: 0.13 s gives 8 frames. The 1e-4 of slack stops float
    // error in t from adding a frame, so 0.1 s gives 6.
    for (float t = 0; t < seconds - 1e-4f; t += 1.0f / 60) eng::Director::instance().mainLoop(1.0f / 60);
  }

  eng::Scene* scene = nullptr;
  eng::RecordingAudioBackend* audio = nullptr;
  eng::LogCapture log;
};
