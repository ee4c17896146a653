#pragma once
// What the action manager and the scheduler keep per target node: one entry each, in the order their node
// first got one, with the node's pause.
#include <algorithm>
#include <cstddef>
#include <deque>
#include <unordered_map>

namespace eng {

class Node;

// `Work` is what an entry holds for its node; `work.idle()` says it holds nothing that still runs. An entry
// that is idle and not paused is vacant: it stays until it is dropped, and a node that gets an entry while
// a vacant one sits at its address (a new node allocated where a dead one was) takes it over afresh.
//
// Rows keep their address while entries are only added, so a pass over the rows may hold an entry while
// the code it runs adds others; dropping and compacting happen between passes only. Dropped rows are
// skipped until they outnumber the live ones, so dropping costs constant time per entry on average.
template <class Work>
class NodeTable {
 public:
  struct Entry {
    Node* target = nullptr;
    bool paused = false;
    bool dropped = false;  // out of the lookup; the row goes at the next compaction
    Work work;
    bool vacant() const { return !paused && work.idle(); }
  };

  Entry* find(const Node* target) {
    auto it = index_.find(target);
    return it == index_.end() ? nullptr : &rows_[it->second];
  }
  const Entry* find(const Node* target) const {
    auto it = index_.find(target);
    return it == index_.end() ? nullptr : &rows_[it->second];
  }

  // The target's entry, added at the end of the order if it has none. `pausedIfNew` applies to a new
  // entry and to a vacant one taken over; an entry in use keeps its pause.
  Entry& claim(Node* target, bool pausedIfNew) {
    auto [it, inserted] = index_.try_emplace(target, rows_.size());
    if (inserted) rows_.emplace_back();
    Entry& e = rows_[it->second];
    if (inserted || e.vacant()) {
      e.target = target;
      e.paused = pausedIfNew;
    }
    return e;
  }

  // A pause holds, also for work added later, until resumed.
  void pause(Node* target) { claim(target, true).paused = true; }
  // Whether the target was paused (and now is not).
  bool resume(const Node* target) {
    Entry* e = find(target);
    if (!e || !e->paused) return false;
    e->paused = false;
    return true;
  }
  bool isPaused(const Node* target) const {
    const Entry* e = find(target);
    return e && e->paused;
  }

  // Live entries.
  size_t size() const { return index_.size(); }
  // Rows in order, dropped ones included (their work is idle).
  size_t rowCount() const { return rows_.size(); }
  Entry& row(size_t i) { return rows_[i]; }

  // Between passes only.
  void dropIfVacant(const Node* target) {
    auto it = index_.find(target);
    if (it != index_.end() && rows_[it->second].vacant()) drop(it);
    compactIfSparse();
  }
  void dropAllVacant() {
    for (auto it = index_.begin(); it != index_.end();) {
      if (rows_[it->second].vacant()) {
        it = drop(it);
      } else {
        ++it;
      }
    }
    compactIfSparse();
  }

 private:
  using Index = std::unordered_map<const Node*, size_t>;
  static constexpr size_t kDroppedSlack = 64;

  Index::iterator drop(Index::iterator it) {
    rows_[it->second].dropped = true;
    ++droppedRows_;
    return index_.erase(it);
  }

  void compactIfSparse() {
    if (droppedRows_ <= index_.size() + kDroppedSlack) return;
    std::erase_if(rows_, [](const Entry& e) { return e.dropped; });
    droppedRows_ = 0;
    for (size_t i = 0; i < rows_.size(); ++i) index_[rows_[i].target] = i;
  }

  std::deque<Entry> rows_;
  Index index_;
  size_t droppedRows_ = 0;
};

}  // namespace eng
