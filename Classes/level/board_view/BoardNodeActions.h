#pragma once
// The tags of the board's nodes and the small node and action helpers the board's scene code shares.
#include <cstdio>
#include <functional>
#include <string>

#include "engine/Actions.h"
#include "engine/Node.h"
#include "engine/Random.h"

namespace board {

constexpr int kEffectTag = 64;               // exploding sprites, glows and marks
constexpr int kParticleTag = 1147;           // particle effects
constexpr int kLiftGlowTag = 4312;           // glow of a lifted or landed brick
constexpr int kCrackedColumnGlowTag = 4313;  // glow left in a column that holds a cracked brick
constexpr int kHeldGlowTag = 4314;           // such a glow after a row held it
constexpr int kGoalGlowTag = 280;            // plus the goal colour: the glow over a goal icon
constexpr int kJoltActionTag = 341;          // landing jolt
constexpr int kHoldActionTag = 555;          // keeps a node in place on screen while its layer slides down
constexpr int kExplosionActionTag = 556;     // the delayed explosion an exploding sprite carries
// Speeds of a lifted or dropped group: 2000 units a second up and down, a column every 25 ms sideways;
// the laser stands this far left of the group's centre.
constexpr float kSecondsPerUnit = 0.0005f;
constexpr float kSecondsPerColumn = 0.025f;
constexpr float kLaserOffset = 50;
constexpr float kRowHold = 50;
constexpr float kHoldTime = 0.15f;

// Removal at the end of an action: the node may be running the very action that removes it.
inline void removeNow(eng::Node* node) {
  node->retain();
  node->removeFromParent(true);
  node->autorelease();
}

// Moves a node to another parent at the given place (in the new parent's space), keeping it alive on the way.
inline void reparent(eng::Node* node, eng::Node* parent, eng::Vec2 at, int zOrder = 0,
                     int tag = eng::Node::kInvalidTag) {
  node->retain();
  node->removeFromParent(false);
  parent->addChild(node, zOrder, tag);
  node->setPosition(at);
  node->release();
}

inline eng::CallFuncN* removeSelf() {
  return eng::CallFuncN::create([](eng::Node* node) { removeNow(node); });
}

inline eng::Sequence* after(float delay, std::function<void()> fn) {
  return eng::Sequence::create({eng::DelayTime::create(delay), eng::CallFunc::create(std::move(fn))});
}

// What is left of a running hold move on `from`, started on `to` from the same point; nothing without one.
inline void continueHold(eng::Node* from, eng::Node* to) {
  auto* hold = dynamic_cast<eng::ActionInterval*>(from->getActionByTag(kHoldActionTag));
  if (!hold || hold->getDuration() <= 0) return;
  const float left = hold->getDuration() - hold->getElapsed();
  if (left <= 0) return;
  eng::Action* rest = eng::MoveBy::create(left, {0, kRowHold * left / hold->getDuration()});
  rest->setTag(kHoldActionTag);
  to->runAction(rest);
}

inline float holdTimeLeft(const eng::Node* node) {
  auto* hold = dynamic_cast<eng::ActionInterval*>(node->getActionByTag(kHoldActionTag));
  return hold ? hold->getDuration() - hold->getElapsed() : 0;
}

// One of `count` numbered effects ("glass_hit%d.m4a" with 1..count), drawn from the effects stream.
inline std::string randomNumberedEffect(const char* format, int count) {
  char name[48];
  std::snprintf(name, sizeof name, format,
                1 + static_cast<int>(eng::effectsRandom() % static_cast<uint32_t>(count)));
  return name;
}

}  // namespace board
