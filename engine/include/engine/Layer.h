#pragma once
// Layers: a node that can take touches as a targeted handler, plus the colour and gradient layers.
#include "engine/Node.h"
#include "engine/Touch.h"

namespace eng {

class Layer : public Node, public TouchDelegate {
 public:
  static Layer* create();
  ~Layer() override;

  // While enabled and running, the layer is a targeted handler with this priority and swallow flag.
  void setTouchEnabled(bool enabled);
  bool isTouchEnabled() const { return touchEnabled_; }
  void setTouchPriority(int priority) { touchPriority_ = priority; }
  void setSwallowsTouches(bool swallows) { swallowsTouches_ = swallows; }
  bool touchBegan(Touch* touch) override {
    (void)touch;
    return false;
  }

  void onEnter() override;
  void onExit() override;

 protected:
  Layer();
  void registerTouch();
  void unregisterTouch();
  bool touchEnabled_ = false;
  bool swallowsTouches_ = true;
  int touchPriority_ = 0;
};

class LayerColor : public Layer {
 public:
  static LayerColor* create(Color4B color);
  static LayerColor* create(Color4B color, float width, float height);
  void setBlendFunc(BlendFunc b) { blend_ = b; }
  BlendFunc getBlendFunc() const { return blend_; }
  void draw(RenderContext& ctx) override;

 protected:
  LayerColor(Color4B color, Size size);
  BlendFunc blend_;
};

class LayerGradient : public LayerColor {
 public:
  // The colour runs from `start` to `end` along `along` (a direction in the layer's space).
  static LayerGradient* create(Color4B start, Color4B end, Vec2 along);
  void setStartColor(Color4B c) { start_ = c; }
  void setEndColor(Color4B c) { end_ = c; }
  void setVector(Vec2 v) { along_ = v; }
  Color4B getStartColor() const { return start_; }
  Color4B getEndColor() const { return end_; }
  Vec2 getVector() const { return along_; }
  void draw(RenderContext& ctx) override;

 private:
  LayerGradient(Color4B start, Color4B end, Vec2 along);
  Color4B start_, end_;
  Vec2 along_;
};

}  // namespace eng
