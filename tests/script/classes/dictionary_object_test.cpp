// tests/script/classes/dictionary_object_test.cpp - tests of DictionaryObject, the script class Dictionary: values under text keys.
#include "script/classes/dictionary_object.h"

#include "tests/script/script_values.h"
#include "tests/test_support.h"
#include <gtest/gtest.h>

namespace {

using DictionaryObjectTest = ScriptValuesTest;

// Shorthands for the two kinds of argument whose difference runs through these tests: a text names
// a key, while a number given to get, getKey or remove is a position in table order. The tests
// call members through member(), as a script would, and check results together with what was
// logged.
ExtValue i(int v) { return ExtValue(v); }
ExtValue s(const char* v) { return ExtValue(v); }

TEST_F(DictionaryObjectTest, PrintsKeysAndValuesInTableOrder) {
  EXPECT_EQ(dictionaryOf({{"a", i(1)}}).getString(), "{a:1}");
  EXPECT_EQ(dictionaryOf({}).getString(), "{}");
  // Table order of two keys is not fixed, so both orders are accepted. A null value is printed,
  // not left out.
  ExtValue d = dictionaryOf({{"k", ExtValue()}, {"v", vectorOf({i(1)})}});
  SString text = d.getString();
  EXPECT_TRUE(text == "{k:null,v:[1]}" || text == "{v:[1],k:null}") << text.c_str();
}

TEST_F(DictionaryObjectTest, MissingKeyIsAnErrorAndGivesInvalid) {
  ExtValue d = dictionaryOf({{"a", i(1)}});
  LogCapture log;
  ExtValue result = member(d, "get", {s("zz")});
  EXPECT_TRUE(result.isInvalid());
  EXPECT_TRUE(log.has("Dictionary", "get", LOG_ERROR, "Key 'zz' not found")) << log.text();
  EXPECT_EQ(member(d, "hasKey", {s("zz")}).getInt(), 0);
}

TEST_F(DictionaryObjectTest, SetReturnsThePreviousValue) {
  ExtValue d = dictionaryOf({});
  EXPECT_TRUE(member(d, "set", {s("a"), i(1)}).isNull());
  // The second set hands back the 1 it replaces; the first had nothing to replace and gave null.
  EXPECT_EQ(member(d, "set", {s("a"), i(2)}).getInt(), 1);
  EXPECT_EQ(member(d, "get", {s("a")}).getInt(), 2);
}

TEST_F(DictionaryObjectTest, NullValueKeepsTheKey) {
  ExtValue d = dictionaryOf({});
  LogCapture log;
  member(d, "set", {s("k"), ExtValue()});
  EXPECT_EQ(member(d, "hasKey", {s("k")}).getInt(), 1);
  EXPECT_TRUE(member(d, "get", {s("k")}).isNull());
  // An empty log shows that get took the null for a stored value, not for a missing key, which
  // would be logged as an error.
  EXPECT_EQ(log.entries().size(), 0u) << log.text();
}

TEST_F(DictionaryObjectTest, IntegerKeysNameTextForSetButIndexesForGet) {
  ExtValue d = dictionaryOf({{"a", i(10)}});
  // set turns the number 3 into the key "3", while get reads 3 as a position. With the entries "a"
  // and "3" only positions 0 and 1 exist, so get(3) and getKey(2) give null without logging.
  member(d, "set", {i(3), s("x")});
  EXPECT_EQ(member(d, "hasKey", {s("3")}).getInt(), 1);
  EXPECT_EQ(member(d, "get", {s("3")}).getString(), "x");
  LogCapture log;
  EXPECT_TRUE(member(d, "get", {i(3)}).isNull());  // only 2 entries
  EXPECT_TRUE(member(d, "getKey", {i(2)}).isNull());
  EXPECT_EQ(log.entries().size(), 0u) << log.text();
}

TEST_F(DictionaryObjectTest, IndexWalkMatchesIterationOrder) {
  ExtValue d = dictionaryOf({});
  for (int k = 0; k < 40; k++) member(d, "set", {ExtValue(SString::valueOf(k)), i(k)});
  ExtValue iterator = member(d, "iterator");
  // Each round reaches one entry by position, by the key at that position and by the iterator, and
  // all three must agree. next has to come before value, as it moves the iterator onto the entry.
  for (int k = 0; k < 40; k++) {
    ASSERT_EQ(member(iterator, "next").getInt(), 1);
    ExtValue key = member(d, "getKey", {i(k)});
    EXPECT_EQ(member(d, "get", {i(k)}), member(iterator, "value"));
    EXPECT_EQ(member(d, "get", {key}).getInt(), member(iterator, "value").getInt());
  }
  EXPECT_EQ(member(iterator, "next").getInt(), 0);
  EXPECT_EQ(member(d, "get", {ExtValue(1.9)}), member(d, "get", {i(1)}));  // floats index too
}

TEST_F(DictionaryObjectTest, RemovingIndexZeroEmptiesInOrder) {
  ExtValue d = dictionaryOf({{"a", i(1)}, {"b", i(2)}, {"c", i(3)}});
  SString order;
  // The key order is recorded before anything is removed, because it is the order in which removal
  // at position 0 must empty the table.
  for (int k = 0; k < 3; k++) order += member(d, "getKey", {i(k)}).getString();
  SString removed;
  while (member(d, "size").getInt() > 0) removed += SString::valueOf(member(d, "remove", {i(0)}).getInt());
  SString expected;
  // Turns each key letter into its value: 'b' - 'a' + 1 is 2, so a key order of "bca" expects
  // "231".
  for (int k = 0; k < 3; k++) expected += SString::valueOf(order.c_str()[k] - 'a' + 1);
  EXPECT_EQ(removed, expected);
}

TEST_F(DictionaryObjectTest, RemoveByKeyOrMissingIndex) {
  ExtValue d = dictionaryOf({{"a", i(1)}, {"n", ExtValue()}});
  EXPECT_EQ(member(d, "remove", {s("a")}).getInt(), 1);
  EXPECT_TRUE(member(d, "remove", {s("a")}).isNull());
  // Null comes back both for a stored null and for a missing key, so the size check that follows
  // is what proves the entry went.
  EXPECT_TRUE(member(d, "remove", {s("n")}).isNull());
  EXPECT_EQ(member(d, "size").getInt(), 0);
  EXPECT_TRUE(member(d, "remove", {i(5)}).isNull());
}

TEST_F(DictionaryObjectTest, FindGivesTheKey) {
  ExtValue d = dictionaryOf({{"a", i(1)}, {"b", ExtValue(1.0)}, {"c", ExtValue()}});
  // Must give "b" although "a" holds the int 1: the search tells an int from a float of equal
  // value.
  EXPECT_EQ(member(d, "find", {ExtValue(1.0)}).getString(), "b");
  EXPECT_EQ(member(d, "find", {ExtValue()}).getString(), "c");
  EXPECT_TRUE(member(d, "find", {i(7)}).isNull());
}

TEST_F(DictionaryObjectTest, AssignReplacesContentsAndKeepsItsOwn) {
  ExtValue d = dictionaryOf({{"a", i(1)}, {"b", i(2)}});
  // Assigning a dictionary to itself must keep its entries; emptying the target before reading the
  // source would lose them.
  member(d, "assign", {d});
  EXPECT_EQ(member(d, "size").getInt(), 2);
  EXPECT_EQ(member(d, "get", {s("b")}).getInt(), 2);
  member(d, "assign", {dictionaryOf({{"z", i(26)}})});
  EXPECT_EQ(d.getString(), "{z:26}");
  LogCapture log;
  // A value that is no dictionary empties the target, without a log entry.
  member(d, "assign", {i(5)});
  EXPECT_EQ(member(d, "size").getInt(), 0);
  EXPECT_EQ(log.entries().size(), 0u) << log.text();
}

TEST_F(DictionaryObjectTest, CloneCopiesEntriesAndSharesObjects) {
  ExtValue inner = vectorOf({});
  ExtValue d = dictionaryOf({{"v", inner}, {"n", ExtValue()}});
  ExtValue copy = member(d, "clone");
  EXPECT_NE(dictionaryIn(copy), dictionaryIn(d));
  // Added after the clone was made, yet visible through it: the copy has its own entries but
  // shares the objects they hold.
  member(inner, "add", {i(1)});
  EXPECT_EQ(member(copy, "get", {s("v")}).getString(), "[1]");
  EXPECT_EQ(member(copy, "hasKey", {s("n")}).getInt(), 1);
  member(d, "clear");
  EXPECT_EQ(member(copy, "size").getInt(), 2);
}

TEST_F(DictionaryObjectTest, SelfContainingDictionaryPrintsThreeDots) {
  ExtValue d = dictionaryOf({});
  member(d, "set", {s("x"), d});
  EXPECT_EQ(d.getString(), "{x:{...}}");
  // Drops the reference the dictionary holds to itself, which would otherwise keep it alive.
  member(d, "clear");
}

TEST_F(DictionaryObjectTest, IterationEndsWhenKeysChangeButNotWhenValuesDo) {
  ExtValue d = dictionaryOf({{"a", i(1)}, {"b", i(2)}, {"c", i(3)}});
  ExtValue iterator = member(d, "iterator");
  ASSERT_EQ(member(iterator, "next").getInt(), 1);
  ExtValue key = member(d, "getKey", {i(0)});
  member(d, "set", {key, i(100)});
  EXPECT_EQ(member(iterator, "value").getInt(), 100);
  EXPECT_EQ(member(iterator, "next").getInt(), 1);
  // One of the three entries is still unvisited here, so the 0 from next comes from the new key
  // and not from reaching the end.
  member(d, "set", {s("new"), i(4)});
  EXPECT_EQ(member(iterator, "next").getInt(), 0);
  EXPECT_TRUE(member(iterator, "value").isNull());
}

// After clear() the table starts counting its changes from 0 again: an old
// iterator must not take the refilled table for the one it started on.
TEST_F(DictionaryObjectTest, IteratorStaysEndedAfterClearAndRefill) {
  ExtValue d = dictionaryOf({{"a", i(1)}});
  ExtValue iterator = member(d, "iterator");
  member(d, "clear");
  // The table has one entry again, as it had when the iterator was made, so its size cannot reveal
  // the change.
  member(d, "set", {s("b"), i(2)});
  EXPECT_EQ(member(iterator, "next").getInt(), 0);
  EXPECT_TRUE(member(iterator, "value").isNull());
}

TEST_F(DictionaryObjectTest, KeysIteratorYieldsKeys) {
  ExtValue d = dictionaryOf({{"a", i(1)}, {"b", i(2)}});
  ExtValue keysObject = member(d, "keys");
  ExtValue keys = member(keysObject, "iterator");
  SString seen;
  while (member(keys, "next").getInt() == 1) seen += member(keys, "value").getString();
  EXPECT_TRUE(seen == "ab" || seen == "ba") << seen.c_str();
  ExtValue values = member(d, "iterator");
  ASSERT_EQ(member(values, "next").getInt(), 1);
  EXPECT_EQ(member(values, "value").getType(), TypeInt);
}

TEST_F(DictionaryObjectTest, DeepChainOfDictionariesReleasesWithoutRecursion) {
  ExtValue d = dictionaryOf({});
  // Each round wraps the previous dictionary in a new one, giving a chain 300000 deep.
  for (int k = 0; k < 300000; k++) d = dictionaryOf({{"next", d}});
  // Lets go of the outermost dictionary and so of the whole chain. A release that called itself
  // for each level could run out of stack here.
  d.setNull();
}

}  // namespace
