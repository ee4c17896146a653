#pragma once
// Replace-scene through a fade of a colour. First half: the outgoing scene is covered by the colour;
// second half: the colour uncovers the incoming scene, which is drawn but not yet entered. When the
// fade ends the outgoing scene exits (onExit) and then the incoming scene enters (onEnter, then
// onEnterTransitionDidFinish), so a scene's enter work runs after the fade. Touch dispatch is off while
// the fade runs (a touch in progress is cancelled). A fade replaced before its end is finished first (the
// outgoing scene exits, the incoming one enters), and its incoming scene is then replaced like any running
// scene, so every enter has its exit. A fade ended (or reset) before its end lets the outgoing scene exit
// and never enters the incoming one.
#include "engine/Node.h"

namespace eng {

class TransitionFade : public Scene {
 public:
  static TransitionFade* create(float seconds, Scene* incoming, Color3B color = {0, 0, 0});
  ~TransitionFade() override;
  Scene* getIncomingScene() const { return incoming_; }
  Scene* getOutgoingScene() const { return outgoing_; }
  float getDuration() const { return duration_; }
  Color3B getFadeColor() const { return color_; }
  // Opacity of the colour cover at this moment, 0..255.
  uint8_t getCoverOpacity() const;

  void onEnter() override;
  void onExit() override;
  void visit(RenderContext& ctx) override;

 private:
  friend class Director;
  TransitionFade(float seconds, Scene* incoming, Color3B color);
  float progress() const;
  void step(float dt);
  void finish();
  float duration_;
  float elapsed_ = 0;
  Color3B color_;
  Scene* incoming_;            // retained
  Scene* outgoing_ = nullptr;  // retained
  bool finished_ = false;
};

}  // namespace eng
