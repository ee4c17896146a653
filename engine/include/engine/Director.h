#pragma once
// The director owns the running scene, the frame step and the design resolution; one per process.
#include <memory>

#include "engine/Ref.h"
#include "engine/Types.h"

namespace eng {

class ActionManager;
class Node;
class Renderer;
class Scene;
class Scheduler;
class TouchDispatcher;
class TransitionFade;

enum class ResolutionPolicy { ShowAll };

class Director {
 public:
  static Director& instance();

  // --- the view (host side) ---
  void setFrameSize(Size pixels);
  Size getFrameSize() const { return frameSize_; }
  bool hasView() const { return hasView_; }
  // Show-all: the design area scaled uniformly into the frame, bars where the aspects differ.
  void setDesignResolutionSize(Size design, ResolutionPolicy policy);
  Size getDesignResolutionSize() const { return designSize_; }
  // Window size in design units.
  Size getWinSize() const { return designSize_; }
  // Where the design area lies inside the frame, in pixels (y down) and its scale.
  Rect getViewportInPixels() const;
  float getContentScale() const;
  Vec2 convertViewToDesign(Vec2 viewPixels) const;
  Vec2 convertDesignToView(Vec2 design) const;

  // --- scenes ---
  // Takes effect at once: the scene enters (onEnter, onEnterTransitionDidFinish) before this returns.
  // With a scene already running it acts as replaceScene.
  void runWithScene(Scene* scene);
  // Takes effect at the start of the next step. A fade still running then is finished first.
  void replaceScene(Scene* scene);
  Scene* getRunningScene() const { return running_; }
  // Ends the application: the running scene exits and is released; isEnded() turns true.
  void end();
  bool isEnded() const { return ended_; }

  // --- frame loop ---
  // One frame: applies a pending scene, runs schedules and actions, drains the autorelease pool.
  // dt is capped at kMaxStep; the first step after startAnimation() counts 0. Does nothing while the
  // animation is stopped, nor after end() (but free what end() let go).
  void mainLoop(float dt);
  void drawScene(Renderer& renderer);
  void stopAnimation() { animating_ = false; }
  void startAnimation();
  bool isAnimating() const { return animating_; }
  void setAnimationInterval(double seconds) { interval_ = seconds; }
  double getAnimationInterval() const { return interval_; }
  void setProjection2D() { projection2D_ = true; }
  void setDepthTest(bool on) { depthTest_ = on; }
  bool isDepthTestEnabled() const { return depthTest_; }
  // Total time the frame loop has advanced, in seconds.
  double getTotalTime() const { return totalTime_; }

  Scheduler& getScheduler() { return *scheduler_; }
  ActionManager& getActionManager() { return *actionManager_; }
  TouchDispatcher& getTouchDispatcher() { return *touchDispatcher_; }
  // The renderer used by render textures and the backend; a null renderer until a backend installs one.
  Renderer& getRenderer();
  void setRenderer(Renderer* renderer) { renderer_ = renderer; }

  // Test support: ends everything and returns the director to its first state.
  void reset();

  static constexpr float kMaxStep = 0.1f;

 private:
  friend class TransitionFade;
  Director();
  ~Director();
  void setNextScene();
  void exitScene(Scene* scene);
  // Called by a fade that has ended: its incoming scene becomes the running one.
  void finishTransition(TransitionFade* fade);

  Size frameSize_{640, 960};
  Size designSize_{640, 960};
  bool hasView_ = false;
  Scene* running_ = nullptr;  // retained
  Scene* next_ = nullptr;     // retained
  bool ended_ = false;
  bool animating_ = true;
  bool skipNextDt_ = false;
  bool depthTest_ = false;
  bool projection2D_ = false;
  double interval_ = 1.0 / 60;
  double totalTime_ = 0;
  std::unique_ptr<Scheduler> scheduler_;
  std::unique_ptr<ActionManager> actionManager_;
  std::unique_ptr<TouchDispatcher> touchDispatcher_;
  Renderer* renderer_ = nullptr;
};

}  // namespace eng
