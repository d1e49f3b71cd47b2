#include "script/classes/vector_object.h"

#include "foundation/param/param.h"
#include "script/asm_compiler.h"
#include "script/function_reference_caller.h"
#include "script/vm_code.h"
#include "script/vm_function_reference_caller.h"
#include "script/vmachine.h"
#include "tests/script/script_values.h"
#include "tests/test_support.h"
#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

namespace {

using VectorObjectTest = ScriptValuesTest;

ExtValue i(int v) { return ExtValue(v); }

TEST_F(VectorObjectTest, PrintsValuesWithoutQuotesOrBlanks) {
  EXPECT_EQ(vectorOf({i(1), ExtValue("a"), ExtValue(2.5)}).getString(), "[1,a,2.5]");
  EXPECT_EQ(vectorOf({}).getString(), "[]");
  EXPECT_EQ(vectorOf({vectorOf({i(1)}), ExtValue()}).getString(), "[[1],null]");
}

TEST_F(VectorObjectTest, SetPastTheEndPadsWithEmptySlots) {
  LogCapture log;
  ExtValue v = vectorOf({});
  member(v, "set", {i(3), i(7)});
  EXPECT_EQ(member(v, "size").getInt(), 4);
  EXPECT_TRUE(member(v, "get", {i(0)}).isNull());
  EXPECT_EQ(v.getString(), "[null,null,null,7]");
  member(v, "set", {i(1), ExtValue("x")});
  EXPECT_EQ(v.getString(), "[null,x,null,7]");
  EXPECT_EQ(log.entries().size(), 0u) << log.text();
}

TEST_F(VectorObjectTest, InvalidIndexLogsAndGivesNull) {
  struct Case {
    int size, index;
    const char* text;
  };
  const Case cases[] = {
      {3, 5, "Invalid index 5 (allowed range is 0..2)"},
      {3, -1, "Invalid index -1 (allowed range is 0..2)"},
      {0, 5, "Invalid index 5 (this list is empty)"},
  };
  for (const Case& c : cases) {
    for (const char* method : {"get", "remove"}) {
      ExtValue v = vectorOf({});
      for (int k = 0; k < c.size; k++) vectorIn(v)->add(i(k));
      LogCapture log;
      ExtValue result = member(v, method, {i(c.index)});
      EXPECT_TRUE(result.isNull()) << method;
      EXPECT_TRUE(log.has("VectorObject", method, LOG_ERROR, c.text)) << method << ": " << log.text();
      EXPECT_EQ(vectorIn(v)->size(), c.size);
    }
  }
}

TEST_F(VectorObjectTest, InsertMovesLaterSlotsAndPadsPastTheEnd) {
  ExtValue v = vectorOf({i(1), i(2)});
  member(v, "insert", {i(1), i(9)});
  EXPECT_EQ(v.getString(), "[1,9,2]");
  member(v, "remove", {i(0)});
  EXPECT_EQ(v.getString(), "[9,2]");
  member(v, "insert", {i(10), i(7)});
  EXPECT_EQ(vectorIn(v)->size(), 11);
  EXPECT_EQ(member(v, "get", {i(10)}).getInt(), 7);
  EXPECT_TRUE(member(v, "get", {i(5)}).isNull());
}

TEST_F(VectorObjectTest, NegativeAndHugePositionsChangeNothing) {
  ExtValue v = vectorOf({i(1), i(2)});
  {
    LogCapture log;
    member(v, "set", {i(-1), i(7)});
    member(v, "insert", {i(-1), i(7)});
    EXPECT_EQ(log.entries().size(), 0u) << log.text();
  }
  for (const char* method : {"set", "insert"}) {
    LogCapture log;
    member(v, method, {i(2000000000), i(1)});
    EXPECT_TRUE(log.has("VectorObject", method, LOG_ERROR, "exceeds the limit")) << log.text();
  }
  EXPECT_EQ(v.getString(), "[1,2]");
}

TEST_F(VectorObjectTest, AddGivesTheNewIndex) {
  ExtValue v = vectorOf({i(5)});
  EXPECT_EQ(member(v, "add", {ExtValue("z")}).getInt(), 1);
  EXPECT_EQ(v.getString(), "[5,z]");
}

TEST_F(VectorObjectTest, FindComparesTypeAndValue) {
  ExtValue v = vectorOf({i(1), ExtValue("1")});
  member(v, "set", {i(4), ExtValue()});
  EXPECT_EQ(member(v, "find", {ExtValue(1.0)}).getInt(), -1);
  EXPECT_EQ(member(v, "find", {ExtValue("1")}).getInt(), 1);
  EXPECT_EQ(member(v, "find", {ExtValue()}).getInt(), 2);  // the first empty slot
}

TEST_F(VectorObjectTest, AverageAndStandardDeviation) {
  ExtValue v = vectorOf({i(1), i(2), i(4)});
  ExtValue avg = member(v, "avg");
  EXPECT_EQ(avg.getType(), TypeFloat);
  EXPECT_EQ(avg.getString(), "2.3333333333333335");
  EXPECT_DOUBLE_EQ(member(v, "stdev").getDouble(), std::sqrt((1.0 / 9 + 16.0 / 9 + 25.0 / 9) / 2));
  EXPECT_TRUE(member(vectorOf({}), "avg").isNull());
  EXPECT_TRUE(member(vectorOf({}), "stdev").isNull());
  ExtValue one = member(vectorOf({i(3)}), "stdev");
  EXPECT_EQ(one.getType(), TypeFloat);
  EXPECT_EQ(one.getDouble(), 0.0);
}

TEST_F(VectorObjectTest, NaturalSortOrdersNumbersAndTexts) {
  ExtValue numbers = vectorOf({i(3), ExtValue(1.5), i(2), i(-7)});
  member(numbers, "sort", {ExtValue()});
  EXPECT_EQ(numbers.getString(), "[-7,1.5,2,3]");
  ExtValue texts = vectorOf({ExtValue("b"), ExtValue("ab"), ExtValue("a")});
  member(texts, "sort", {i(5)});  // not a function reference: natural order
  EXPECT_EQ(texts.getString(), "[a,ab,b]");
}

// A stand-in for the virtual machine: "calls" a FunctionReference by running a C++ function.
class FakeCaller : public FunctionReferenceCaller {
 public:
  std::function<bool(const ExtValue&, const ExtValue&, ExtValue&)> function;
  int calls = 0;
  bool call(const ExtObject&, const ExtValue* const* arguments, int count, ExtValue& result) const override {
    EXPECT_EQ(count, 2);
    const_cast<FakeCaller*>(this)->calls++;
    return function(*arguments[0], *arguments[1], result);
  }
};

const ParamEntry functionReferenceTable[] = {
    {"FunctionReference", 1, 0, "FunctionReference", nullptr, 0, nullptr, nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};

class VectorSortTest : public VectorObjectTest {
 protected:
  void SetUp() override { setFunctionReferenceCaller(&caller); }
  void TearDown() override { setFunctionReferenceCaller(nullptr); }
  ExtValue comparator() { return ExtValue(ExtObject::uncounted(&caller, &functionClass)); }

  FakeCaller caller;
  Param functionClass{functionReferenceTable};
};

TEST_F(VectorSortTest, ComparatorDecidesTheOrder) {
  caller.function = [](const ExtValue& a, const ExtValue& b, ExtValue& result) {
    result.setInt(a.getInt() % 10 < b.getInt() % 10);
    return true;
  };
  ExtValue v = vectorOf({i(16), i(23), i(35), i(42), i(54), i(61)});
  EXPECT_TRUE(member(v, "sort", {comparator()}).isNull());
  EXPECT_EQ(v.getString(), "[61,42,23,54,35,16]");
}

TEST_F(VectorSortTest, ComparatorWithoutResultLogsEachTimeAndKeepsAllValues) {
  caller.function = [](const ExtValue&, const ExtValue&, ExtValue& result) {
    result.setInvalid();
    return true;
  };
  ExtValue v = vectorOf({i(3), i(1), i(2)});
  LogCapture log;
  member(v, "sort", {comparator()});
  EXPECT_GT(caller.calls, 0);
  EXPECT_EQ((int)log.entries().size(), caller.calls);
  EXPECT_TRUE(log.has("VectorElementComparator", "", LOG_ERROR, "Comparison function returned no value"));
  EXPECT_EQ(v.getString(), "[3,1,2]");
}

TEST_F(VectorSortTest, UnresolvedFunctionComparesEqual) {
  caller.function = [](const ExtValue&, const ExtValue&, ExtValue&) { return false; };
  ExtValue v = vectorOf({i(3), i(1), i(2)});
  member(v, "sort", {comparator()});
  EXPECT_EQ(v.getString(), "[3,1,2]");
}

// A comparator that answers at random and empties or grows the vector while it
// runs: the sort stays in bounds and writes back exactly the values it started with.
TEST_F(VectorSortTest, HostileComparatorCannotBreakTheSort) {
  ExtValue v = vectorOf({});
  for (int k = 0; k < 200; k++) vectorIn(v)->add(i(k));
  member(v, "set", {i(250), i(-1)});  // with empty slots too
  unsigned state = 12345;
  caller.function = [&](const ExtValue&, const ExtValue&, ExtValue& result) {
    state = state * 1103515245u + 12345u;
    if (state % 7 == 0) vectorIn(v)->clear();
    if (state % 5 == 0) vectorIn(v)->add(ExtValue("intruder"));
    result.setInt((int)(state >> 16) % 2);
    return true;
  };
  member(v, "sort", {comparator()});
  VectorObject* sorted = vectorIn(v);
  ASSERT_EQ(sorted->size(), 251);
  std::vector<int> values;
  int empty = 0;
  for (int k = 0; k < sorted->size(); k++) {
    if (!sorted->element(k))
      empty++;
    else
      values.push_back(sorted->element(k)->getInt());
  }
  std::sort(values.begin(), values.end());
  EXPECT_EQ(empty, 50);
  ASSERT_EQ(values.size(), 201u);
  EXPECT_EQ(values[0], -1);
  for (int k = 0; k < 200; k++) EXPECT_EQ(values[k + 1], k);
}

// The same order from a function run on the virtual machine: (a%10)<(b%10).
TEST_F(VectorObjectTest, SortRunsAScriptComparatorOnTheMachine) {
  AsmCompiler compiler;
  VMCode code;
  VMachine vm;
  code.compiler = &compiler;
  code.setSource(SString("move :lastDigit,m1\nreturn\n"
                         ":lastDigit\nmod 10,s1\nmod 10,s0\nsetif s1,<,s0,s0\nreturn"));
  ASSERT_TRUE(vm.execute(&code));
  setFunctionReferenceCaller(&VMFunctionReferenceCaller::instance());
  ExtValue v = vectorOf({i(16), i(23), i(35), i(42), i(54), i(61)});
  LogCapture log;
  member(v, "sort", {*vm.stackCell(1)});
  setFunctionReferenceCaller(nullptr);
  EXPECT_EQ(v.getString(), "[61,42,23,54,35,16]");
  EXPECT_EQ(log.entries().size(), 0u) << log.text();
}

TEST_F(VectorObjectTest, CloneSharesObjectsAndCopiesSlots) {
  ExtValue inner = vectorOf({i(1)});
  ExtValue v = vectorOf({inner, ExtValue("s")});
  member(v, "set", {i(3), i(4)});
  ExtValue copy = member(v, "clone");
  EXPECT_NE(vectorIn(copy), vectorIn(v));
  EXPECT_EQ(copy.getString(), "[[1],s,null,4]");
  EXPECT_EQ(vectorIn(copy)->element(2), nullptr);
  member(inner, "add", {i(2)});
  EXPECT_EQ(copy.getString(), "[[1,2],s,null,4]");
  member(v, "clear");
  EXPECT_EQ(copy.getString(), "[[1,2],s,null,4]");
}

TEST_F(VectorObjectTest, SelfContainingVectorPrintsThreeDots) {
  ExtValue v = vectorOf({i(1)});
  member(v, "add", {v});
  EXPECT_EQ(v.getString(), "[1,[...]]");
  member(v, "clear");  // breaks the cycle
}

TEST_F(VectorObjectTest, DeepChainPrintsBoundedAndReleasesWithoutRecursion) {
  ExtValue v = vectorOf({});
  for (int k = 0; k < 300000; k++) v = vectorOf({v});
  LogCapture log;
  SString text = v.getString();
  EXPECT_TRUE(log.has("VectorObject", "toString", LOG_ERROR, "Nesting deeper than 1000 levels"));
  EXPECT_EQ(log.entries().size(), 1u);
  EXPECT_EQ(text.len(), 2 * 1000 + 5);  // 1000 bracket pairs around "[...]"
  v.setNull();  // frees 300001 vectors
}

TEST_F(VectorObjectTest, IteratorWalksEverySlot) {
  ExtValue v = vectorOf({i(1)});
  member(v, "set", {i(2), i(3)});
  ExtValue iterator = member(v, "iterator");
  SString seen;
  while (member(iterator, "next").getInt() == 1) seen += member(iterator, "value").getString() + SString(";");
  EXPECT_EQ(seen, "1;null;3;");
  EXPECT_TRUE(member(iterator, "value").isNull());
}

TEST_F(VectorObjectTest, IteratorKeepsItsVectorAlive) {
  ExtValue v = vectorOf({i(8)});
  ExtValue iterator = member(v, "iterator");
  VectorObject* vector = vectorIn(v);
  v.setNull();
  EXPECT_EQ(vector->getRefCount(), 1);
  EXPECT_EQ(member(iterator, "next").getInt(), 1);
  EXPECT_EQ(member(iterator, "value").getInt(), 8);
}

TEST_F(VectorObjectTest, MadeFromAPointHoldsThreeFloats) {
  ExtValue v(VectorObject::makeDynamicObject(new VectorObject(Pt3D(1, -2.5, 3))));
  EXPECT_EQ(v.getString(), "[1.0,-2.5,3.0]");
  EXPECT_EQ(vectorIn(v)->element(0)->getType(), TypeFloat);
}

TEST_F(VectorObjectTest, NewMakesAnEmptyVector) {
  ExtValue result;
  Param& vectorClass = VectorObject::getStaticParam();
  vectorClass.call(vectorClass.findId("new"), nullptr, &result);
  ASSERT_NE(vectorIn(result), nullptr);
  EXPECT_EQ(vectorIn(result)->size(), 0);
  EXPECT_EQ(vectorIn(result)->getRefCount(), 1);
  EXPECT_EQ(result.getObjectTarget("Vector", false), VectorObject::fromObject(result.asObject(), false));
}

}  // namespace
