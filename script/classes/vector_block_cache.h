// script/classes/vector_block_cache.h - VectorBlockCache, the freed blocks of Vectors that each thread keeps for its next ones.
//
// Scripts free and make vectors in great numbers (a tree of pairs is freed
// and built again node by node). Each thread keeps up to kMaxBlocks freed
// blocks (all of one size, a VectorObject's: under 3 MiB in all) in a list
// and hands them out again before the heap is asked, warming the next one
// meanwhile. A block may be freed on any thread: it joins that thread's
// list, which frees its blocks to the heap when the thread ends; blocks
// freed after that (by other thread-local objects' destructors) are
// refused, for the heap to take.
// Under AddressSanitizer a kept block is poisoned, so a use after free is
// still reported while it waits.
#pragma once

#include <cstddef>

class VectorBlockCache {
 public:
  static constexpr int kMaxBlocks = 1 << 15;

  // A kept block of size bytes, or null when this thread keeps none.
  static void* take(size_t size);
  // Keeps a block of size bytes from ::operator new for this thread; false,
  // for the caller to free, when the list is full or the thread is ending.
  static bool keep(void* block, size_t size);
  // The blocks this thread keeps.
  static int held();
};
