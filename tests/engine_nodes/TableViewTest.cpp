/*
 * Checks which cells a TableView keeps alive, how it reuses them, and how it answers scrolling,
 * drags and taps. The fixture puts a 100 x 100 table with ten rows of 40 into a running scene, and
 * one ListSource both supplies the cells and receives the taps. Tests change the offset directly
 * or send touches through the director's dispatcher, then compare the cells in the container and
 * the source's counters with expected rows. Changes to the source take effect through reloadData.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "RecordingRenderer.h"
#include "engine/Director.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"
#include "engine/TableView.h"
#include "engine/Texture.h"
#include "engine/Touch.h"

namespace eng {
namespace {

// Counts creation and serving separately, which is how the tests tell a reused cell from a new
// one: created rises only when the table has no spare cell to offer, while served grows with each
// request.
class ListSource : public TableViewDataSource, public TableViewDelegate {
 public:
  Size cellSizeForTable(TableView*) override { return cellSize; }
  TableViewCell* tableCellAtIndex(TableView* table, int idx) override {
    (void)idx;
    // The spare cell must be asked for first, or nothing would ever be reused. The index isn't
    // written to the cell here; the tests read it back from the cell all the same, so the table
    // sets it.
    TableViewCell* cell = table->dequeueCell();
    if (!cell) {
      cell = TableViewCell::create();
      ++created;
    }
    served.push_back(cell);
    return cell;
  }
  int numberOfCellsInTableView(TableView*) override { return count; }
  void tableCellTouched(TableView*, TableViewCell* cell) override { touched.push_back(cell->getIdx()); }

  int count = 10;
  Size cellSize{100, 40};
  int created = 0;
  std::vector<TableViewCell*> served;
  std::vector<int> touched;
};

// A 100 x 100 list of 40-unit rows at (10, 20) in a running scene.
class TableViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Director::instance().reset();
    scene = Scene::create();
    // Touches are sent through the director, so the table has to sit in the scene it runs.
    Director::instance().runWithScene(scene.get());
    table = TableView::create(&source, Size(100, 100));
    table->setDelegate(&source);
    table->setPosition({10, 20});
    scene->addChild(table.get());
    Director::instance().mainLoop(0);
  }
  void TearDown() override {
    // The fixture's references go before the director is reset, so they don't keep the table or
    // scene alive past it. The source, a plain member, still exists at this point.
    table.reset();
    scene.reset();
    Director::instance().reset();
  }

  std::vector<int> visibleIndices() const {
    std::vector<int> out;
    for (Node* child : table->getContainer()->getChildren())
      out.push_back(static_cast<TableViewCell*>(child)->getIdx());
    // Reuse can change the order of the children, so the indices are sorted before they are
    // compared.
    std::sort(out.begin(), out.end());
    return out;
  }

  // A touch in the table's own space, moved through `path` and lifted at its last point.
  void touchPath(const std::vector<Vec2>& path) {
    auto& dispatcher = Director::instance().getTouchDispatcher();
    Vec2 origin = table->getPosition();
    dispatcher.handleTouchAt(TouchPhase::Began, 1, origin + path.front());
    for (size_t i = 1; i < path.size(); ++i) dispatcher.handleTouchAt(TouchPhase::Moved, 1, origin + path[i]);
    dispatcher.handleTouchAt(TouchPhase::Ended, 1, origin + path.back());
  }

  ListSource source;
  RefPtr<Scene> scene;
  RefPtr<TableView> table;
};

std::vector<int> range(int first, int last) {
  std::vector<int> out;
  for (int i = first; i <= last; ++i) out.push_back(i);
  return out;
}

TEST_F(TableViewTest, OnlyTheVisibleCellsExistWithCellZeroAtTheTop) {
  EXPECT_EQ(visibleIndices(), range(0, 2));
  EXPECT_EQ(source.created, 3);
  // Row i has its top at 100 - 40 * i, and a cell's position is its lower left corner. Row 2
  // therefore sits at 20 - 40 = -20 and is half in view, while row 3 would start at -20 and is
  // out.
  const float tops[] = {100, 60, 20};
  for (int idx = 0; idx < 3; ++idx) {
    TableViewCell* cell = table->cellAtIndex(idx);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->getIdx(), idx);
    EXPECT_EQ(cell->getPosition(), Vec2(0, tops[idx] - 40));
  }
  EXPECT_EQ(table->cellAtIndex(3), nullptr);
  // Ten rows of 40 make 400 units, less the 100 in view.
  EXPECT_EQ(table->maxScrollOffset(), 300);
}

struct ScrollCase {
  float asked, offset;
  int first, last;
};

TEST_F(TableViewTest, ScrollingShowsTheRightCellsAndReusesTheRest) {
  // The view covers the stretch from offset to offset + 100. At 30 that is 30 to 130, which
  // reaches row 3 (it starts at 120). At 80, row 1 ends exactly on the edge and is not kept.
  // Requests outside 0 to 300 are clamped.
  const ScrollCase cases[] = {{0, 0, 0, 2},     {30, 30, 0, 3},    {45, 45, 1, 3}, {80, 80, 2, 4},
                              {300, 300, 7, 9}, {1000, 300, 7, 9}, {-50, 0, 0, 2}, {120, 120, 3, 5},
                              {NAN, 120, 3, 5}};  // not a number: stays where it was
  for (const ScrollCase& c : cases) {
    table->setScrollOffset(c.asked);
    EXPECT_EQ(table->getScrollOffset(), c.offset) << "asked " << c.asked;
    EXPECT_EQ(visibleIndices(), range(c.first, c.last)) << "asked " << c.asked;
    // Scrolling moves the container, so the cells keep their own positions inside it.
    EXPECT_EQ(table->getContainer()->getPosition(), Vec2(0, c.offset));
  }
  // Never more cells than can be seen at once (four rows of 40 in 100 units).
  EXPECT_EQ(source.created, 4);
}

TEST_F(TableViewTest, CellsThatScrollOutAreDequeuedForTheNewRows) {
  std::set<TableViewCell*> first(source.served.begin(), source.served.end());
  source.served.clear();
  table->setScrollOffset(120);  // rows 3..5: none of the first three is still in sight
  std::set<TableViewCell*> next(source.served.begin(), source.served.end());
  // Comparing sets leaves open which old cell serves which new row. The empty free list below
  // shows that the three cells are all in use again.
  EXPECT_EQ(next, first);
  EXPECT_EQ(source.created, 3);
  EXPECT_EQ(table->dequeueCell(), nullptr);
}

TEST_F(TableViewTest, ReloadDataFollowsTheNewCount) {
  table->setScrollOffset(200);
  source.count = 2;
  table->reloadData();
  // Two rows take 80 units, less than the view, so the largest offset is 0 and not -20, and the
  // old offset of 200 is pulled back to it.
  EXPECT_EQ(table->getScrollOffset(), 0);
  EXPECT_EQ(table->maxScrollOffset(), 0);
  EXPECT_EQ(visibleIndices(), range(0, 1));

  source.count = 0;
  table->reloadData();
  EXPECT_TRUE(visibleIndices().empty());

  source.count = 10;
  table->reloadData();
  EXPECT_EQ(visibleIndices(), range(0, 2));
  EXPECT_EQ(source.created, 3);  // the cells came back from the free list
}

TEST_F(TableViewTest, ReloadDataAsksForEveryVisibleCellAgain) {
  // Drops the requests made during setup, so only those caused by the reload are counted.
  source.served.clear();
  table->reloadData();
  EXPECT_EQ(source.served.size(), 3u);
  EXPECT_EQ(source.created, 3);
}

struct DragCase {
  float dy, offset;
};

TEST_F(TableViewTest, ADragScrollsAndClamps) {
  const DragCase cases[] = {{30, 30}, {1000, 300}, {-50, 0}};
  for (const DragCase& c : cases) {
    table->setScrollOffset(0);
    // With y up, dragging upwards by 30 raises the offset by 30. The drag of 1000 leaves the view
    // on the way and is still followed.
    touchPath({{50, 50}, {50, 50 + c.dy / 2}, {50, 50 + c.dy}});
    EXPECT_EQ(table->getScrollOffset(), c.offset) << "drag " << c.dy;
  }
  // The downward drag leaves the offset at 0, yet it doesn't count as a tap either: the finger's
  // travel decides.
  EXPECT_TRUE(source.touched.empty());
}

struct TapCase {
  float offset, y;
  int idx;
};

TEST_F(TableViewTest, ATapCallsTheDelegateWithTheCellUnderIt) {
  // The row is (100 - y + offset) / 40, rounded down. For offset 45 and y 5 that is 140 / 40, so
  // row 3; for offset 0 and y 40 it is 60 / 40, so row 1.
  const TapCase cases[] = {{0, 90, 0}, {0, 40, 1}, {45, 90, 1}, {45, 5, 3}};
  for (const TapCase& c : cases) {
    source.touched.clear();
    table->setScrollOffset(c.offset);
    touchPath({{50, c.y}, {52, c.y + 2}, {50, c.y}});  // a finger's jitter is still a tap
    EXPECT_EQ(source.touched, std::vector<int>{c.idx}) << "offset " << c.offset << " y " << c.y;
  }
}

TEST_F(TableViewTest, TouchesOutsideTheViewAreLeftAlone) {
  // The view ends at y = 100, so both touches here begin above it.
  touchPath({{50, 150}, {50, 190}});
  EXPECT_EQ(table->getScrollOffset(), 0);
  touchPath({{50, 150}});
  EXPECT_TRUE(source.touched.empty());
}

TEST_F(TableViewTest, DrawsItsCellsInsideAClipOfTheView) {
  Texture* texture = Texture::createWithPixels(2, 2, std::vector<uint8_t>(16, 255));
  // This sprite accounts for the single Triangles event; the cells themselves draw nothing.
  table->cellAtIndex(0)->addChild(Sprite::createWithTexture(texture));
  test::RecordingRenderer renderer;
  RenderContext ctx(renderer);
  scene->visit(ctx);
  using K = test::RecordingRenderer::Kind;
  ASSERT_EQ(renderer.kinds(), (std::vector<K>{K::PushClip, K::Triangles, K::PopClip}));
  // The clip is in world space: the table's position (10, 20) with its view size.
  EXPECT_EQ(renderer.events[0].clip, Rect(10, 20, 100, 100));
}

TEST_F(TableViewTest, HorizontalListsRunFromTheLeft) {
  table->setDirection(TableViewDirection::Horizontal);
  source.cellSize = {40, 100};
  // The direction and the new cell size are both in place before the reload lays the cells out
  // again.
  table->reloadData();
  EXPECT_EQ(visibleIndices(), range(0, 2));
  EXPECT_EQ(table->cellAtIndex(1)->getPosition(), Vec2(40, 0));
  // Here a drag to the left raises the offset: 80 - 50 = 30. The view then covers 30 to 130 and
  // the fourth cell, which starts at 120, comes in.
  touchPath({{80, 50}, {65, 50}, {50, 50}});
  EXPECT_EQ(table->getScrollOffset(), 30);
  EXPECT_EQ(table->getContainer()->getPosition(), Vec2(-30, 0));
  EXPECT_EQ(visibleIndices(), range(0, 3));
  touchPath({{15, 50}});  // 15 + 30 = 45 along the list: the second cell
  EXPECT_EQ(source.touched, std::vector<int>{1});
}

}  // namespace
}  // namespace eng
