#pragma once
// The splash: the start picture fades in, then hands over to the map (or, on a first start, level 1).
#include "engine/Layer.h"

namespace eng {
class Scene;
}

class LaunchScene : public eng::Layer {
 public:
  // The shared splash scene, built on the first request.
  static eng::Scene* scene();
  // Forgets the splash (a new run in the same process builds it again).
  static void releaseSharedScene();
  // Hand-over to the next scene.
  void callMainMenu();

  void onEnter() override;
  void onExit() override;

  static constexpr int kPictureTag = 100;
  // Fade-in start, fade-in length and the hold before the hand-over: 2.25 s in all.
  static constexpr float kWaitBeforeFade = 0.5f, kFadeIn = 0.75f, kHold = 1.0f;

 private:
  LaunchScene();
};
