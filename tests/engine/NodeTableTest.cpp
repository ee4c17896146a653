#include <gtest/gtest.h>

#include <vector>

#include "engine/NodeTable.h"

namespace eng::test {
namespace {

struct Jobs {
  int count = 0;
  bool idle() const { return count == 0; }
};
using Table = NodeTable<Jobs>;

// The table never looks inside a node, so plain addresses stand in for them; one address can be handed
// out again, as the allocator does when a node dies and a new one takes its place.
class NodeTableTest : public ::testing::Test {
 protected:
  Node* node(size_t i) { return reinterpret_cast<Node*>(&cells[i]); }
  std::vector<Node*> order() {
    std::vector<Node*> out;
    for (size_t i = 0; i < table.rowCount(); ++i) {
      if (!table.row(i).dropped) out.push_back(table.row(i).target);
    }
    return out;
  }
  std::vector<int> cells = std::vector<int>(4096);
  Table table;
};

TEST_F(NodeTableTest, EntriesKeepTheOrderOfTheirFirstClaimAndAnEntryInUseKeepsItsPause) {
  table.claim(node(2), false).work.count = 1;
  table.claim(node(0), true).work.count = 1;
  table.claim(node(1), false).work.count = 1;
  // Claimed again in use: same place, same pause, whatever the caller would give a new one.
  EXPECT_EQ(&table.claim(node(0), false), table.find(node(0)));
  EXPECT_TRUE(table.isPaused(node(0)));
  table.pause(node(2));
  EXPECT_EQ(&table.claim(node(2), false), table.find(node(2)));
  EXPECT_TRUE(table.isPaused(node(2)));
  EXPECT_EQ(order(), (std::vector<Node*>{node(2), node(0), node(1)}));
}

TEST_F(NodeTableTest, ANewNodeWhereADeadOneLeftAVacantEntryTakesItOverAfresh) {
  Table::Entry& old = table.claim(node(3), false);
  old.work.count = 1;
  table.claim(node(4), false).work.count = 1;
  // The node dies before the sweep: its work is gone, its entry still sits at its address.
  old.work.count = 0;
  // The new node is not running yet: its entry must start paused, not carry the dead node's state.
  Table::Entry& reused = table.claim(node(3), true);
  EXPECT_EQ(&reused, &old);
  EXPECT_TRUE(reused.paused);
  EXPECT_EQ(order(), (std::vector<Node*>{node(3), node(4)}));
  // Taken over, it is in use again and no sweep drops it.
  reused.work.count = 1;
  table.dropIfVacant(node(3));
  EXPECT_EQ(table.find(node(3)), &reused);
}

TEST_F(NodeTableTest, OnlyVacantEntriesAreDroppedAndADroppedAddressStartsAtTheEnd) {
  table.claim(node(0), false);  // vacant from the start
  table.claim(node(1), false).work.count = 1;
  table.pause(node(2));  // paused with no work: the pause must survive
  table.claim(node(3), false);
  table.dropAllVacant();
  EXPECT_EQ(table.find(node(0)), nullptr);
  EXPECT_EQ(table.find(node(3)), nullptr);
  EXPECT_TRUE(table.isPaused(node(2)));
  EXPECT_EQ(table.size(), 2u);
  table.claim(node(0), false).work.count = 1;
  EXPECT_EQ(order(), (std::vector<Node*>{node(1), node(2), node(0)}));
  EXPECT_TRUE(table.resume(node(2)));
  EXPECT_FALSE(table.resume(node(2)));
  table.dropIfVacant(node(2));
  EXPECT_EQ(order(), (std::vector<Node*>{node(1), node(0)}));
}

TEST_F(NodeTableTest, EntriesKeepTheirAddressWhileOthersAreAdded) {
  Table::Entry& first = table.claim(node(0), false);
  first.work.count = 7;
  for (size_t i = 1; i < cells.size(); ++i) table.claim(node(i), false).work.count = 1;
  EXPECT_EQ(table.find(node(0)), &first);
  EXPECT_EQ(first.work.count, 7);
}

TEST_F(NodeTableTest, DroppingOneByOneKeepsTheRowsWithinTwiceTheLiveOnesAndTheSurvivorsFindable) {
  const size_t count = cells.size();
  for (size_t i = 0; i < count; ++i) table.claim(node(i), false).work.count = static_cast<int>(i) + 1;
  // Every node but each tenth dies, front to back, with a sweep after each death.
  for (size_t i = 0; i < count; ++i) {
    if (i % 10 == 0) continue;
    table.find(node(i))->work.count = 0;
    table.dropIfVacant(node(i));
    EXPECT_LE(table.rowCount(), 2 * table.size() + 65) << i;
  }
  EXPECT_LT(table.rowCount(), count);  // compacted at least once
  EXPECT_EQ(table.size(), (count + 9) / 10);
  std::vector<Node*> expected;
  for (size_t i = 0; i < count; i += 10) {
    expected.push_back(node(i));
    ASSERT_NE(table.find(node(i)), nullptr) << i;
    EXPECT_EQ(table.find(node(i))->work.count, static_cast<int>(i) + 1);
  }
  EXPECT_EQ(order(), expected);
}

}  // namespace
}  // namespace eng::test
