// tests/foundation/value/ext_value_arithmetic_test.cpp - tests of ExtValue's script operators and comparison.
#include "foundation/value/ext_value.h"

#include "foundation/value/destr_base.h"
#include "foundation/log/log.h"
#include "foundation/param/param.h"
#include "foundation/process_hooks.h"
#include "foundation/value/vector_operations.h"
#include "tests/test_support.h"
#include <gtest/gtest.h>
#include <climits>
#include <cmath>
#include <string>
#include <vector>

namespace {

// The operators change their left side in place, so left is taken by value and the caller's
// operand is untouched. When an operator refuses its operands, what comes back is whatever it left
// in left, which the error tests below rely on.
ExtValue apply(ExtValue left, char op, const ExtValue& right) {
  switch (op) {
    case '+': left.add(right); break;
    case '-': left.subtract(right); break;
    case '*': left.multiply(right); break;
    case '/': left.divide(right); break;
    case '%': left.modulo(right); break;
  }
  return left;
}

TEST(ExtValueArithmetic, Results) {
  struct Case {
    ExtValue left;
    char op;
    ExtValue right;
    ExtValue expected;
  };
  // Expected values are compared with ==, which tells int from float, so each row checks the type
  // too. Int division truncates toward zero: -7/2 is -3. For modulo the left side decides: 7%2.5
  // turns 2.5 into 2 and gives 1, while 7.5%2 stays float and gives 1.5. 65536*65536 is 2^32,
  // which wraps to 0. INT_MIN/-1 and INT_MIN%-1 are undefined in plain C++, so the operators need
  // a path of their own for them.
  const Case cases[] = {
      {ExtValue(7), '/', ExtValue(2), ExtValue(3)},
      {ExtValue(-7), '/', ExtValue(2), ExtValue(-3)},
      {ExtValue(7), '/', ExtValue(2.0), ExtValue(3.5)},
      {ExtValue(-7), '%', ExtValue(2), ExtValue(-1)},
      {ExtValue(7), '%', ExtValue(2.5), ExtValue(1)},
      {ExtValue(7.5), '%', ExtValue(2), ExtValue(1.5)},
      {ExtValue(1), '+', ExtValue(2.5), ExtValue(3.5)},
      {ExtValue("a"), '+', ExtValue(1), ExtValue("a1")},
      {ExtValue("ab"), '*', ExtValue(3), ExtValue("ababab")},
      {ExtValue("ab"), '*', ExtValue(0), ExtValue("")},
      {ExtValue("ab"), '*', ExtValue(-2), ExtValue("")},
      {ExtValue(6), '*', ExtValue(7), ExtValue(42)},
      {ExtValue(2), '*', ExtValue(0.5), ExtValue(1.0)},
      {ExtValue(5), '-', ExtValue(7), ExtValue(-2)},
      {ExtValue(5), '-', ExtValue(0.5), ExtValue(4.5)},
      {ExtValue(5.5), '-', ExtValue(1), ExtValue(4.5)},
      // 32-bit wrap-around, and the two quotients that overflow
      {ExtValue(INT_MAX), '+', ExtValue(1), ExtValue(INT_MIN)},
      {ExtValue(INT_MIN), '-', ExtValue(1), ExtValue(INT_MAX)},
      {ExtValue(65536), '*', ExtValue(65536), ExtValue(0)},
      {ExtValue(INT_MIN), '/', ExtValue(-1), ExtValue(INT_MIN)},
      {ExtValue(INT_MIN), '%', ExtValue(-1), ExtValue(0)},
  };
  for (const Case& c : cases) {
    ExtValue result = apply(c.left, c.op, c.right);
    EXPECT_EQ(result, c.expected) << c.left.getString().c_str() << c.op << c.right.getString().c_str() << " gave "
                                  << result.typeDescription().c_str();
  }
}

TEST(ExtValueArithmetic, DivisionByZero) {
  LogCapture log;
  // A zero divisor yields invalid, not null and not the old left value, so it can be told from a
  // type error.
  EXPECT_TRUE(apply(ExtValue(1), '/', ExtValue(0)).isInvalid());
  EXPECT_TRUE(log.has("ExtValue", "divide", LOG_ERROR, "Division by zero: 1/0"));
  EXPECT_TRUE(apply(ExtValue(1), '/', ExtValue(0.0)).isInvalid());
  EXPECT_TRUE(log.has("ExtValue", "divide", LOG_ERROR, "Division by zero: 1/0.0"));
  // With an int on the left the divisor is converted first: 0.5 becomes 0, and the message shows
  // 7%0. With 7.5 on the left the divisor stays a float and prints as 0.0.
  EXPECT_TRUE(apply(ExtValue(7), '%', ExtValue(0.5)).isInvalid());
  EXPECT_TRUE(log.has("ExtValue", "modulo", LOG_ERROR, "Modulo by zero: 7%0"));
  EXPECT_TRUE(apply(ExtValue(7.5), '%', ExtValue(0.0)).isInvalid());
  EXPECT_TRUE(log.has("ExtValue", "modulo", LOG_ERROR, "Modulo by zero: 7.5%0.0"));
  // The quotient would be 1e600, beyond the range of a double (about 1.8e308); it is reported as
  // an overflow instead of being returned as infinity.
  EXPECT_TRUE(apply(ExtValue(1e300), '/', ExtValue(1e-300)).isInvalid());
  EXPECT_TRUE(log.has("ExtValue", "divide", LOG_ERROR, "Overflow 1e+300/1e-300"));
  // Five failed operations, one log entry each: nothing is reported twice.
  EXPECT_EQ(log.entries().size(), 5u);
}

TEST(ExtValueArithmetic, TypeErrorsLeaveTheValue) {
  LogCapture log;
  // Operands of the wrong type log and leave the left value as it was, here int 1. The level
  // differs by operator: add, subtract and divide log errors, multiply and modulo warnings.
  EXPECT_EQ(apply(ExtValue(1), '+', ExtValue("a")), ExtValue(1));
  EXPECT_NE(log.text().find("[ERROR] ExtValue.add: Can't add string \"a\" to int '1'"), std::string::npos) << log.text();
  EXPECT_EQ(apply(ExtValue(1), '-', ExtValue()), ExtValue(1));
  EXPECT_TRUE(log.has("ExtValue", "subtract", LOG_ERROR, "Can't subtract null from int '1'"));
  EXPECT_EQ(apply(ExtValue(1), '*', ExtValue("x")), ExtValue(1));
  EXPECT_TRUE(log.has("ExtValue", "multiply", LOG_WARN, "Can't multiply int '1' by string \"x\""));
  EXPECT_EQ(apply(ExtValue("s"), '/', ExtValue(2)), ExtValue("s"));
  EXPECT_TRUE(log.has("ExtValue", "divide", LOG_ERROR, "Can't divide string \"s\" by int '2'"));
  // Null on the left stays null; it does not become invalid as it would after a division by zero.
  EXPECT_TRUE(apply(ExtValue(), '%', ExtValue(2)).isNull());
  EXPECT_TRUE(log.has("ExtValue", "modulo", LOG_WARN, "Can't apply modulo to null"));
  EXPECT_EQ(log.entries().size(), 5u);
}

TEST(ExtValueArithmetic, IntPlusNullConvertsWithError) {
  LogCapture log;
  // Adding null reads it through getInt, which logs and gives 0, so 1+0 is 1. Subtracting null
  // also leaves 1 but by refusal; only the log message tells the two apart.
  EXPECT_EQ(apply(ExtValue(1), '+', ExtValue()), ExtValue(1));
  EXPECT_TRUE(log.has("ExtValue", "getInt", LOG_ERROR, "Getting integer value from null"));
}

TEST(ExtValueArithmetic, HugeRepeatIsRefused) {
  LogCapture log;
  // The product would need 2 * 2147483647 = 4294967294 characters, more than an int can count.
  EXPECT_TRUE(apply(ExtValue("ab"), '*', ExtValue(INT_MAX)).isNull());
  EXPECT_EQ(log.entries().size(), 1u);
}

TEST(ExtValueArithmetic, RepeatedAndJoinedTextsHaveEveryCopy) {
  // Built by doubling: lengths that are and are not powers of two.
  for (int times : {1, 2, 3, 7, 8, 1000, 1025}) {
    // The expected text is built one copy at a time, independently of the doubling under test. A
    // count such as 1025 needs one more copy after 1024, where a wrong remainder would show.
    std::string expected;
    for (int k = 0; k < times; k++) expected += "ab";
    EXPECT_STREQ(apply(ExtValue("ab"), '*', ExtValue(times)).getString().c_str(), expected.c_str()) << times;
  }
  EXPECT_EQ(apply(ExtValue("ab"), '*', ExtValue(0)), ExtValue(""));
  // Joined with itself, as s+=s does, without a copy of the text first.
  ExtValue s("abc");
  // The argument is the very value being changed. Each round doubles the text, 3 to 6 to 12 to 24
  // characters, which makes eight copies; add must take the length before it grows the text, or it
  // would read its own output.
  for (int k = 0; k < 3; k++) s.add(s);
  EXPECT_EQ(s, ExtValue("abcabcabcabcabcabcabcabc"));
  // The limit concerns the resulting length, not the number of repeats: a million copies of
  // nothing are still an empty text.
  EXPECT_EQ(apply(ExtValue(""), '*', ExtValue(1000000)), ExtValue(""));
  // Over the limit is refused before any text is built, and the result is
  // null: the text left as it was would pass for the product.
  for (int times : {600000000, 2000000000}) {
    // A fresh capture for each count, so the second pass cannot succeed on the first one's entry.
    // 600000000 copies make 1.2e9 characters, which fits an int, while 2000000000 copies make 4e9,
    // which does not; both must be refused, so the length has to be computed in a wider type.
    LogCapture log;
    EXPECT_TRUE(apply(ExtValue("ab"), '*', ExtValue(times)).isNull()) << times;
    EXPECT_TRUE(log.has("ExtValue", "multiply", LOG_ERROR, "too long")) << times;
  }
}

TEST(ExtValueCompare, Results) {
  ExtValue e;
  e.setError("x");
  // sameError shares e's object, while otherError is a separate object with an equal message.
  // Objects compare by identity, so the first gives CompareSame and the second CompareDifferent.
  ExtValue sameError(e), otherError;
  otherError.setError("x");
  struct Case {
    ExtValue left, right;
    ExtValueCompareResult result;
  };
  // Zero gets results of its own: null or invalid against 0 is CompareNullLikeZero, and a text or
  // object against 0 is CompareMismatchZero, where 1 or 5 would give a plain mismatch. This lets
  // the loose operators treat zero specially later. NaN against 1.0 is CompareEqual, since it is
  // neither less nor greater.
  const Case cases[] = {
      {ExtValue(), ExtValue(0), CompareNullLikeZero},
      {ExtValue(), ExtValue(3), CompareDifferent},
      {ExtValue(), ExtValue(), CompareSame},
      {ExtValue(), e, CompareDifferent},
      {e, ExtValue(), CompareDifferent},
      {ExtValue(0), ExtValue(), CompareNullLikeZero},
      {ExtValue("a"), ExtValue(), CompareDifferent},
      {ExtValue::invalid(), ExtValue::invalid(), CompareSame},
      {ExtValue::invalid(), ExtValue(0), CompareNullLikeZero},
      {ExtValue::invalid(), ExtValue(1), CompareMismatch},
      {ExtValue(0), ExtValue::invalid(), CompareNullLikeZero},
      {ExtValue(2), ExtValue(2.5), CompareLess},
      {ExtValue(INT_MIN), ExtValue(INT_MAX), CompareLess},
      {ExtValue(3.0), ExtValue(2), CompareGreater},
      {ExtValue(std::nan("")), ExtValue(1.0), CompareEqual},
      {ExtValue("5"), ExtValue(5), CompareMismatch},
      {ExtValue(""), ExtValue(0), CompareMismatchZero},
      {ExtValue(0), ExtValue("x"), CompareMismatchZero},
      {ExtValue("abc"), ExtValue("abd"), CompareLess},
      {ExtValue("b"), ExtValue("abd"), CompareGreater},
      {e, sameError, CompareSame},
      {e, otherError, CompareDifferent},
      {e, ExtValue(0), CompareMismatchZero},
      {e, ExtValue(1), CompareMismatch},
      {ExtValue(1), e, CompareMismatch},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.left.compare(c.right), c.result)
        << c.left.typeDescription().c_str() << " vs " << c.right.typeDescription().c_str();
}

TEST(ExtValueCompare, Interpretation) {
  // The answer is 1 for true, 0 for false and -1 when the comparison has no meaning. Null against
  // 0 is the case that separates strict from loose equality: 0 for the first, 1 for the second.
  EXPECT_EQ(ExtValue::interpretCompare(OperatorEqual, CompareNullLikeZero), 0);
  EXPECT_EQ(ExtValue::interpretCompare(OperatorLooseEqual, CompareNullLikeZero), 1);
  EXPECT_EQ(ExtValue::interpretCompare(OperatorEqual, CompareSame), 1);
  EXPECT_EQ(ExtValue::interpretCompare(OperatorNotEqual, CompareDifferent), 1);
  EXPECT_EQ(ExtValue::interpretCompare(OperatorLess, CompareLess), 1);
  EXPECT_EQ(ExtValue::interpretCompare(OperatorGreaterEq, CompareLess), 0);
  EXPECT_EQ(ExtValue::interpretCompare(OperatorLessEq, CompareEqual), 1);
  EXPECT_EQ(ExtValue::interpretCompare(OperatorLooseNotEq, CompareMismatchZero), 1);
  EXPECT_EQ(ExtValue::interpretCompare(OperatorLooseEqual, CompareMismatchZero), 0);
  LogCapture log;
  ExtValue left("5"), right(5);
  // Handing over both operands lets the message describe them with type and value; the calls below
  // leave them out and still log a message.
  EXPECT_EQ(ExtValue::interpretCompare(OperatorEqual, left.compare(right), &left, &right), -1);
  EXPECT_NE(log.text().find("[ERROR] ExtValue.interpretCompare: Type mismatch while comparing: string \"5\" == int '5'"),
            std::string::npos)
      << log.text();
  // CompareSame states identity, not order, so a less-than question on it has no answer.
  EXPECT_EQ(ExtValue::interpretCompare(OperatorLess, CompareSame), -1);
  EXPECT_EQ(ExtValue::interpretCompare(OperatorLooseEqual, CompareMismatch), -1);
  // An operator number that is not known gives 0 for an ordinary result without logging, but -1
  // with a log entry for CompareNullLikeZero.
  EXPECT_EQ(ExtValue::interpretCompare(42, CompareEqual), 0);
  EXPECT_EQ(ExtValue::interpretCompare(42, CompareNullLikeZero), -1);
  EXPECT_TRUE(log.has("ExtValue", "interpretCompare", LOG_ERROR, "Type mismatch while comparing"));
  // One entry for each of the four answers of -1 above; the 0 from operator 42 added none.
  EXPECT_EQ(log.entries().size(), 4u);
}

// A minimal vector, standing in for the script layer's Vector.
struct TestVector : DestrBase {
  std::vector<ExtValue> items;
};
const ParamEntry testVectorTable[] = {
    {"Vector", 1, 0, "Vector", nullptr, 0, nullptr, nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
Param testVectorParam(testVectorTable);

// Implements the hooks through which ExtValue handles vectors without knowing their class. Every
// method but isVector casts the object straight to TestVector, so it may be called only for
// references that isVector accepted.
struct TestVectorOperations : VectorOperations {
  static TestVector* of(const ExtObject& o) { return static_cast<TestVector*>(o.getObject()); }
  // Recognised by the address of the class description, not by its name; a different Param also
  // named "Vector" would not pass.
  bool isVector(const ExtObject& o) const override { return o.getParam() == &testVectorParam; }
  void appendCopies(const ExtObject& target, const ExtObject& source) const override {
    // Target and source may be the same vector, as in v.add(v). Appending to a std::vector while
    // iterating over it can move its storage and invalidate the iterators, so the items are copied
    // first.
    std::vector<ExtValue> copy = of(source)->items;
    for (const ExtValue& v : copy) of(target)->items.push_back(v);
  }
  void repeat(const ExtObject& v, int n) const override {
    // A copy of the original items is needed because a vector may not insert a range of its own
    // elements. One copy is already in place, so the loop starts at 1: n = 3 appends twice, n = 1
    // does nothing, and n below 1 empties the vector.
    std::vector<ExtValue> once = of(v)->items;
    if (n < 1) of(v)->items.clear();
    for (int k = 1; k < n; k++) of(v)->items.insert(of(v)->items.end(), once.begin(), once.end());
  }
  int size(const ExtObject& v) const override { return static_cast<int>(of(v)->items.size()); }
  // Points into the vector's storage, so it holds only until the items change. The index is not
  // checked here; the caller has to stay below size.
  const ExtValue* element(const ExtObject& v, int i) const override { return &of(v)->items[i]; }
  ExtObject copy(const ExtObject& v) const override {
    // The new vector has its own item list, so later additions to one do not show in the other.
    // The returned reference owns it.
    TestVector* fresh = new TestVector;
    fresh->items = of(v)->items;
    return ExtObject::refCounted(fresh, &testVectorParam);
  }
};

ExtValue makeVector(std::vector<ExtValue> items) {
  TestVector* v = new TestVector;
  v->items = std::move(items);
  return ExtValue(ExtObject::refCounted(v, &testVectorParam));
}

// Installs the vector hooks for one test at a time. The pointer is shared by the process and
// refers to a member of this fixture, so TearDown must clear it before the fixture is destroyed.
// The last test of the file also needs it to be null.
class WithVectors : public ::testing::Test {
 protected:
  void SetUp() override { setVectorOperations(&operations); }
  void TearDown() override { setVectorOperations(nullptr); }
  TestVectorOperations operations;
};

TEST_F(WithVectors, AddMultiplyAndFormat) {
  ExtValue v = makeVector({ExtValue(1), ExtValue(2)});
  // Adds the vector to itself, which ends in appendCopies with the same object on both sides: 2
  // items become 4.
  v.add(v);
  EXPECT_EQ(TestVectorOperations::of(v.asObject())->items.size(), 4u);
  ExtValue w = makeVector({ExtValue(1), ExtValue(2.5), ExtValue("z")});
  ExtValue text("a=%03d b=%.2f c=%s");
  // Modulo on a text formats it, with the vector's items used in order: 1 through %03d gives 001,
  // 2.5 through %.2f gives 2.50, and z fills %s.
  text.modulo(w);
  EXPECT_EQ(text, ExtValue("a=001 b=2.50 c=z"));
  ExtValue x = makeVector({ExtValue(1)});
  // Multiplying by 0 empties the vector in place; x still refers to a vector, unlike a text, which
  // would become "".
  x.multiply(ExtValue(0));
  EXPECT_EQ(TestVectorOperations::of(x.asObject())->items.size(), 0u);
}

TEST_F(WithVectors, MakeUniqueCopiesSharedVectorsOnly) {
  ExtValue v = makeVector({ExtValue(1)});
  // v is the only holder, so there is nothing to separate and no copy is made. In the next step
  // two values share the vector, and only shared moves to a new one.
  EXPECT_FALSE(v.makeUnique());
  ExtValue shared(v);
  EXPECT_TRUE(shared.makeUnique());
  EXPECT_NE(shared.asObject().getObject(), v.asObject().getObject());
  EXPECT_EQ(TestVectorOperations::of(shared.asObject())->items.size(), 1u);
  ExtValue e;
  e.setError("x");
  ExtValue e2(e);
  // The error object is shared by e and e2, but it is not a vector, so it stays shared.
  EXPECT_FALSE(e2.makeUnique());
}

TEST(ExtValueArithmetic, WithoutVectorOperationsObjectsAreTypeErrors) {
  LogCapture log;
  ExtValue e;
  e.setError("x");
  ExtValue copy(e);
  // The fixture is not used here, so no hooks are installed and object plus object falls through
  // to the ordinary type error, which names both operands.
  copy.add(e);
  EXPECT_TRUE(log.has("ExtValue", "add", LOG_ERROR, "Can't add Error 'Error: x' to Error 'Error: x'"));
}

}  // namespace
