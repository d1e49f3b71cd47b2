// tests/script/vector_value_operations_test.cpp - tests of VectorValueOperations, what value arithmetic does with a
// Vector.
#include "script/vector_value_operations.h"

#include "tests/script/script_values.h"
#include "tests/test_support.h"
#include <gtest/gtest.h>

namespace {

using VectorValueOperationsTest = ScriptValuesTest;

ExtValue i(int v) { return ExtValue(v); }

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

TEST_F(VectorValueOperationsTest, HugeResultsAreRefused) {
  ExtValue v = vectorOf({i(1), i(2)});
  {
    LogCapture log;
    v.multiply(i(2000000000));
    EXPECT_TRUE(log.has("VectorObject", "multiply", LOG_ERROR, "exceeds the limit")) << log.text();
  }
  EXPECT_EQ(v.getString(), "[1,2]");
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
