/*
 * Hands out small blocks from large aligned chunks, with one list of chunks for each block size in
 * granules. A bitmap in each chunk marks its free blocks, and masking a block's address finds its
 * chunk. Each list is sorted by address, and all chunks before firstWithRoom are full, so
 * allocation favours low addresses. Larger requests go to the heap, and chunks are kept until the
 * SceneMemory is destroyed.
 */
#include "engine/SceneMemory.h"

#include <algorithm>
#include <bit>
#include <new>

#if __has_include(<sanitizer/asan_interface.h>)
#include <sanitizer/asan_interface.h>
#endif
#if defined(__SANITIZE_ADDRESS__)
// Gives each shared block its own heap allocation, so the sanitizer tracks it separately.
#define QV_ACTIONS_ON_THE_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QV_ACTIONS_ON_THE_HEAP 1
#endif
#endif
#ifndef ASAN_POISON_MEMORY_REGION
#define ASAN_POISON_MEMORY_REGION(addr, size) ((void)(addr), (void)(size))
#define ASAN_UNPOISON_MEMORY_REGION(addr, size) ((void)(addr), (void)(size))
#endif

namespace eng {

namespace {
constexpr size_t kBitsPerWord = 64;
constexpr size_t kMaxBlocks = SceneMemory::kChunkBytes / SceneMemory::kGranule;
}  // namespace

// A chunk starts with this header; its blocks follow. Chunks are aligned to their size, so a block's
// chunk is its address rounded down.
struct SceneMemory::Chunk {
  size_t blockBytes;
  size_t capacity;
  size_t used = 0;
  size_t firstFreeWord = 0;  // no word before it has a free block
  // A set bit is a free block.
  uint64_t free[kMaxBlocks / kBitsPerWord] = {};

  // Rounds the header up to a multiple of 64: 100 bytes would give 128. Summed from the fields
  // because sizeof(Chunk) is not available inside the class; addChunk() checks the result.
  static constexpr size_t kBlocksOffset = (sizeof(size_t) * 4 + sizeof(free) + 63) / 64 * 64;

  explicit Chunk(size_t bytes) : blockBytes(bytes), capacity((kChunkBytes - kBlocksOffset) / bytes) {
    for (size_t i = 0; i < capacity; ++i) free[i / kBitsPerWord] |= uint64_t{1} << (i % kBitsPerWord);
  }
  char* blocks() { return reinterpret_cast<char*>(this) + kBlocksOffset; }
  bool full() const { return used == capacity; }

  // Needs a chunk that is not full, as the scan relies on finding a set bit.
  void* take() {
    while (free[firstFreeWord] == 0) ++firstFreeWord;
    uint64_t& word = free[firstFreeWord];
    const size_t bit = static_cast<size_t>(std::countr_zero(word));
    // Clears the lowest set bit: 1100 gives bit 2 and leaves 1000.
    word &= word - 1;
    ++used;
    return blocks() + (firstFreeWord * kBitsPerWord + bit) * blockBytes;
  }
  void give(void* block) {
    const size_t i = static_cast<size_t>(static_cast<char*>(block) - blocks()) / blockBytes;
    free[i / kBitsPerWord] |= uint64_t{1} << (i % kBitsPerWord);
    firstFreeWord = std::min(firstFreeWord, i / kBitsPerWord);
    --used;
  }
};

SceneMemory::~SceneMemory() {
  for (SizeClass& sizeClass : classes_) {
    for (Chunk* chunk : sizeClass.chunks) {
      ASAN_UNPOISON_MEMORY_REGION(chunk, kChunkBytes);
      chunk->~Chunk();
      ::operator delete (chunk, kChunkBytes, std::align_val_t{kChunkBytes});
    }
  }
}

// Never destroyed, so static destructors can still free their blocks at exit.
SceneMemory& SceneMemory::shared() {
  static auto* memory = new SceneMemory;
  return *memory;
}

void* SceneMemory::allocateShared(size_t bytes) {
#ifdef QV_ACTIONS_ON_THE_HEAP
  return ::operator new(bytes);
#else
  return shared().allocate(bytes);
#endif
}

void SceneMemory::freeShared(void* block, size_t bytes) {
#ifdef QV_ACTIONS_ON_THE_HEAP
  ::operator delete(block, bytes);
#else
  shared().free(block, bytes);
#endif
}

SceneMemory::Chunk* SceneMemory::addChunk(SizeClass& sizeClass, size_t blockBytes) {
  static_assert(std::has_single_bit(kChunkBytes));
  static_assert(sizeof(Chunk) <= Chunk::kBlocksOffset);
  auto* chunk = new (::operator new (kChunkBytes, std::align_val_t{kChunkBytes})) Chunk(blockBytes);
  ASAN_POISON_MEMORY_REGION(chunk->blocks(), kChunkBytes - Chunk::kBlocksOffset);
  // Keeps the list in address order, which free() needs for its binary search.
  auto at = std::lower_bound(sizeClass.chunks.begin(), sizeClass.chunks.end(), chunk);
  const size_t index = static_cast<size_t>(at - sizeClass.chunks.begin());
  sizeClass.chunks.insert(at, chunk);
  sizeClass.firstWithRoom = std::min(sizeClass.firstWithRoom, index);
  return chunk;
}

void* SceneMemory::allocate(size_t bytes) {
  // The heap's own alignment is only 8 bytes on 32-bit ARM.
  if (bytes > kLargestBlock) return ::operator new (bytes, std::align_val_t{kGranule});
  // Rounds up to whole granules; zero bytes still take one.
  const size_t granules = std::max<size_t>(1, (bytes + kGranule - 1) / kGranule);
  SizeClass& sizeClass = classes_[granules - 1];
  auto& chunks = sizeClass.chunks;
  // A reference, so the full chunks skipped here stay skipped for later calls.
  size_t& i = sizeClass.firstWithRoom;
  while (i < chunks.size() && chunks[i]->full()) ++i;
  Chunk* chunk = i < chunks.size() ? chunks[i] : addChunk(sizeClass, granules * kGranule);
  void* block = chunk->take();
  // Only the requested bytes are opened; the rounding after them stays poisoned and an overrun is
  // caught.
  ASAN_UNPOISON_MEMORY_REGION(block, bytes);
  return block;
}

// The size must match the one allocated, since it alone selects the heap or the size class.
void SceneMemory::free(void* block, size_t bytes) {
  if (!block) return;
  if (bytes > kLargestBlock) {
    ::operator delete (block, bytes, std::align_val_t{kGranule});
    return;
  }
  const size_t granules = std::max<size_t>(1, (bytes + kGranule - 1) / kGranule);
  SizeClass& sizeClass = classes_[granules - 1];
  // With chunks of 0x10000 bytes, a block at 0x7f2340 belongs to the chunk at 0x7f0000.
  auto* chunk = reinterpret_cast<Chunk*>(reinterpret_cast<uintptr_t>(block) & ~(kChunkBytes - 1));
  ASAN_POISON_MEMORY_REGION(block, granules * kGranule);
  chunk->give(block);
  auto at = std::lower_bound(sizeClass.chunks.begin(), sizeClass.chunks.end(), chunk);
  // This chunk has room again, so the next search must start no later than here.
  sizeClass.firstWithRoom =
      std::min(sizeClass.firstWithRoom, static_cast<size_t>(at - sizeClass.chunks.begin()));
}

}  // namespace eng
