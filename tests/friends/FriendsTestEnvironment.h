#pragma once
// The map's atlas, a 640-wide window, a stand-in roll and scene, and a fresh controller for each test.
#include "engine/Node.h"
#include "engine/SpriteFrame.h"
#include "friends/FacebookController.h"
#include "shell/General.h"
#include "shell/ShellTestEnvironment.h"

class FriendsTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    General::windowSize = {640, 960};
    ASSERT_TRUE(eng::SpriteFrameCache::instance().addSpriteFramesWithFile("map_parts.plist"));
    roll = eng::Node::create();
    scene = eng::Scene::create();
    controller = FacebookController::create();
    // Level i stands at (10 i, 100 i) on the roll.
    controller->attach(roll.get(), scene.get(), [](int index) {
      return std::optional<eng::Vec2>({10.0f * index, 100.0f * index});
    });
  }
  void TearDown() override {
    FacebookController::destroy();
    ShellTest::TearDown();
  }
  // Where the avatar in that slot beside level number `level` stands, in a 640-wide window.
  static eng::Vec2 slot(int level, int k) {
    return {10.0f * (level - 1) + 110 + 20.0f * k, 100.0f * (level - 1) + 20};
  }
  std::vector<uint64_t> order() const {
    std::vector<uint64_t> ids;
    for (const auto& user : controller->users()) ids.push_back(user->getUserID());
    return ids;
  }

  eng::RefPtr<eng::Node> roll;
  eng::RefPtr<eng::Scene> scene;
  FacebookController* controller = nullptr;
};
