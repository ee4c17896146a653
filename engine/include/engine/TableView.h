#pragma once
// A scrolling list (vertical by default) whose cells come from a data source and are reused as they scroll
// out.
#include <vector>

#include "engine/Layer.h"

namespace eng {

class TableView;

class TableViewCell : public Node {
 public:
  static TableViewCell* create();
  int getIdx() const { return idx_; }
  void setIdx(int i) { idx_ = i; }
  void reset() { idx_ = -1; }

 protected:
  TableViewCell() = default;
  int idx_ = -1;
};

class TableViewDataSource {
 public:
  virtual ~TableViewDataSource() = default;
  virtual Size cellSizeForTable(TableView* table) = 0;
  // Take a cell from table->dequeueCell() when there is one, else create one.
  virtual TableViewCell* tableCellAtIndex(TableView* table, int idx) = 0;
  virtual int numberOfCellsInTableView(TableView* table) = 0;
};

class TableViewDelegate {
 public:
  virtual ~TableViewDelegate() = default;
  virtual void tableCellTouched(TableView* table, TableViewCell* cell) = 0;
};

enum class TableViewDirection { Vertical, Horizontal };

class TableView : public Layer {
 public:
  // Cell 0 is at the top; the view clips to its size.
  static TableView* create(TableViewDataSource* dataSource, Size viewSize);
  ~TableView() override;
  // Horizontal lists put cell 0 at the left and scroll sideways. Lays the cells out again.
  void setDirection(TableViewDirection d);
  TableViewDirection getDirection() const { return direction_; }
  void setDelegate(TableViewDelegate* d) { delegate_ = d; }
  void reloadData();
  TableViewCell* dequeueCell();
  // The visible cell with that index, or null.
  TableViewCell* cellAtIndex(int idx) const;
  Size getViewSize() const { return viewSize_; }
  // Scroll offset: 0 shows the first cell at the top (left); grows as the list scrolls up (left).
  void setScrollOffset(float offset);
  float getScrollOffset() const { return offset_; }
  float maxScrollOffset() const;
  Node* getContainer() const { return container_; }

  bool touchBegan(Touch* touch) override;
  void touchMoved(Touch* touch) override;
  void touchEnded(Touch* touch) override;
  void touchCancelled(Touch* touch) override;
  void visit(RenderContext& ctx) override;

 private:
  TableView(TableViewDataSource* dataSource, Size viewSize);
  void layoutVisibleCells();
  void moveCellOutOfSight(TableViewCell* cell);
  // Length of one cell and of the view along the scrolling axis.
  float cellLength() const;
  float viewLength() const;
  Vec2 cellOrigin(int idx) const;
  TableViewDataSource* dataSource_;
  TableViewDelegate* delegate_ = nullptr;
  Size viewSize_;
  TableViewDirection direction_ = TableViewDirection::Vertical;
  float offset_ = 0;
  Node* container_;                        // child
  std::vector<TableViewCell*> used_;       // in container
  std::vector<TableViewCell*> freeCells_;  // retained, out of the tree
  bool dragging_ = false, moved_ = false;
  Vec2 touchStart_;
};

}  // namespace eng
