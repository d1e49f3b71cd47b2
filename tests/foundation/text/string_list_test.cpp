// tests/foundation/text/string_list_test.cpp - tests of StringList, the list of owned C strings.
#include "foundation/text/string_list.h"

#include <gtest/gtest.h>

TEST(StringList, KeepsOwnCopiesOnce) {
  StringList list;
  char text[] = "alpha";
  list.addUnique(text);
  text[0] = 'X';  // the list holds a copy
  list.addUnique("alpha");
  list.addUnique("beta");
  // Three calls leave two entries, because the second "alpha" was already present.
  ASSERT_EQ(list.size(), 2);
  EXPECT_STREQ(list.get(0), "alpha");
  EXPECT_EQ(list.find("beta"), 1);
  EXPECT_EQ(list.find("Xlpha"), -1);
  // An index past the end gives null instead of reading outside the list.
  EXPECT_EQ(list.get(2), nullptr);
}

TEST(StringList, RemoveMovesTheCursor) {
  StringList list;
  for (const char* s : {"a", "b", "c"})
    list.addUnique(s);
  // The cursor stands on "c". Removing "a" in front of it shifts the entries down, so it must drop
  // to 1 to stay on "c".
  list.setPosition(2);
  list.remove("a");
  EXPECT_EQ(list.getPosition(), 1);
  list.remove("absent");
  EXPECT_EQ(list.size(), 2);
  EXPECT_STREQ(list.get(0), "b");
  list.clear();
  EXPECT_EQ(list.size(), 0);
  list.addUnique("again");
  EXPECT_EQ(list.find("again"), 0);
}
