// tests/foundation/containers/hash_table_test.cpp - HashTable growth, lookups, removal and enumeration.
#include "foundation/containers/hash_table.h"

#include "foundation/log/log.h"
#include "tests/test_support.h"

#include <gtest/gtest.h>
#include <map>
#include <string>

namespace {

SString key(int i) {
  SString k;
  k.sprintf("key%d", i);
  return k;
}

void* value(int i) { return reinterpret_cast<void*>((intptr_t)(i + 1) * 16); }

// Every key with its value, as an enumeration sees them.
std::map<std::string, void*> enumerate(const HashTable& table) {
  std::map<std::string, void*> seen;
  for (HashEnumerator e(table); e.isValid(); e.next()) {
    EXPECT_TRUE(seen.emplace(e.getKey().c_str(), e.getValue()).second) << "seen twice: " << e.getKey().c_str();
  }
  return seen;
}

}  // namespace

TEST(HashTableTest, GrowsToTwiceAndOneAtThreeQuarters) {
  HashTable table;
  EXPECT_EQ(table.getSize(), 11);
  EXPECT_EQ(table.getThreshold(), 8);
  const struct { int keys; int size; int threshold; } steps[] = {{8, 11, 8}, {9, 23, 17}, {17, 23, 17}, {18, 47, 35}};
  int n = 0;
  for (auto step : steps) {
    for (; n < step.keys; n++) EXPECT_EQ(table.put(key(n), value(n)), nullptr);
    EXPECT_EQ(table.getSize(), step.size) << step.keys << " keys";
    EXPECT_EQ(table.getThreshold(), step.threshold) << step.keys << " keys";
    EXPECT_EQ(table.getCount(), step.keys);
  }
  for (int i = 0; i < n; i++) EXPECT_EQ(table.get(key(i)), value(i)) << i;
}

TEST(HashTableTest, PutOfAnExistingKeyReplacesTheValueOnly) {
  HashTable table;
  table.put("a", value(1));
  int count = table.getCount();
  uint32_t sync = table.getSync();
  EXPECT_EQ(table.put("a", value(2)), value(1));
  EXPECT_EQ(table.get("a"), value(2));
  EXPECT_EQ(table.getCount(), count);
  EXPECT_EQ(table.getSync(), sync);
}

// One lookup finds an entry or adds it holding null: in a cleared table (no
// buckets), a fresh one and one that holds the key.
TEST(HashTableTest, FindOrAddGivesTheKeysOneEntry) {
  enum Start { CLEARED, FRESH, HOLDING_THE_KEY };
  for (Start start : {CLEARED, FRESH, HOLDING_THE_KEY}) {
    SCOPED_TRACE(start);
    HashTable table;
    table.put("other", value(0));
    if (start == CLEARED) table.clear();
    if (start == HOLDING_THE_KEY) table.put("a", value(1));
    const int count = table.getCount();
    const uint32_t sync = table.getSync();
    HashEntry* entry = table.findOrAdd("a");
    ASSERT_NE(entry, nullptr);
    EXPECT_STREQ(entry->key.c_str(), "a");
    const bool added = start != HOLDING_THE_KEY;
    EXPECT_EQ(entry->value, added ? nullptr : value(1));
    EXPECT_EQ(table.getCount(), count + (added ? 1 : 0));
    EXPECT_EQ(table.getSync() != sync, added) << "enumerators go stale on an added entry only";
    EXPECT_EQ(table.findOrAdd("a"), entry);
    EXPECT_EQ(table.getCount(), count + (added ? 1 : 0));
    entry->value = value(2);
    EXPECT_EQ(table.get("a"), value(2));
  }
}

TEST(HashTableTest, FoundFlagTellsAStoredNullFromAbsence) {
  HashTable table;
  table.put("null", nullptr);
  int found = 0;
  EXPECT_EQ(table.get("absent", &found), nullptr);
  EXPECT_EQ(found, 0);
  EXPECT_EQ(table.get("null", &found), nullptr);
  EXPECT_EQ(found, 1);
}

TEST(HashTableTest, RemoveUnlinksOneEntry) {
  HashTable table;
  for (int i = 0; i < 30; i++) table.put(key(i), value(i));
  uint32_t sync = table.getSync();
  EXPECT_EQ(table.remove(key(7)), value(7));
  EXPECT_EQ(table.remove(key(7)), nullptr);
  EXPECT_EQ(table.getCount(), 29);
  EXPECT_EQ(table.getSync(), sync + 1);
  EXPECT_EQ(table.get(key(7)), nullptr);
  EXPECT_EQ(enumerate(table).size(), 29u);
}

TEST(HashTableTest, EnumerationVisitsEveryEntryOnce) {
  HashTable table;
  EXPECT_TRUE(enumerate(table).empty());
  for (int i = 0; i < 40; i++) table.put(key(i), value(i));
  std::map<std::string, void*> seen = enumerate(table);
  ASSERT_EQ(seen.size(), 40u);
  for (int i = 0; i < 40; i++) EXPECT_EQ(seen[key(i).c_str()], value(i));
}

TEST(HashTableTest, EnumeratorGoesStaleOnChange) {
  HashTable table;
  table.put("a", value(1));
  HashEnumerator e(table);
  EXPECT_TRUE(e.isValid());
  table.put("b", value(2));
  EXPECT_FALSE(e.isValid());

  // Clearing sets the table up anew; an old enumerator must stay stale however
  // many changes follow, or it would walk freed entries.
  HashEnumerator old(table);
  table.clear();
  table.put("c", value(3));
  table.put("d", value(4));
  EXPECT_FALSE(old.isValid());
}

TEST(HashTableTest, RemoveCurrentKeepsTheEnumeratorValid) {
  HashTable table;
  for (int i = 0; i < 40; i++) table.put(key(i), value(i));
  int visited = 0;
  for (HashEnumerator e(table); e.isValid();) {
    visited++;
    if (visited % 2) {
      void* removed = e.getValue();
      EXPECT_EQ(table.removeCurrent(e), removed);
    } else {
      e.next();
    }
  }
  EXPECT_EQ(visited, 40);
  EXPECT_EQ(table.getCount(), 20);
  EXPECT_EQ(enumerate(table).size(), 20u);
}

TEST(HashTableTest, RemoveCurrentRefusesAStaleEnumerator) {
  LogCapture log;
  HashTable table, other;
  table.put("a", value(1));
  other.put("a", value(1));
  HashEnumerator foreign(other);
  EXPECT_EQ(table.removeCurrent(foreign), nullptr);
  HashEnumerator stale(table);
  table.put("b", value(2));
  EXPECT_EQ(table.removeCurrent(stale), nullptr);
  EXPECT_EQ(table.getCount(), 2);
  EXPECT_EQ(log.entries().size(), 2u);
  EXPECT_TRUE(log.has("HashTable", "removeCurrent", LOG_ERROR));
}

TEST(HashTableTest, ResizeKeepsEveryEntry) {
  HashTable table;
  for (int i = 0; i < 20; i++) table.put(key(i), value(i));
  uint32_t sync = table.getSync();
  table.resize(5);
  EXPECT_EQ(table.getSize(), 5);
  EXPECT_EQ(table.getThreshold(), 3);
  EXPECT_EQ(table.getSync(), sync + 1);
  for (int i = 0; i < 20; i++) EXPECT_EQ(table.get(key(i)), value(i));
}

TEST(HashTableTest, ClearedTableReadsEmptyAndIsSetUpAgainByPut) {
  HashTable table;
  table.put("a", value(1));
  table.clear();
  EXPECT_EQ(table.getSize(), 0);
  EXPECT_EQ(table.getCount(), 0);
  EXPECT_EQ(table.get("a"), nullptr);
  EXPECT_EQ(table.remove("a"), nullptr);
  EXPECT_TRUE(enumerate(table).empty());
  EXPECT_EQ(table.put("b", value(2)), nullptr);
  EXPECT_EQ(table.getSize(), 11);
  EXPECT_EQ(table.get("b"), value(2));
}

TEST(HashTableTest, InitRefusesImpossibleParameters) {
  const struct { int size; float loadFactor; const char* message; } cases[] = {
      {0, 0.75f, "Invalid size 0"},
      {-3, 0.75f, "Invalid size -3"},
      {11, 0.0f, "Invalid load factor 0"},
      {11, -1.0f, "Invalid load factor -1"},
  };
  for (auto c : cases) {
    LogCapture log;
    HashTable table;
    table.init(c.size, c.loadFactor);
    EXPECT_TRUE(log.has("HashTable", "init", LOG_ERROR, c.message)) << c.message;
    EXPECT_EQ(table.getSize(), 11);
    EXPECT_EQ(table.getThreshold(), 8);
    for (int i = 0; i < 10; i++) table.put(key(i), value(i));
    EXPECT_EQ(table.getCount(), 10);
  }
}
