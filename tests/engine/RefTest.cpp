/*
 * Follows reference counts through the autorelease pool, parents and RefPtr, mostly by watching
 * when a journaled node reports its destruction. A step or an explicit drain gives up the pool's
 * references.
 */
#include "EngineTestSupport.h"

namespace eng::test {
namespace {

using RefTest = EngineTest;

TEST_F(RefTest, AutoreleasedObjectLivesUntilTheFrameEnds) {
  std::vector<std::string> journal;
  JournalNode::create("n", &journal);
  EXPECT_TRUE(journal.empty());
  step(0.016f);
  EXPECT_EQ(journal, std::vector<std::string>{"n:destroyed"});
}

TEST_F(RefTest, ParentKeepsChildAliveAndRemovalLetsItGo) {
  std::vector<std::string> journal;
  Node* parent = Node::create();
  // The step below drains the pool, which would otherwise take the parent and its child with it.
  RefPtr<Node> keepParent(parent);
  parent->addChild(JournalNode::create("child", &journal));
  step(0.016f);
  EXPECT_TRUE(journal.empty());
  parent->removeAllChildren();
  EXPECT_EQ(journal, (std::vector<std::string>{"child:cleanup", "child:destroyed"}));
}

TEST_F(RefTest, RefPtrHoldsAReference) {
  std::vector<std::string> journal;
  {
    RefPtr<Node> held(JournalNode::create("held", &journal));
    // One reference is the pool's and one is held's; the drain takes the first away.
    EXPECT_EQ(held->refCount(), 2);
    AutoreleasePool::instance().drain();
    EXPECT_EQ(held->refCount(), 1);
    RefPtr<Node> copy = held;
    EXPECT_EQ(held->refCount(), 2);
  }
  EXPECT_EQ(journal, std::vector<std::string>{"held:destroyed"});
}

TEST_F(RefTest, ObjectsAutoreleasedWhileDrainingWaitForTheNextDrain) {
  auto* late = RefString::create("late");
  struct Releaser : Ref {
    explicit Releaser(Ref* r) : other(r) { other->retain(); }
    ~Releaser() override { other->autorelease(); }
    Ref* other;
  };
  (new Releaser(late))->autorelease();
  // Releasing the Releaser puts late back into the pool in mid-drain. That entry stays for the
  // second drain, so late is still readable in between.
  AutoreleasePool::instance().drain();
  EXPECT_EQ(AutoreleasePool::instance().size(), 1u);
  EXPECT_EQ(late->str(), "late");
  AutoreleasePool::instance().drain();
  EXPECT_EQ(AutoreleasePool::instance().size(), 0u);
}

}  // namespace
}  // namespace eng::test
