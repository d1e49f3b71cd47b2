// script/classes/vector_block_cache.cpp - VectorBlockCache, the freed blocks of Vectors that each thread keeps for its next ones.
#include "script/classes/vector_block_cache.h"

#include <algorithm>
#include <new>

// Real calls under AddressSanitizer, nothing otherwise.
#include <sanitizer/asan_interface.h>

namespace {

struct KeptBlock {
  KeptBlock* next;
};

// Plain thread-locals without destructors: blocks are still freed while the
// thread's other thread-local objects are destroyed at its end.
struct KeptList {
  KeptBlock* first = nullptr;
  int count = 0;
  size_t blockSize = 0;  // of every block kept
  bool ending = false;  // the list was emptied at the thread's end: keeps nothing more
};
thread_local KeptList kept;

// Empties the list when its thread ends; made on the thread's first kept block.
struct KeptListEnd {
  ~KeptListEnd() {
    while (KeptBlock* block = kept.first) {
      ASAN_UNPOISON_MEMORY_REGION(block, kept.blockSize);
      kept.first = block->next;
      ::operator delete(block);
    }
    kept.count = 0;
    kept.ending = true;
  }
};

void emptyAtThreadEnd() {
  static thread_local KeptListEnd end;
  (void)end;
}

}  // namespace

void* VectorBlockCache::take(size_t size) {
  KeptBlock* block = kept.first;
  if (!block) return nullptr;
  ASAN_UNPOISON_MEMORY_REGION(block, size);
  kept.first = block->next;
  kept.count--;
  // The next block is written soon: fetched meanwhile, as the script makes
  // this one's contents. Every line of it: a block need not start one.
  if (const char* next = reinterpret_cast<const char*>(kept.first))
    for (size_t offset = 0; offset < size + 63; offset += 64) __builtin_prefetch(next + std::min(offset, size - 1), 1);
  return block;
}

bool VectorBlockCache::keep(void* block, size_t size) {
  if (kept.count >= kMaxBlocks || kept.ending) return false;
  if (kept.count == 0) emptyAtThreadEnd();
  auto* held = static_cast<KeptBlock*>(block);
  held->next = kept.first;
  kept.first = held;
  kept.count++;
  kept.blockSize = size;
  ASAN_POISON_MEMORY_REGION(block, size);
  return true;
}

int VectorBlockCache::held() { return kept.count; }
