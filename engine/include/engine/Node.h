#pragma once
// The scene-graph node: a transform, a colour, children ordered by z then arrival, actions and schedules.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/Types.h"

namespace eng {

class Action;
class RenderContext;
class Touch;

class Node : public Ref {
 public:
  static Node* create();
  ~Node() override;
  // Made in SceneMemory next to their actions, so a step reads the nodes it moves in the order they were
  // made, also after a teardown; a plain node's block there starts a cache line, which holds what a step
  // writes.
  static void* operator new(size_t bytes);
  static void operator delete(void* block, size_t bytes);

  // --- tree ---
  virtual void addChild(Node* child, int zOrder = 0, int tag = kInvalidTag);
  Node* getChildByTag(int tag) const;
  // Removes and, with cleanup, stops the child's actions and schedules (recursively).
  void removeChild(Node* child, bool cleanup = true);
  void removeChildByTag(int tag, bool cleanup = true);
  void removeFromParent(bool cleanup = true);
  void removeAllChildren(bool cleanup = true);
  void reorderChild(Node* child, int zOrder);
  // Children sorted by z-order, then by the order they were added.
  const std::vector<Node*>& getChildren() const;
  int getChildrenCount() const { return static_cast<int>(children_.size()); }
  Node* getParent() const { return parent_; }
  int getTag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }
  int getZOrder() const { return zOrder_; }
  bool isRunning() const { return running_; }

  // --- geometry ---
  virtual void setPosition(Vec2 p) { position_ = p; }
  void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
  Vec2 getPosition() const { return position_; }
  void setAnchorPoint(Vec2 a) { anchor_ = a; }
  Vec2 getAnchorPoint() const { return anchor_; }
  Vec2 getAnchorPointInPoints() const {
    return {anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
  }
  void ignoreAnchorPointForPosition(bool ignore) { ignoreAnchor_ = ignore; }
  bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }
  void setScale(float s) { scaleX_ = scaleY_ = s; }
  void setScaleX(float s) { scaleX_ = s; }
  void setScaleY(float s) { scaleY_ = s; }
  float getScale() const { return scaleX_; }
  float getScaleX() const { return scaleX_; }
  float getScaleY() const { return scaleY_; }
  // Degrees, clockwise.
  void setRotation(float degrees) { rotation_ = degrees; }
  float getRotation() const { return rotation_; }
  virtual void setContentSize(Size s) { contentSize_ = s; }
  Size getContentSize() const { return contentSize_; }
  virtual void setVisible(bool v) { visible_ = v; }
  bool isVisible() const { return visible_; }
  // Content rectangle in the parent's space.
  Rect boundingBox() const;

  AffineTransform nodeToParentTransform() const;
  AffineTransform nodeToWorldTransform() const;
  AffineTransform worldToNodeTransform() const;
  Vec2 convertToNodeSpace(Vec2 world) const;
  Vec2 convertToWorldSpace(Vec2 local) const;
  // Relative to the anchor point rather than the bottom-left corner.
  Vec2 convertToNodeSpaceAR(Vec2 world) const;
  Vec2 convertTouchToNodeSpace(const Touch* touch) const;
  Vec2 convertTouchToNodeSpaceAR(const Touch* touch) const;

  // --- colour ---
  virtual void setOpacity(uint8_t o) { opacity_ = o; }
  uint8_t getOpacity() const { return opacity_; }
  virtual void setColor(Color3B c) { color_ = c; }
  Color3B getColor() const { return color_; }
  // When on, children draw with this node's displayed opacity multiplied into theirs.
  void setCascadeOpacityEnabled(bool on) { cascadeOpacity_ = on; }
  bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
  void setCascadeColorEnabled(bool on) { cascadeColor_ = on; }
  uint8_t getDisplayedOpacity() const;
  Color3B getDisplayedColor() const;

  // --- lifecycle (recursive) ---
  virtual void onEnter();
  virtual void onEnterTransitionDidFinish();
  virtual void onExitTransitionDidStart();
  virtual void onExit();
  // Stops actions and schedules of this node and its subtree.
  virtual void cleanup();

  // --- actions ---
  Action* runAction(Action* action);
  void stopAllActions();
  void stopAction(Action* action);
  void stopActionByTag(int tag);
  // Stops every action except those tagged `keepTag1` or `keepTag2`.
  void stopAllActionsExceptTags(int keepTag1, int keepTag2);
  Action* getActionByTag(int tag) const;
  int numberOfRunningActions() const;

  // --- schedules ---
  // Per-frame call of update(dt).
  void scheduleUpdate(int priority = 0);
  void unscheduleUpdate();
  virtual void update(float dt) { (void)dt; }
  // Calls `fn` with the real elapsed time every `interval` seconds (0: every frame). Keys are per node.
  void schedule(const std::string& key, std::function<void(float)> fn, float interval = 0,
                bool paused = false);
  void unschedule(const std::string& key);
  bool isScheduled(const std::string& key) const;
  void unscheduleAllSelectors();
  void pauseSchedulerAndActions();
  void resumeSchedulerAndActions();

  // --- drawing ---
  // Draws this node and its children in z-order (negative z before the node itself).
  virtual void visit(RenderContext& ctx);
  // Draws only this node's own content; `ctx` carries its world transform and displayed colour.
  virtual void draw(RenderContext& ctx) { (void)ctx; }

  static constexpr int kInvalidTag = -1;

 protected:
  Node() = default;
  void sortChildrenIfNeeded() const;

  Vec2 position_;
  Vec2 anchor_;
  Size contentSize_;
  float scaleX_ = 1, scaleY_ = 1, rotation_ = 0;
  bool ignoreAnchor_ = false;
  bool visible_ = true;
  bool running_ = false;
  bool cascadeOpacity_ = false, cascadeColor_ = false;
  uint8_t opacity_ = 255;
  Color3B color_;
  int tag_ = kInvalidTag;
  int zOrder_ = 0;
  uint64_t arrival_ = 0;
  Node* parent_ = nullptr;
  mutable std::vector<Node*> children_;
  mutable bool childrenDirty_ = false;
};

// The root of a running tree.
class Scene : public Node {
 public:
  static Scene* create();

 protected:
  Scene();
};

}  // namespace eng
