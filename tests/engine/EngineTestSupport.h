#pragma once
// Shared by the engine tests: a clean director per test, and a few recording nodes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"

namespace eng::test {

// Every test starts from the director's first state and leaves nothing behind in the pool.
class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override { Director::instance().reset(); }
  void TearDown() override {
    Director::instance().reset();
    AutoreleasePool::instance().drain();
  }
  static Director& director() { return Director::instance(); }
  static void step(float dt) { Director::instance().mainLoop(dt); }
  // A scene already running, to hang nodes on.
  static Scene* runningScene() {
    Scene* scene = Scene::create();
    Director::instance().runWithScene(scene);
    return scene;
  }
};

// A node or scene that appends "<name>:<event>" to a shared journal for each lifecycle call.
template <class Base>
class Journaled : public Base {
 public:
  static Journaled* create(std::string name, std::vector<std::string>* journal) {
    auto* n = new Journaled(std::move(name), journal);
    n->autorelease();
    return n;
  }
  void onEnter() override {
    note("enter");
    Base::onEnter();
  }
  void onEnterTransitionDidFinish() override {
    note("enterDone");
    Base::onEnterTransitionDidFinish();
  }
  void onExit() override {
    note("exit");
    Base::onExit();
  }
  void cleanup() override {
    note("cleanup");
    Base::cleanup();
  }
  ~Journaled() override { note("destroyed"); }

 private:
  Journaled(std::string name, std::vector<std::string>* journal)
      : name_(std::move(name)), journal_(journal) {}
  void note(const char* event) { journal_->push_back(name_ + ":" + event); }
  std::string name_;
  std::vector<std::string>* journal_;
};
using JournalNode = Journaled<Node>;
using JournalScene = Journaled<Scene>;

}  // namespace eng::test
