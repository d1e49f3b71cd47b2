// tests/script/vector_value_operations_test.cpp - tests of VectorValueOperations, what value arithmetic does with a Vector.
#include "script/vector_value_operations.h"

#include "script/classes/vector_object.h"
#include "tests/script/script_values.h"
#include "tests/test_support.h"
#include <gtest/gtest.h>

namespace {

using VectorValueOperationsTest = ScriptValuesTest;

ExtValue i(int v) { return ExtValue(v); }

ExtValue textOf(int length) {
  ExtValue text("x");
  text.multiply(i(length));
  return text;
}

TEST_F(VectorValueOperationsTest, MultiplyRepeatsOrEmptiesInPlace) {
  struct Case {
    int n;
    const char* text;
  };
  const Case cases[] = {{3, "[1,null,1,null,1,null]"}, {1, "[1,null]"}, {0, "[]"}, {-2, "[]"}};
  for (const Case& c : cases) {
    ExtValue v = vectorOf({i(1), ExtValue()});
    ExtValue other = v;  // the change is seen through every reference
    v.multiply(i(c.n));
    EXPECT_EQ(other.getString(), c.text) << c.n;
  }
}

TEST_F(VectorValueOperationsTest, AddAppendsCopiesAndDoublesItselfOnce) {
  ExtValue v = vectorOf({i(1), i(2)});
  v.add(vectorOf({ExtValue("a")}));
  EXPECT_EQ(v.getString(), "[1,2,a]");
  v.add(v);
  EXPECT_EQ(v.getString(), "[1,2,a,1,2,a]");
}

// Sizes are checked before any copying: one element past the limit, or more
// new slots and copied texts than one change may make, is refused whole.
TEST_F(VectorValueOperationsTest, HugeResultsAreRefused) {
  struct Case {
    ExtValue element;
    int n;
    const char* message;
  };
  const Case cases[] = {
      {i(1), 2000000000, "exceeds the limit"},
      {i(1), VectorObject::kMaxSize / 2 + 1, "Vector size 33554434 exceeds the limit of 33554432 elements"},
      {i(1), VectorObject::kMaxSize / 2, "exceeds the limit of 536870912 bytes"},
      // 999 copies of a text of a million characters
      {textOf(1000000), 1000, "exceeds the limit of 536870912 bytes"},
  };
  for (const Case& c : cases) {
    ExtValue v = vectorOf({c.element, i(2)});
    {
      LogCapture log;
      v.multiply(i(c.n));
      EXPECT_TRUE(log.has("VectorObject", "multiply", LOG_ERROR, c.message)) << log.text();
    }
    EXPECT_EQ(vectorIn(v)->size(), 2) << c.n;
  }
}

// Copies keep each slot as it was: empty slots stay empty (element() null),
// objects are shared, texts copied; a large repetition is one block of plain copies.
TEST_F(VectorValueOperationsTest, RepetitionCopiesSlotsAsTheyAre) {
  ExtValue inner = vectorOf({});
  ExtValue v = vectorOf({ExtValue("t"), inner});
  member(v, "set", {i(3), ExtValue()});  // slot 2 empty, slot 3 a stored null
  v.multiply(i(3));
  VectorObject* vector = vectorIn(v);
  ASSERT_EQ(vector->size(), 12);
  EXPECT_EQ(v.getString(), "[t,[],null,null,t,[],null,null,t,[],null,null]");
  for (int k = 0; k < 12; k += 4) {
    EXPECT_EQ(vector->element(k + 2), nullptr) << k;
    ASSERT_NE(vector->element(k + 3), nullptr) << k;
    EXPECT_TRUE(vector->element(k + 3)->isNull()) << k;
    EXPECT_EQ(vectorIn(*vector->element(k + 1)), vectorIn(inner)) << k;
  }
  EXPECT_EQ(vectorIn(inner)->getRefCount(), 4);  // inner itself and three slots

  ExtValue numbers = vectorOf({i(1), i(2), i(3), i(4)});
  numbers.multiply(i(250000));
  ASSERT_EQ(vectorIn(numbers)->size(), 1000000);
  EXPECT_EQ(member(numbers, "avg").getDouble(), 2.5);
  EXPECT_EQ(vectorIn(numbers)->element(999999)->getInt(), 4);
  v.multiply(i(0));
  EXPECT_EQ(vectorIn(inner)->getRefCount(), 1);
}

TEST_F(VectorValueOperationsTest, FormatTakesOneValuePerElement) {
  ExtValue format("a=%03d b=%.2f c=%s");
  format.modulo(vectorOf({i(1), ExtValue(2.5), ExtValue("z")}));
  EXPECT_EQ(format.getString(), "a=001 b=2.50 c=z");
}

TEST_F(VectorValueOperationsTest, MakeUniqueCopiesASharedVector) {
  ExtValue inner = vectorOf({});
  ExtValue v = vectorOf({i(1), inner});
  ExtValue alone = vectorOf({i(1)});
  EXPECT_FALSE(alone.makeUnique());
  ExtValue other = v;
  ASSERT_TRUE(v.makeUnique());
  EXPECT_NE(vectorIn(v), vectorIn(other));
  EXPECT_EQ(v.getString(), "[1,[]]");
  EXPECT_EQ(vectorIn(*vectorIn(v)->element(1)), vectorIn(inner));  // elements shared
  EXPECT_EQ(vectorIn(v)->getRefCount(), 1);
}

}  // namespace
