/*
 * Implements the scene tree: child ownership and order, the enter and exit lifecycle, transforms,
 * inherited colour and opacity, and the recursive draw pass. A parent holds one reference on each
 * child, while parent_ is a plain back pointer, so adding and removing must keep the two in step.
 * Sibling order is lazy: changes set childrenDirty_, and code that depends on the order sorts
 * first. Entering or leaving the running state travels down the tree and resumes or pauses the
 * node's actions and schedules, which the Director's managers hold under the node's address.
 */
#include "engine/Node.h"

#include <algorithm>
#include <numbers>

#include "EngineInternal.h"
#include "engine/Action.h"
#include "engine/ActionManager.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/SceneMemory.h"
#include "engine/Scheduler.h"
#include "engine/Touch.h"

namespace eng {
namespace {

// Shared by every node so "arrival" orders siblings even across reparenting.
uint64_t nextArrival() {
  static uint64_t counter = 0;
  return ++counter;
}

// Treats 0 to 255 as 0 to 1. The product is formed in int and truncated, so 255 is neutral and 128
// under 128 gives 16384 / 255 = 64.
uint8_t multiplyOpacity(uint8_t own, uint8_t parent) {
  return static_cast<uint8_t>(own * parent / 255);
}

Color3B multiplyColor(Color3B own, Color3B parent) {
  return {static_cast<uint8_t>(own.r * parent.r / 255), static_cast<uint8_t>(own.g * parent.g / 255),
          static_cast<uint8_t>(own.b * parent.b / 255)};
}

ActionManager& actions() {
  return Director::instance().getActionManager();
}
Scheduler& scheduler() {
  return Director::instance().getScheduler();
}

// Holds references to a snapshot of the children, so callbacks that change the tree cannot free them.
class ChildSnapshot {
 public:
  explicit ChildSnapshot(const std::vector<Node*>& children) : nodes_(children) {
    for (Node* n : nodes_) n->retain();
  }
  ~ChildSnapshot() {
    for (Node* n : nodes_) n->release();
  }
  // A copied snapshot would release nodes it never retained.
  ChildSnapshot(const ChildSnapshot&) = delete;
  ChildSnapshot& operator=(const ChildSnapshot&) = delete;
  const std::vector<Node*>& nodes() const { return nodes_; }

 private:
  std::vector<Node*> nodes_;
};

}  // namespace

void* Node::operator new(size_t bytes) {
  return SceneMemory::allocateShared(bytes);
}

void Node::operator delete(void* block, size_t bytes) {
  SceneMemory::freeShared(block, bytes);
}

Node* Node::create() {
  return detail::autoreleased(new Node());
}

Node::~Node() {
  // A child may outlive this node if someone else holds a reference, so its back pointer is
  // cleared before the parent's reference goes.
  for (Node* child : children_) {
    child->parent_ = nullptr;
    child->release();
  }
  // Forget this target entirely (pause state included): its address may be reused by a new node.
  if (ActionManager* am = detail::liveActionManager()) {
    am->resumeTarget(this);
    am->removeAllActionsFromTarget(this);
  }
  if (Scheduler* s = detail::liveScheduler()) {
    s->resumeTarget(this);
    s->unscheduleAllForTarget(this);
  }
}

// --- tree ---

void Node::addChild(Node* child, int zOrder, int tag) {
  if (!child) {
    logLine("Node::addChild: null child ignored");
    return;
  }
  if (child->parent_) {
    logLine("Node::addChild: the child already has a parent; ignored");
    return;
  }
  // The child has no parent at this point, but it may still be this node or the root above it. A
  // loop in the tree would make the recursive walks endless.
  for (const Node* n = this; n; n = n->parent_) {
    if (n == child) {
      logLine("Node::addChild: a node cannot be added below itself; ignored");
      return;
    }
  }
  child->retain();
  child->parent_ = this;
  child->zOrder_ = zOrder;
  child->tag_ = tag;
  child->arrival_ = nextArrival();
  // The new child has the latest arrival, so appending keeps a sorted list sorted unless the last
  // sibling has a higher zOrder_. After siblings at 0 and 5, adding another 5 needs no sort, while
  // adding 3 does.
  if (!children_.empty() && !childrenDirty_ && children_.back()->zOrder_ > zOrder) childrenDirty_ = true;
  children_.push_back(child);
  // Under a running parent the child is brought up at once, with both callbacks. Otherwise it
  // waits for this node's own onEnter.
  if (running_) {
    child->onEnter();
    child->onEnterTransitionDidFinish();
  }
}

Node* Node::getChildByTag(int tag) const {
  if (tag == kInvalidTag) return nullptr;
  // Sorting first makes the result definite when siblings share a tag: the lowest in drawing order
  // is returned.
  sortChildrenIfNeeded();
  for (Node* child : children_) {
    if (child->tag_ == tag) return child;
  }
  return nullptr;
}

void Node::removeChild(Node* child, bool cleanup) {
  if (!child || child->parent_ != this) return;
  // The callbacks below may drop the parent's reference, so this one keeps the child valid to the
  // end of the function.
  RefPtr<Node> keep(child);
  // The exit callbacks run while the child is still in the list and parent_ is still set, so they
  // can reach the rest of the tree.
  if (child->running_) {
    child->onExitTransitionDidStart();
    child->onExit();
  }
  // Without cleanup the actions and schedules survive, paused by onExit, and resume when the child
  // is entered again.
  if (cleanup) child->cleanup();
  // The exit callbacks may already have detached it.
  auto it = std::find(children_.begin(), children_.end(), child);
  // In that case the parent's reference has already been given back, and a second release would
  // take one belonging to another holder.
  if (it == children_.end() || child->parent_ != this) return;
  children_.erase(it);
  child->parent_ = nullptr;
  child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
  if (Node* child = getChildByTag(tag)) {
    removeChild(child, cleanup);
  } else {
    logLine("Node::removeChildByTag: no child with tag %d", tag);
  }
}

void Node::removeFromParent(bool cleanup) {
  if (parent_) parent_->removeChild(this, cleanup);
}

void Node::removeAllChildren(bool cleanup) {
  std::vector<Node*> removed;
  // The list is emptied before any callback runs, so children added by a callback stay and do not
  // disturb the loop. A nested removeChild finds no entry and returns, leaving the release to this
  // loop.
  removed.swap(children_);
  childrenDirty_ = false;
  for (Node* child : removed) {
    if (child->running_) {
      child->onExitTransitionDidStart();
      child->onExit();
    }
    if (cleanup) child->cleanup();
    child->parent_ = nullptr;
    child->release();
  }
}

void Node::reorderChild(Node* child, int zOrder) {
  if (!child || child->parent_ != this) return;
  child->zOrder_ = zOrder;
  // A fresh arrival puts the child after its equals, so even an unchanged zOrder moves it to the
  // end of its group.
  child->arrival_ = nextArrival();
  childrenDirty_ = true;
}

const std::vector<Node*>& Node::getChildren() const {
  sortChildrenIfNeeded();
  return children_;
}

void Node::sortChildrenIfNeeded() const {
  if (!childrenDirty_) return;
  // std::sort is not stable; the unique arrival_ values settle ties and keep equal zOrder_
  // siblings in order of arrival.
  std::sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
    return a->zOrder_ != b->zOrder_ ? a->zOrder_ < b->zOrder_ : a->arrival_ < b->arrival_;
  });
  childrenDirty_ = false;
}

// --- geometry ---

Rect Node::boundingBox() const {
  return nodeToParentTransform().applyToRect({0, 0, contentSize_.width, contentSize_.height});
}

AffineTransform Node::nodeToParentTransform() const {
  // Clockwise degrees in a y-up space turn the other way from the maths convention.
  const float radians = -rotation_ * std::numbers::pi_v<float> / 180.0f;
  const float c = std::cos(radians), s = std::sin(radians);
  const Vec2 anchor = getAnchorPointInPoints();
  // The node's x axis maps to (a, b) and its y axis to (c, d), both already scaled.
  AffineTransform t{c * scaleX_, s * scaleX_, -s * scaleY_, c * scaleY_, position_.x, position_.y};
  // Normally the anchor point lands on position_. With ignoreAnchor_ an unturned, unscaled node
  // has its origin there instead, though it still turns and scales about the anchor. For anchor
  // (50, 50), position (0, 0) and scale 2, tx is -100 normally and 50 - 100 = -50 here.
  if (ignoreAnchor_) {
    t.tx += anchor.x;
    t.ty += anchor.y;
  }
  // Turn and scale about the anchor point.
  t.tx -= t.a * anchor.x + t.c * anchor.y;
  t.ty -= t.b * anchor.x + t.d * anchor.y;
  return t;
}

AffineTransform Node::nodeToWorldTransform() const {
  AffineTransform t = nodeToParentTransform();
  // Ancestors are multiplied in on the left, so a local point passes through this node's transform
  // first and the root's last.
  for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform().concat(t);
  return t;
}

AffineTransform Node::worldToNodeTransform() const {
  return nodeToWorldTransform().inverse();
}

Vec2 Node::convertToNodeSpace(Vec2 world) const {
  return worldToNodeTransform().apply(world);
}

Vec2 Node::convertToWorldSpace(Vec2 local) const {
  return nodeToWorldTransform().apply(local);
}

Vec2 Node::convertToNodeSpaceAR(Vec2 world) const {
  return convertToNodeSpace(world) - getAnchorPointInPoints();
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const {
  return convertToNodeSpace(touch->getLocation());
}

Vec2 Node::convertTouchToNodeSpaceAR(const Touch* touch) const {
  return convertToNodeSpaceAR(touch->getLocation());
}

// --- colour ---

uint8_t Node::getDisplayedOpacity() const {
  // The flag that counts is the parent's, not this node's. The recursion climbs until it meets a
  // parent that does not cascade.
  if (parent_ && parent_->cascadeOpacity_) return multiplyOpacity(opacity_, parent_->getDisplayedOpacity());
  return opacity_;
}

Color3B Node::getDisplayedColor() const {
  if (parent_ && parent_->cascadeColor_) return multiplyColor(color_, parent_->getDisplayedColor());
  return color_;
}

// --- lifecycle ---

void Node::onEnter() {
  // Set before the children are entered, so a child that a callback adds here is entered by
  // addChild itself. The running_ test in the loop then prevents a second onEnter.
  running_ = true;
  resumeSchedulerAndActions();
  ChildSnapshot snapshot(children_);
  for (Node* child : snapshot.nodes()) {
    if (child->parent_ == this && !child->running_) child->onEnter();
  }
}

void Node::onEnterTransitionDidFinish() {
  ChildSnapshot snapshot(children_);
  for (Node* child : snapshot.nodes()) {
    if (child->parent_ == this) child->onEnterTransitionDidFinish();
  }
}

void Node::onExitTransitionDidStart() {
  ChildSnapshot snapshot(children_);
  for (Node* child : snapshot.nodes()) {
    if (child->parent_ == this) child->onExitTransitionDidStart();
  }
}

void Node::onExit() {
  pauseSchedulerAndActions();
  // Cleared before the children exit, so a child added by one of their callbacks is not entered
  // under a node that is leaving.
  running_ = false;
  ChildSnapshot snapshot(children_);
  for (Node* child : snapshot.nodes()) {
    if (child->parent_ == this && child->running_) child->onExit();
  }
}

void Node::cleanup() {
  stopAllActions();
  unscheduleAllSelectors();
  ChildSnapshot snapshot(children_);
  for (Node* child : snapshot.nodes()) {
    if (child->parent_ == this) child->cleanup();
  }
}

// --- actions ---

Action* Node::runAction(Action* action) {
  if (!action) {
    logLine("Node::runAction: null action ignored");
    return nullptr;
  }
  // An action given to a node that is not running starts paused, and onEnter resumes it.
  actions().addAction(action, this, !running_);
  return action;
}

void Node::stopAllActions() {
  actions().removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
  // An action that belongs to another node is left alone.
  if (action && action->getTarget() == this) actions().removeAction(action);
}

void Node::stopActionByTag(int tag) {
  actions().removeActionByTag(tag, this);
}

void Node::stopAllActionsExceptTags(int keepTag1, int keepTag2) {
  actions().removeAllActionsFromTargetExceptTags(this, keepTag1, keepTag2);
}

Action* Node::getActionByTag(int tag) const {
  return actions().getActionByTag(tag, this);
}

int Node::numberOfRunningActions() const {
  return actions().numberOfRunningActionsInTarget(this);
}

// --- schedules ---

void Node::scheduleUpdate(int priority) {
  scheduler().scheduleUpdate(this, priority, !running_);
}

void Node::unscheduleUpdate() {
  scheduler().unscheduleUpdate(this);
}

void Node::schedule(const std::string& key, std::function<void(float)> fn, float interval, bool paused) {
  scheduler().schedule(this, key, std::move(fn), interval, paused || !running_);
}

void Node::unschedule(const std::string& key) {
  scheduler().unschedule(this, key);
}

bool Node::isScheduled(const std::string& key) const {
  return scheduler().isScheduled(this, key);
}

void Node::unscheduleAllSelectors() {
  scheduler().unscheduleAllForTarget(this);
}

void Node::pauseSchedulerAndActions() {
  scheduler().pauseTarget(this);
  actions().pauseTarget(this);
}

void Node::resumeSchedulerAndActions() {
  scheduler().resumeTarget(this);
  actions().resumeTarget(this);
}

// --- drawing ---

void Node::visit(RenderContext& ctx) {
  if (!visible_) return;
  // The caller's values are saved here and put back at the end, so a visit leaves these parts of
  // the context as it found them.
  const AffineTransform parentTransform = ctx.transform;
  const uint8_t parentOpacity = ctx.opacity;
  const Color3B parentColor = ctx.color;
  ctx.transform = parentTransform.concat(nodeToParentTransform());
  // Same rule as getDisplayedOpacity, but the parent's result comes from the context, which spares
  // a climb to the root for each node.
  ctx.opacity = parent_ && parent_->cascadeOpacity_ ? multiplyOpacity(opacity_, parentOpacity) : opacity_;
  ctx.color = parent_ && parent_->cascadeColor_ ? multiplyColor(color_, parentColor) : color_;
  const uint8_t ownOpacity = ctx.opacity;
  const Color3B ownColor = ctx.color;
  const AffineTransform ownTransform = ctx.transform;

  sortChildrenIfNeeded();
  size_t i = 0;
  // Relies on the sort: children at -2, -1, 0 and 3 are drawn as -2, -1, this node, 0, 3.
  for (; i < children_.size() && children_[i]->zOrder_ < 0; ++i) children_[i]->visit(ctx);
  draw(ctx);
  for (; i < children_.size(); ++i) {
    // A child may have changed the shared context values; every sibling starts from this node's.
    ctx.transform = ownTransform;
    ctx.opacity = ownOpacity;
    ctx.color = ownColor;
    children_[i]->visit(ctx);
  }
  ctx.transform = parentTransform;
  ctx.opacity = parentOpacity;
  ctx.color = parentColor;
}

}  // namespace eng
