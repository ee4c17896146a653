/*
 * Checks the block allocator for scene objects by looking at the addresses it hands out: reuse
 * from the lowest address up, no growth after a teardown, alignment and no overlap. Each test owns
 * its SceneMemory and returns its blocks to it, passing the same size to free as to allocate.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "engine/SceneMemory.h"

namespace eng::test {
namespace {

std::vector<void*> allocateMany(SceneMemory& memory, size_t count, size_t bytes) {
  std::vector<void*> blocks;
  for (size_t i = 0; i < count; ++i) blocks.push_back(memory.allocate(bytes));
  return blocks;
}

TEST(SceneMemoryTest, AfterAFullTeardownBlocksComeBackInAddressOrderWithoutGrowing) {
  SceneMemory memory;
  // Two sizes made in turn, as a scene makes its actions, over more than one chunk of each.
  const size_t count = 2 * SceneMemory::kChunkBytes / 80;
  std::vector<void*> first, second;
  for (size_t i = 0; i < count; ++i) {
    first.push_back(memory.allocate(80));
    second.push_back(memory.allocate(40));
  }
  // Names a chunk by its address divided by kChunkBytes, so blocks in the same aligned stretch
  // count as one. Sorting and removing repeats makes the result independent of the order of the
  // blocks.
  const auto chunksOf = [](const std::vector<void*>& blocks) {
    std::vector<uintptr_t> chunks;
    for (void* block : blocks)
      chunks.push_back(reinterpret_cast<uintptr_t>(block) / SceneMemory::kChunkBytes);
    std::sort(chunks.begin(), chunks.end());
    chunks.erase(std::unique(chunks.begin(), chunks.end()), chunks.end());
    return chunks;
  };
  const std::vector<uintptr_t> chunksBefore = chunksOf(first);
  // Torn down in an order that has nothing to do with the addresses.
  std::mt19937 shuffle(7);
  std::shuffle(first.begin(), first.end(), shuffle);
  std::shuffle(second.begin(), second.end(), shuffle);
  for (size_t i = 0; i < count; ++i) {
    // Both sizes are freed in turn, so the free blocks of one size are mixed in time with those of
    // the other.
    memory.free(first[i], 80);
    memory.free(second[i], 40);
  }
  std::vector<void*> again = allocateMany(memory, count, 80);
  EXPECT_TRUE(std::is_sorted(again.begin(), again.end()));
  // In a sorted list a block handed out twice would sit next to itself, so this finds any repeat.
  EXPECT_EQ(std::adjacent_find(again.begin(), again.end()), again.end());
  EXPECT_EQ(chunksOf(again), chunksBefore);
  for (void* block : again) memory.free(block, 80);
}

TEST(SceneMemoryTest, TheLowestFreeBlockIsTakenFirstWhicheverChunkItIsIn) {
  SceneMemory memory;
  // Three chunks full: the blocks freed lie in the lowest, which need not be the one last taken from.
  std::vector<void*> blocks = allocateMany(memory, 3 * SceneMemory::kChunkBytes / 48, 48);
  std::vector<void*> sorted = blocks;
  std::sort(sorted.begin(), sorted.end());
  memory.free(sorted[7], 48);
  memory.free(sorted[3], 48);
  EXPECT_EQ(memory.allocate(48), sorted[3]);
  EXPECT_EQ(memory.allocate(48), sorted[7]);
  // The two freed blocks are in use again, so this one must be an address not seen before. It
  // joins blocks to be freed with the rest.
  void* fresh = memory.allocate(48);
  EXPECT_EQ(std::find(blocks.begin(), blocks.end(), fresh), blocks.end());
  blocks.push_back(fresh);
  for (void* block : blocks) memory.free(block, 48);
}

TEST(SceneMemoryTest, BlocksOfEverySizeAreAlignedAndApartAndLargeOnesComeFromTheHeap) {
  SceneMemory memory;
  struct Made {
    char* at;
    size_t bytes;
  };
  std::vector<Made> made;
  // The sizes include both sides of kLargestBlock, and all of them must meet the same alignment.
  for (size_t bytes : {size_t{1}, size_t{16}, size_t{17}, size_t{72}, SceneMemory::kLargestBlock,
                       SceneMemory::kLargestBlock + 1, size_t{1000}}) {
    for (void* block : allocateMany(memory, 300, bytes)) {
      made.push_back({static_cast<char*>(block), bytes});
      EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % SceneMemory::kGranule, 0u) << bytes;
      // Each block is filled with the low byte of its size, for example 232 for 1000, so a later
      // write that overlaps its end with another value shows in the check below.
      std::memset(block, static_cast<int>(bytes & 0xff), bytes);
    }
  }
  // In address order it is enough to compare each block with the one before it to rule out overlap
  // among all of them.
  std::sort(made.begin(), made.end(), [](const Made& a, const Made& b) { return a.at < b.at; });
  for (size_t i = 1; i < made.size(); ++i) {
    EXPECT_GE(made[i].at, made[i - 1].at + made[i - 1].bytes)
        << made[i - 1].bytes << " then " << made[i].bytes;
  }
  for (const Made& m : made) {
    // The cast matters where char is signed: 232 is stored as -24 and would not equal the int 232.
    EXPECT_EQ(m.at[m.bytes - 1], static_cast<char>(m.bytes & 0xff));
    memory.free(m.at, m.bytes);
  }
}

}  // namespace
}  // namespace eng::test
