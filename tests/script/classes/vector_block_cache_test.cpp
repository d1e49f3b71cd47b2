// tests/script/classes/vector_block_cache_test.cpp - tests of VectorBlockCache, the freed blocks of Vectors that each thread keeps.
#include "script/classes/vector_block_cache.h"

#include "script/classes/vector_object.h"
#include "tests/script/script_values.h"
#include <atomic>
#include <gtest/gtest.h>
#include <sanitizer/asan_interface.h>  // also gives GCC a __has_feature
#include <set>
#include <thread>
#include <vector>

namespace {

using VectorBlockCacheTest = ScriptValuesTest;

// On a thread of its own, whose list starts empty.
template <typename Body>
void onNewThread(Body body) {
  std::thread(body).join();
}

std::vector<ExtValue> makeVectors(int count) {
  std::vector<ExtValue> made;
  made.reserve(count);
  for (int k = 0; k < count; k++) made.push_back(vectorOf({ExtValue(k)}));
  return made;
}

std::set<const void*> blocksOf(const std::vector<ExtValue>& vectors) {
  std::set<const void*> blocks;
  for (const ExtValue& vector : vectors) blocks.insert(vectorIn(vector));
  return blocks;
}

int countOutside(const std::set<const void*>& blocks, const std::set<const void*>& known) {
  int outside = 0;
  for (const void* block : blocks) outside += known.count(block) == 0;
  return outside;
}

TEST_F(VectorBlockCacheTest, KeepsFreedBlocksUpToItsBoundAndHandsThemOutFirst) {
  onNewThread([] {
    constexpr int kBound = VectorBlockCache::kMaxBlocks;
    std::vector<ExtValue> vectors = makeVectors(kBound + 10);
    EXPECT_EQ(VectorBlockCache::held(), 0);
    const std::set<const void*> freed = blocksOf(vectors);
    vectors.clear();
    EXPECT_EQ(VectorBlockCache::held(), kBound) << "the bound holds however many are freed";
    std::vector<ExtValue> again = makeVectors(kBound);
    EXPECT_EQ(VectorBlockCache::held(), 0);
    EXPECT_EQ(countOutside(blocksOf(again), freed), 0) << "every new vector took a kept block";
    again.push_back(vectorOf({}));  // from the heap, none being kept
    EXPECT_EQ(VectorBlockCache::held(), 0);
    EXPECT_EQ(again.back().getString(), "[]");
  });
}

// A block made on one thread and freed on another is kept by the thread that
// frees it, even after its maker has ended, and reused there.
TEST_F(VectorBlockCacheTest, BlocksFreedOnAnotherThreadJoinThatThreadsList) {
  const int heldHere = VectorBlockCache::held();
  std::vector<ExtValue> made;
  std::set<const void*> blocks;
  onNewThread([&] {
    made = makeVectors(100);
    blocks = blocksOf(made);
  });
  onNewThread([&] {
    made.clear();
    EXPECT_EQ(VectorBlockCache::held(), 100);
    std::vector<ExtValue> again = makeVectors(100);
    EXPECT_EQ(blocksOf(again), blocks);
    EXPECT_EQ(VectorBlockCache::held(), 0);
    for (int k = 0; k < 100; k++) EXPECT_EQ(vectorIn(again[k])->element(0)->getInt(), k);
    again.clear();
    EXPECT_EQ(VectorBlockCache::held(), 100);  // freed to the heap as the thread ends
  });
  EXPECT_EQ(VectorBlockCache::held(), heldHere);
}

// A vector that another thread-local object frees after the thread's list
// was emptied at its end goes to the heap: kept, it would be lost (a leak
// that the sanitizer build reports).
std::atomic<int> heldAfterTheEnd{-1};
struct FreedAtTheThreadsEnd {
  ExtValue vector;
  ~FreedAtTheThreadsEnd() {
    vector.setNull();
    heldAfterTheEnd = VectorBlockCache::held();
  }
};

TEST_F(VectorBlockCacheTest, AThreadKeepsNoBlockFreedAfterItsListEnded) {
  heldAfterTheEnd = -1;
  onNewThread([] {
    // Made before the list's first block, so destroyed after the list ends.
    static thread_local FreedAtTheThreadsEnd late;
    late.vector = vectorOf({});
    makeVectors(3);
    EXPECT_EQ(VectorBlockCache::held(), 3);
  });
  EXPECT_EQ(heldAfterTheEnd.load(), 0);
}

// A kept block stays poisoned until handed out again, so that a use after
// free is still reported while it waits.
TEST_F(VectorBlockCacheTest, KeptBlocksArePoisonedUnderAddressSanitizer) {
#if __has_feature(address_sanitizer) || defined(__SANITIZE_ADDRESS__)
  onNewThread([] {
    ExtValue vector = vectorOf({ExtValue(1)});
    const VectorObject* block = vectorIn(vector);
    EXPECT_FALSE(__asan_region_is_poisoned(const_cast<VectorObject*>(block), sizeof(VectorObject)));
    vector.setNull();
    EXPECT_EQ(VectorBlockCache::held(), 1);
    EXPECT_TRUE(__asan_address_is_poisoned(block));
    EXPECT_TRUE(__asan_address_is_poisoned(reinterpret_cast<const char*>(block) + sizeof(VectorObject) - 1));
    vector = vectorOf({ExtValue(2)});
    EXPECT_EQ(vectorIn(vector), block);
    EXPECT_FALSE(__asan_region_is_poisoned(const_cast<VectorObject*>(block), sizeof(VectorObject)));
  });
#else
  GTEST_SKIP() << "only AddressSanitizer builds poison";
#endif
}

}  // namespace
