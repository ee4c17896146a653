/*
 * Checks the tree and the geometry of nodes: child order, lifecycle calls through a subtree,
 * refused parents, conversions between spaces, and the cascade of opacity and colour. Most cases
 * build a small detached tree and read the result straight back, without a step. Only the
 * lifecycle case needs a running scene, since a node enters when it joins one.
 */
#include "EngineTestSupport.h"

namespace eng::test {
namespace {

class NodeTest : public EngineTest {
 protected:
  // Kept in the fixture rather than in a test body, because journaled nodes still in the pool
  // write "destroyed" here when TearDown drains it.
  std::vector<std::string> journal;
};

void expectNear(Vec2 actual, Vec2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

TEST_F(NodeTest, ChildrenSortByZThenArrivalAndReorderMovesToTheEndOfItsZ) {
  Node* parent = Node::create();
  auto add = [&](int z, int tag) { parent->addChild(Node::create(), z, tag); };
  add(0, 1);
  add(-1, 2);
  add(0, 3);
  add(5, 4);
  add(-1, 5);
  auto tags = [&] {
    std::vector<int> out;
    for (Node* c : parent->getChildren()) out.push_back(c->getTag());
    return out;
  };
  // Z -1 holds 2 and 5, z 0 holds 1 and 3, z 5 holds 4, each group in order of arrival.
  EXPECT_EQ(tags(), (std::vector<int>{2, 5, 1, 3, 4}));
  // Giving a child the z it already has still moves it, so 2 goes behind 5. Tag 4 drops from z 5
  // to z 0 and lands behind 3.
  parent->reorderChild(parent->getChildByTag(2), -1);
  parent->reorderChild(parent->getChildByTag(4), 0);
  EXPECT_EQ(tags(), (std::vector<int>{5, 2, 1, 3, 4}));
  parent->removeChildByTag(1);
  EXPECT_EQ(parent->getChildByTag(1), nullptr);
  EXPECT_EQ(parent->getChildrenCount(), 4);
}

TEST_F(NodeTest, EnterAndExitRunThroughTheSubtree) {
  Node* parent = JournalNode::create("parent", &journal);
  parent->addChild(JournalNode::create("child", &journal));
  Scene* scene = runningScene();
  scene->addChild(parent);
  EXPECT_TRUE(parent->getChildren()[0]->isRunning());
  parent->removeFromParent(true);
  // Each phase covers the whole subtree, parent first, before the next begins. There is no
  // "destroyed" yet, as the pool still holds both nodes.
  EXPECT_EQ(journal,
            (std::vector<std::string>{"parent:enter", "child:enter", "parent:enterDone", "child:enterDone",
                                      "parent:exit", "child:exit", "parent:cleanup", "child:cleanup"}));
}

TEST_F(NodeTest, AddingANodeThatHasAParentOrItsOwnAncestorIsRefused) {
  LogCapture log;
  Node* a = Node::create();
  Node* b = Node::create();
  a->addChild(b);
  Node::create()->addChild(b);
  // b is already a child of a, so accepting this would close a loop. Each of the two refusals logs
  // one line.
  b->addChild(a);
  EXPECT_EQ(b->getParent(), a);
  EXPECT_EQ(a->getParent(), nullptr);
  EXPECT_EQ(log.lines().size(), 2u);
}

TEST_F(NodeTest, TransformUsesAnchorScaleAndClockwiseRotation) {
  Node* n = Node::create();
  n->setContentSize({100, 50});
  n->setAnchorPoint({0.5f, 0.5f});
  n->setPosition(200, 300);
  expectNear(n->convertToWorldSpace({50, 25}), {200, 300});  // the anchor sits on the position
  n->setRotation(90);
  expectNear(n->convertToWorldSpace({100, 25}), {200, 250});  // +x turns to -y: clockwise with y up
  n->setRotation(0);
  n->setScale(2);
  // The origin lies (-50, -25) from the anchor, doubled to (-100, -50), which gives (100, 250)
  // from the position (200, 300).
  expectNear(n->convertToWorldSpace({0, 0}), {100, 250});
  EXPECT_EQ(n->boundingBox(), Rect(100, 250, 200, 100));
  n->ignoreAnchorPointForPosition(true);
  n->setScale(1);
  expectNear(n->convertToWorldSpace({0, 0}), {200, 300});
}

TEST_F(NodeTest, WorldAndNodeSpaceConversionsGoThroughParents) {
  Node* parent = Node::create();
  parent->setPosition(100, 100);
  parent->setScale(0.5f);
  Node* child = Node::create();
  child->setContentSize({40, 40});
  child->setAnchorPoint({0.5f, 0.5f});
  child->setPosition(20, 0);
  parent->addChild(child);
  expectNear(child->convertToWorldSpace({20, 20}), {110, 100});
  expectNear(child->convertToNodeSpace({110, 100}), {20, 20});
  expectNear(child->convertToNodeSpaceAR({110, 100}), {0, 0});
  Touch touch(0, {120, 110}, {0, 0});
  // World (120, 110) is (40, 20) in the parent after undoing the move and the half scale. That is
  // (20, 20) from the child's anchor, hence (40, 40) from its corner.
  expectNear(child->convertTouchToNodeSpace(&touch), {40, 40});
  expectNear(child->convertTouchToNodeSpaceAR(&touch), {20, 20});
}

TEST_F(NodeTest, OpacityAndColourCascadeOnlyWhereTheParentAsks) {
  Node* parent = Node::create();
  Node* child = Node::create();
  parent->addChild(child);
  parent->setOpacity(128);
  parent->setColor({255, 0, 128});
  child->setOpacity(128);
  EXPECT_EQ(child->getDisplayedOpacity(), 128);
  EXPECT_EQ(child->getDisplayedColor(), (Color3B{255, 255, 255}));
  parent->setCascadeOpacityEnabled(true);
  parent->setCascadeColorEnabled(true);
  // 128 * 128 / 255 is about 64.25, shown as 64. Turning the cascade on updates the child without
  // setting its values again.
  EXPECT_EQ(child->getDisplayedOpacity(), 64);
  EXPECT_EQ(child->getDisplayedColor(), (Color3B{255, 0, 128}));
}

TEST_F(NodeTest, ApplyToRectBoundsTheTurnedCorners) {
  AffineTransform t{0, -1, 1, 0, 10, 0};  // a quarter turn clockwise, then moved
  // A point (x, y) goes to (10 + y, -x), so (0, 0) becomes (10, 0) and (4, 2) becomes (12, -4).
  // The bounds start at the lowest corner.
  EXPECT_EQ(t.applyToRect({0, 0, 4, 2}), Rect(10, -4, 2, 4));
}

}  // namespace
}  // namespace eng::test
