#pragma once
// Where actions, the nodes they drive and their lists of running actions live. A step walks the actions in
// the order they were run; once a scene has been torn down and built again, the general heap hands the new
// ones out from its free lists, scattered, and once they outgrow the caches every action stepped waits on
// memory. Here each size of block has chunks of its own and a free block is reused lowest address first,
// so objects made one after another lie one after another, and the step reads memory in order, however
// often scenes came and went before.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng {

// Main thread only, like the actions themselves. Chunks are kept for the run: its most actions alive at
// once. Blocks larger than kLargestBlock come from the general heap. Every block is kGranule-aligned.
class SceneMemory {
 public:
  SceneMemory() = default;
  SceneMemory(const SceneMemory&) = delete;
  SceneMemory& operator=(const SceneMemory&) = delete;
  ~SceneMemory();
  // The one every action and node is made in; never destroyed, as they may die during exit.
  static SceneMemory& shared();
  // In shared(), or on the general heap in a sanitizer build: its leak report and its quarantine of freed
  // blocks then see every object, where our chunks would hand a dead object's block straight out again.
  static void* allocateShared(size_t bytes);
  static void freeShared(void* block, size_t bytes);

  void* allocate(size_t bytes);
  // `bytes` as given to allocate().
  void free(void* block, size_t bytes);

  static constexpr size_t kGranule = 16;
  static constexpr size_t kLargestBlock = 256;
  static constexpr size_t kChunkBytes = 64 * 1024;

 private:
  struct Chunk;
  struct SizeClass {
    std::vector<Chunk*> chunks;  // by address
    size_t firstWithRoom = 0;    // no chunk before it has a free block
  };
  Chunk* addChunk(SizeClass& sizeClass, size_t blockBytes);
  SizeClass classes_[kLargestBlock / kGranule];
};

}  // namespace eng
