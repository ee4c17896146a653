/*
 * Shows a scrolling list of equally long cells and keeps just those in view as children of a
 * container node. Reloads and drags both go through setScrollOffset(), which clamps the offset and
 * calls layoutVisibleCells(). That moves the container, retires cells that left the view to
 * freeCells_ and asks the data source for the missing ones; the source can take a retired cell
 * back with dequeueCell(). Index 0 of a vertical list is at the top with y pointing up, so a
 * growing offset moves the container up.
 */
#include "engine/TableView.h"

#include <algorithm>
#include <cmath>

#include "EngineInternal.h"
#include "engine/Log.h"
#include "engine/Renderer.h"

namespace eng {

namespace {

// A finger that strays less than this (design units) is still tapping, not dragging.
constexpr float kTapSlop = 8;

}  // namespace

TableViewCell* TableViewCell::create() {
  return detail::autoreleased(new TableViewCell());
}

TableView* TableView::create(TableViewDataSource* dataSource, Size viewSize) {
  auto* table = new TableView(dataSource, viewSize);
  table->autorelease();
  // Runs after construction because it passes the table to the data source's callbacks.
  table->reloadData();
  return table;
}

TableView::TableView(TableViewDataSource* dataSource, Size viewSize)
    : dataSource_(dataSource), viewSize_(viewSize), container_(Node::create()) {
  setContentSize(viewSize);
  addChild(container_);
  setTouchEnabled(true);
}

TableView::~TableView() {
  // The pool owns one reference per cell. used_ owns none; its cells are held by the container.
  for (TableViewCell* cell : freeCells_) cell->release();
}

void TableView::setDirection(TableViewDirection d) {
  direction_ = d;
  reloadData();
}

float TableView::cellLength() const {
  if (!dataSource_) return 0;
  Size s = dataSource_->cellSizeForTable(const_cast<TableView*>(this));
  return direction_ == TableViewDirection::Vertical ? s.height : s.width;
}

float TableView::viewLength() const {
  return direction_ == TableViewDirection::Vertical ? viewSize_.height : viewSize_.width;
}

float TableView::maxScrollOffset() const {
  if (!dataSource_) return 0;
  int count = dataSource_->numberOfCellsInTableView(const_cast<TableView*>(this));
  // Ten cells of 50 in a view of 300 can scroll by 200. Four cells would give -100, so the maximum
  // becomes 0 and the list stays put.
  return std::max(0.0f, float(count) * cellLength() - viewLength());
}

// In a vertical view of 300 with cells of 50, index 0 sits at y 250 and index 6 at -50, below the
// view until the container moves up.
Vec2 TableView::cellOrigin(int idx) const {
  if (direction_ == TableViewDirection::Vertical)
    return {0, viewSize_.height - float(idx + 1) * cellLength()};
  return {float(idx) * cellLength(), 0};
}

void TableView::setScrollOffset(float offset) {
  // clamp cannot bound a NaN, which would then spread into the container's position and the index
  // range.
  if (std::isnan(offset)) return;
  offset_ = std::clamp(offset, 0.0f, maxScrollOffset());
  layoutVisibleCells();
}

// The retain comes first because the container may hold the last reference. It becomes the pool's
// reference. The caller must take the cell out of used_.
void TableView::moveCellOutOfSight(TableViewCell* cell) {
  cell->retain();
  freeCells_.push_back(cell);
  cell->reset();
  container_->removeChild(cell, true);
}

// The scroll position survives a reload, except that it is clamped to the new content length.
void TableView::reloadData() {
  for (TableViewCell* cell : used_) moveCellOutOfSight(cell);
  used_.clear();
  setScrollOffset(offset_);
}

TableViewCell* TableView::dequeueCell() {
  if (freeCells_.empty()) return nullptr;
  TableViewCell* cell = freeCells_.front();
  freeCells_.erase(freeCells_.begin());
  // Our reference goes to the pool; the container takes its own when the cell is placed.
  cell->autorelease();
  return cell;
}

TableViewCell* TableView::cellAtIndex(int idx) const {
  for (TableViewCell* cell : used_)
    if (cell->getIdx() == idx) return cell;
  return nullptr;
}

void TableView::layoutVisibleCells() {
  container_->setPosition(direction_ == TableViewDirection::Vertical ? Vec2(0, offset_) : Vec2(-offset_, 0));
  const float length = cellLength();
  const int count = dataSource_ ? dataSource_->numberOfCellsInTableView(this) : 0;
  int first = 0, last = -1;
  if (length > 0 && count > 0) {
    // With offset 120, length 50 and view 300, first is floor(2.4) = 2 and last is ceil(8.4) - 1 =
    // 8. At offset 100 last is 7, so a cell that merely touches the far edge is not made.
    first = std::clamp(static_cast<int>(std::floor(offset_ / length)), 0, count - 1);
    last = std::clamp(static_cast<int>(std::ceil((offset_ + viewLength()) / length)) - 1, 0, count - 1);
  }

  // Retiring comes before filling, so cells that just left can be reused for the indices that just
  // appeared.
  for (auto it = used_.begin(); it != used_.end();) {
    int idx = (*it)->getIdx();
    if (idx < first || idx > last) {
      moveCellOutOfSight(*it);
      it = used_.erase(it);
    } else {
      ++it;
    }
  }
  // Without cells the range is 0 to -1 and the loop does not run, so a null data source is not
  // called.
  for (int idx = first; idx <= last; ++idx) {
    if (cellAtIndex(idx)) continue;
    TableViewCell* cell = dataSource_->tableCellAtIndex(this, idx);
    if (!cell) {
      logLine("TableView: the data source gave no cell for index %d", idx);
      continue;
    }
    cell->setIdx(idx);
    cell->setAnchorPoint({0, 0});
    cell->setPosition(cellOrigin(idx));
    if (cell->getParent() != container_) container_->addChild(cell);
    used_.push_back(cell);
  }
}

bool TableView::touchBegan(Touch* touch) {
  if (!visible_ || !running_) return false;
  Vec2 p = convertTouchToNodeSpace(touch);
  if (!Rect(0, 0, viewSize_.width, viewSize_.height).containsPoint(p)) return false;
  dragging_ = true;
  moved_ = false;
  touchStart_ = touch->getLocation();
  return true;
}

void TableView::touchMoved(Touch* touch) {
  if (!dragging_) return;
  Vec2 location = touch->getLocation();
  // Once past the slop, moved_ stays set, so returning to the start does not count as a tap.
  // touchStart_ has not moved until then: a finger going 100, 105, 110 first scrolls by 10, not 5.
  if (!moved_ && location.distance(touch->getStartLocation()) < kTapSlop) return;
  moved_ = true;
  // touchStart_ is where the list last followed the finger.
  Vec2 delta = location - touchStart_;
  touchStart_ = location;
  setScrollOffset(direction_ == TableViewDirection::Vertical ? offset_ + delta.y : offset_ - delta.x);
}

void TableView::touchEnded(Touch* touch) {
  if (!dragging_) return;
  dragging_ = false;
  if (moved_ || !delegate_) return;
  Vec2 p = convertTouchToNodeSpace(touch);
  const float length = cellLength();
  if (length <= 0 || !Rect(0, 0, viewSize_.width, viewSize_.height).containsPoint(p)) return;
  // Distance from the start of the list. In a vertical view of 300 with offset 120 and cells of
  // 50, a tap at y 260 gives 160, which is index 3.
  float along = direction_ == TableViewDirection::Vertical ? viewSize_.height - p.y + offset_ : p.x + offset_;
  TableViewCell* cell = cellAtIndex(static_cast<int>(std::floor(along / length)));
  if (cell) delegate_->tableCellTouched(this, cell);
}

void TableView::touchCancelled(Touch* touch) {
  (void)touch;
  dragging_ = false;
}

void TableView::visit(RenderContext& ctx) {
  if (!visible_) return;
  // The context holds the parent's transform until Node::visit steps into this node.
  const AffineTransform toWorld = ctx.transform.concat(nodeToParentTransform());
  ctx.renderer().pushClip(toWorld.applyToRect(Rect(0, 0, viewSize_.width, viewSize_.height)));
  Node::visit(ctx);
  ctx.renderer().popClip();
}

}  // namespace eng
