// tests/script/classes/vector_object_test.cpp - tests of VectorObject, the script class Vector: a list of values indexed from 0.
#include "script/classes/vector_object.h"

#include "foundation/param/param.h"
#include "script/asm_compiler.h"
#include "script/vm_code.h"
#include "script/vmachine.h"
#include "tests/script/compiled_script.h"
#include "tests/script/script_values.h"
#include "tests/test_support.h"
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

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

// element() gives a slot holding a value: none outside the slots, at either end, nor at an empty one.
TEST_F(VectorObjectTest, ElementsLieInsideTheSlotsThatHoldValues) {
  ExtValue v = vectorOf({i(10), i(11), i(12)});
  const VectorObject& vector = *vectorIn(v);
  for (int k = 0; k < 3; k++) EXPECT_EQ(*vector.element(k), i(10 + k)) << k;
  for (int k : {3, 4, -1, INT32_MIN, INT32_MAX, 1 << 30}) EXPECT_EQ(vector.element(k), nullptr) << k;
  member(v, "set", {i(5), i(15)});
  EXPECT_EQ(vector.element(2), &vector.element(0)[2]);
  EXPECT_EQ(vector.element(3), nullptr);
  EXPECT_EQ(vector.element(4), nullptr);
  EXPECT_EQ(*vector.element(5), i(15));
  EXPECT_EQ(vector.element(6), nullptr);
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
  // Past the size limit, and a jump needing more new slots than one change may make.
  for (int position : {2000000000, 20000000})
    for (const char* method : {"set", "insert"}) {
      LogCapture log;
      member(v, method, {i(position), i(1)});
      EXPECT_TRUE(log.has("VectorObject", method, LOG_ERROR, "exceeds the limit")) << position << log.text();
    }
  EXPECT_EQ(v.getString(), "[1,2]");
}

TEST_F(VectorObjectTest, AddGivesTheNewIndex) {
  ExtValue v = vectorOf({i(5)});
  EXPECT_EQ(member(v, "add", {ExtValue("z")}).getInt(), 1);
  EXPECT_EQ(v.getString(), "[5,z]");
}

// The machine's own add of a literal's elements: as add, growing the room
// it had whenever full, and quietly.
TEST_F(VectorObjectTest, QuietAddGivesEachNewIndexAsItGrows) {
  VectorObject vector;
  LogCapture log;
  for (int n = 0; n < 20; n++) EXPECT_EQ(vector.addQuietly(i(n * 10)), n);
  EXPECT_EQ(vector.addQuietly(ExtValue("z")), 20);
  EXPECT_EQ(vector.size(), 21);
  EXPECT_EQ(*vector.element(7), i(70));
  EXPECT_EQ(vector.element(20)->getString(), "z");
  EXPECT_EQ(log.text(), "");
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

// Sorts run comparators written in ZyloScript on the machine, as scripts do.
class VectorSortTest : public VectorObjectTest {
 protected:
  ExtValue run(const char* src) { return script.run(src); }
  CompiledScript script{{}};
};

TEST_F(VectorSortTest, ComparatorDecidesTheOrder) {
  LogCapture log;
  ExtValue result = run(
      "function lastDigit(a, b) { return a % 10 < b % 10; }"
      "var v = [16, 23, 35, 42, 54, 61]; var r = v.sort(function lastDigit); return [r, v];");
  EXPECT_EQ(result.getString(), "[null,[61,42,23,54,35,16]]");
  EXPECT_EQ(log.entries().size(), 0u) << log.text();
}

TEST_F(VectorSortTest, ComparatorWithoutResultLogsEachTimeAndKeepsAllValues) {
  LogCapture log;
  ExtValue result = run(
      "global calls; calls = 0;"
      "function none(a, b) { calls++; }"
      "var v = [3, 1, 2]; v.sort(function none); return [calls, v];");
  VectorObject* out = vectorIn(result);
  ASSERT_NE(out, nullptr);
  int calls = out->element(0)->getInt();
  EXPECT_GT(calls, 0);
  EXPECT_EQ((int)log.entries().size(), calls);
  EXPECT_TRUE(log.has("VectorElementComparator", "", LOG_ERROR, "Comparison function returned no value"));
  EXPECT_EQ(out->element(1)->getString(), "[3,1,2]");
}

TEST_F(VectorSortTest, UnresolvedFunctionComparesEqual) {
  AsmCompiler compiler;
  VMCode code;
  VMachine vm;
  code.compiler = &compiler;
  code.setSource(SString("move :nothing,m1\nreturn"));
  ASSERT_TRUE(vm.execute(&code));
  ExtValue v = vectorOf({i(3), i(1), i(2)});
  member(v, "sort", {*vm.stackCell(1)});
  EXPECT_EQ(v.getString(), "[3,1,2]");
}

// A comparator that answers at random and empties or grows the vector while it
// runs: the sort stays in bounds and writes back exactly the values it started with.
TEST_F(VectorSortTest, HostileComparatorCannotBreakTheSort) {
  ExtValue result = run(
      "global v, state; state = 12345; v = [];"
      "for (var k = 0; k < 200; k++) v.add(k);"
      "v.set(250, -1);"  // with empty slots too
      "function hostile(a, b) {"
      "  state = state * 1103515245 + 12345;"
      "  var s = state & 0x7fffffff;"
      "  if (s % 7 == 0) v.clear();"
      "  if (s % 5 == 0) v.add(\"intruder\");"
      "  return (s >> 16) % 2;"
      "}"
      "v.sort(function hostile); return v;");
  VectorObject* sorted = vectorIn(result);
  ASSERT_NE(sorted, nullptr);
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

// A comparator that sorts again inside itself, three levels deep, and then is
// stopped at the bottom: the stop ends every sort and the whole script at once,
// instead of each remaining comparison starting a fresh nested run (work
// exponential in the depth).
TEST_F(VectorSortTest, StoppedComparatorStopsTheNestedSortsAndTheScript) {
  struct Case {
    const char* bottom;  // what the innermost comparison runs
    int stepLimit;
    const char* message;
  };
  const Case cases[] = {
      {"while (1) {}", 200, "Timeout: 200 steps"},
      {"deep(0);", 100000, "Stack overflow"},
  };
  for (const Case& c : cases) {
    script.machine().limits.stepLimit = c.stepLimit;
    LogCapture log;
    SString src("global depth; depth = 0;"
                "function deep(n) { return deep(n + 1); }"
                "function nested(a, b) {"
                "  depth++;"
                "  if (depth > 3) { ");
    src += c.bottom;
    src += " }"
           "  var v = [5, 3, 0, 4, 2, 6, 8, 7]; v.sort(function nested);"
           "  depth--; return a < b;"
           "}"
           "var w = [5, 3, 0, 4, 2, 6, 8, 7]; w.sort(function nested); return \"went on\";";
    ExtValue result = run(src.c_str());
    EXPECT_TRUE(result.isInvalid()) << c.message << ": " << result.getString().c_str();
    int stops = 0;
    for (const auto& entry : log.entries())
      if (entry.text.find(c.message) != std::string::npos) stops++;
    EXPECT_EQ(stops, 1) << log.text();
    EXPECT_FALSE(log.has("VectorElementComparator", "", LOG_ERROR, "Comparison function returned no value"))
        << log.text();
  }
}

// A loop that is refused past the size limit each turn stops after a bounded
// number of errors instead of going on for good.
TEST_F(VectorSortTest, RefusedGrowthInALoopStopsTheScript) {
  const char* src = "var v = Vector.new(); var i;"
                    "for (i = 0; i < 1000000; i++) v.set(40000000, i);"
                    "return \"went on\";";
  {
    LogCapture log;
    EXPECT_TRUE(run(src).isInvalid());
    int refused = 0;
    for (const auto& entry : log.entries())
      if (entry.object == "VectorObject" && entry.text.find("exceeds the limit") != std::string::npos) refused++;
    EXPECT_EQ(refused, VMachine::MAX_ERRORS_PER_RUN);
    EXPECT_TRUE(log.has("VM", "step", LOG_ERROR, "Too many errors: 1000")) << log.text().substr(0, 400);
  }
}

// The same order from a function written in assembler text: (a%10)<(b%10).
TEST_F(VectorObjectTest, SortRunsAScriptComparatorOnTheMachine) {
  AsmCompiler compiler;
  VMCode code;
  VMachine vm;
  code.compiler = &compiler;
  code.setSource(SString("move :lastDigit,m1\nreturn\n"
                         ":lastDigit\nmod 10,s1\nmod 10,s0\nsetif s1,<,s0,s0\nreturn"));
  ASSERT_TRUE(vm.execute(&code));
  ExtValue v = vectorOf({i(16), i(23), i(35), i(42), i(54), i(61)});
  LogCapture log;
  member(v, "sort", {*vm.stackCell(1)});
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

// The machine reads slots in place: outside the values and at an empty slot
// there is none; the quick set writes in place only where no slot is empty
// and the slot holds no object (whose reference may be the last).
TEST_F(VectorObjectTest, SlotsReadInPlaceOnlyInsideTheValues) {
  ExtValue full = vectorOf({i(1), ExtValue(), vectorOf({})});
  ExtValue padded = vectorOf({i(1)});
  member(padded, "set", {i(3), i(4)});  // slots 1 and 2 empty
  struct Case {
    const ExtValue* vector;
    int index;
    bool held, settable;
  };
  const Case cases[] = {
      {&full, 0, true, true},           {&full, 1, true, true},          {&full, 2, true, false},
      {&full, 3, false, false},         {&full, -1, false, false},       {&full, INT32_MIN, false, false},
      {&full, INT32_MAX, false, false}, {&padded, 1, false, false},      {&padded, 3, true, false},
      {&padded, 0, true, false},        {&padded, 4, false, false},
  };
  for (const Case& c : cases) {
    VectorObject* v = vectorIn(*c.vector);
    EXPECT_EQ(v->element(c.index) != nullptr, c.held) << c.index;
    EXPECT_EQ(v->slotSetInPlace(c.index) != nullptr, c.settable) << c.index;
  }
}

// What each slot of a vector is: E empty, n a stored null, v any other value.
std::string slotKinds(const VectorObject& v) {
  std::string kinds;
  for (int k = 0; k < v.size(); k++) {
    const ExtValue* e = v.element(k);
    kinds += !e ? 'E' : (e->isNull() ? 'n' : 'v');
  }
  return kinds;
}

// A vector and a plain model of it (one int per slot, or kEmpty, or kNull),
// changed together through the native calls that scripts reach.
class ModelledVector {
 public:
  static constexpr int kEmpty = -1, kNull = -2;
  enum Op { Add, Set, Insert, Remove, Clone, AppendItself, RepeatThrice, Clear };

  void apply(Op op, int position = 0, int item = 0) {
    VectorObject& v = *vectorIn(held);
    int size = static_cast<int>(model.size());
    switch (op) {
      case Add:
        v.add(valueOf(item));
        model.push_back(item);
        break;
      case Set:
      case Insert:
        v.setOrInsert(position, valueOf(item), op == Insert);
        if (position > size) model.resize(position, kEmpty);
        if (op == Insert || position >= size)
          model.insert(model.begin() + position, item);
        else
          model[position] = item;
        break;
      case Remove:
        v.remove(ExtValue(position));
        model.erase(model.begin() + position);
        break;
      case Clone: held = ExtValue(VectorObject::makeDynamicObject(v.clone())); break;
      case AppendItself:
        v.appendCopiesOf(v);
        model.insert(model.end(), model.begin(), model.end());
        break;
      case RepeatThrice: {
        v.repeat(3);
        std::vector<int> once = model;
        for (int round = 1; round < 3; round++) model.insert(model.end(), once.begin(), once.end());
        break;
      }
      case Clear:
        v.clear();
        model.clear();
        break;
    }
  }

  // The first slot that differs from the model, or "" when none does.
  std::string mismatch() const {
    const VectorObject& v = *vectorIn(held);
    if (v.size() != static_cast<int>(model.size()))
      return "size " + std::to_string(v.size()) + ", expected " + std::to_string(model.size());
    for (int k = 0; k < v.size(); k++) {
      const ExtValue* e = v.element(k);
      bool same = model[k] == kEmpty ? e == nullptr : (e && *e == valueOf(model[k]));
      if (!same) return "slot " + std::to_string(k);
    }
    return "";
  }

  int size() const { return static_cast<int>(model.size()); }

 private:
  static ExtValue valueOf(int m) { return m == kNull ? ExtValue() : ExtValue(m); }

  ExtValue held = vectorOf({});
  std::vector<int> model;
};

// Padding and shifts where empty slots meet the 64-slot words of the bitmap.
TEST_F(VectorObjectTest, EmptySlotsFollowShiftsAcrossBitmapWords) {
  using M = ModelledVector;
  struct Step {
    M::Op op;
    int position, item;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
  };
  const Case cases[] = {
      {"a full word, then an insert before it", {{M::Set, 64, 1}, {M::Insert, 0, 2}}},
      {"two words, an insert in the first", {{M::Set, 127, 1}, {M::Insert, 5, M::kNull}, {M::Add, 0, 3}}},
      {"a remove pulls the next word's first bit down",
       {{M::Set, 200, 1}, {M::Set, 64, 2}, {M::Remove, 10, 0}, {M::Remove, 0, 0}}},
      {"filling the last empty slots", {{M::Set, 70, 1}, {M::Set, 69, 2}, {M::Set, 0, 3}, {M::Insert, 0, 4}}},
      {"copies of itself at a word's edge", {{M::Set, 63, 1}, {M::AppendItself, 0, 0}, {M::RepeatThrice, 0, 0}}},
      {"a clone, then a clear", {{M::Set, 65, 1}, {M::Clone, 0, 0}, {M::Remove, 64, 0}, {M::Clear, 0, 0}}},
  };
  for (const Case& c : cases) {
    ModelledVector m;
    for (const Step& step : c.steps) {
      m.apply(step.op, step.position, step.item);
      ASSERT_EQ(m.mismatch(), "") << c.name;
    }
  }
}

// Random changes of every kind on vectors long enough that empty slots cross
// many words, each checked slot by slot against the model.
TEST_F(VectorObjectTest, EmptySlotsStayDistinctFromStoredNullsThroughRandomChanges) {
  std::mt19937 random(2024);
  auto below = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  ModelledVector m;
  for (int step = 0; step < 3000; step++) {
    int size = m.size();
    int item = below(4) == 0 ? ModelledVector::kNull : below(1000);
    int op = size > 600 ? 70 : below(100);
    if (op < 20)
      m.apply(ModelledVector::Add, 0, item);
    else if (op < 60)  // often past the end
      m.apply(op < 40 ? ModelledVector::Set : ModelledVector::Insert, below(size + 130), item);
    else if (op < 85 && size > 0)
      m.apply(ModelledVector::Remove, below(size));
    else if (op >= 85 && op < 90)
      m.apply(ModelledVector::Clone);
    else if (op >= 90 && op < 94 && size <= 300)
      m.apply(ModelledVector::AppendItself);
    else if (op >= 94 && op < 98 && size <= 200)
      m.apply(ModelledVector::RepeatThrice);
    else if (op >= 98)
      m.apply(ModelledVector::Clear);
    ASSERT_EQ(m.mismatch(), "") << "step " << step;
  }
}

// Sorting moves the empty slots with their places in the order; a comparator
// sees them as null.
TEST_F(VectorObjectTest, SortingCarriesEmptySlotsAlong) {
  ExtValue v = vectorOf({i(5)});
  member(v, "set", {i(3), i(3)});
  member(v, "add", {ExtValue()});
  member(v, "set", {i(6), i(1)});
  member(v, "set", {i(8), i(0)});
  member(v, "add", {i(-4)});
  ASSERT_EQ(slotKinds(*vectorIn(v)), "vEEvnEvEvv");
  ExtValue copy = member(v, "clone");
  member(v, "sort", {ExtValue()});
  EXPECT_EQ(v.getString(), "[-4,0,5,null,null,3,null,null,1,null]");
  EXPECT_EQ(slotKinds(*vectorIn(v)), "vvvEEvnEvE");
  CompiledScript script{{}};
  ExtValue sorted = script.run(
      "function intsFirst(a, b) {"
      "  if (typeof(a) != \"int\") return 0; if (typeof(b) != \"int\") return 1; return a < b; }"
      "var v = [5]; v[3] = 3; v.add(null); v[6] = 1; v.sort(function intsFirst); return v;");
  EXPECT_EQ(sorted.getString(), "[1,3,5,null,null,null,null]");
  EXPECT_EQ(slotKinds(*vectorIn(sorted)), "vvvEEnE");
  EXPECT_EQ(slotKinds(*vectorIn(copy)), "vEEvnEvEvv");
}

// Serialized text writes empty slots as null; read back, they are stored nulls.
TEST_F(VectorObjectTest, SerializedEmptySlotsReadBackAsNulls) {
  ExtValue v = vectorOf({ExtValue()});
  member(v, "set", {i(2), i(7)});
  EXPECT_EQ(vectorIn(v)->serialize(0), "[null,null,7]");
  EXPECT_EQ(vectorIn(v)->serialize(1), "[null,null,7]");
  ExtValue back;
  ASSERT_NE(back.deserialize(vectorIn(v)->serialize(0).c_str()), nullptr);
  EXPECT_EQ(slotKinds(*vectorIn(back)), "nnv");
  EXPECT_EQ(slotKinds(*vectorIn(v)), "nEv");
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

// Texts read from and added to a vector share their buffers: a change made
// through one holder leaves the others as they were, and a get by any index
// form gives what the slot holds.
TEST(VectorScriptTest, TextsInAVectorChangeOnlyWhereTheyAreChanged) {
  struct Case {
    const char* src;
    const char* expected;
  };
  const Case cases[] = {
      {"var v = [\"ab\"]; var t = v[0]; t += \"c\"; return v[0] + \"/\" + t;", "ab/abc"},
      {"var t = \"ab\"; var v = []; v.add(t); v.add(t); t += \"!\"; v[1] += \"?\"; return v[0] + v[1] + t;",
       "abab?ab!"},
      {"var v = [1, 2, 3]; return \"\" + v.get(2) + v[\"1\"] + v[0.0] + v.get(1.9);", "3212"},
      {"var v = [7]; v[3] = 1; return \"\" + v[1] + v.get(3);", "null1"},
      {"var v = []; for (var k = 0; k < 100; k++) v.add(\"x\" + k); return v[99] + v.size + v.add(v[0]);",
       "x99100100"},
  };
  for (const Case& c : cases) {
    CompiledScript script{{}};
    EXPECT_EQ(script.run(c.src).getString(), c.expected) << c.src;
  }
}

// The calls at one site in a loop, kept after the first: given another
// vector each turn, one freed after its call, a value that cannot be added in
// place or an index out of range, each does what the first did.
TEST(VectorScriptTest, KeptCallsFollowTheVectorOfEachTurn) {
  struct Case {
    const char* src;
    const char* expected;
    int errors;  // "Invalid index" logged
  };
  const Case cases[] = {
      {"var a = [1, 2, 3], b = [10, 20]; var s = 0;"
       "for (var k = 0; k < 6; k++) { var v = b; if (k % 2) v = a; s += v.get(k % 2); } return s;",
       "36", 0},
      {"var v = [0]; var s = 0; for (var k = 1; k < 5; k++) { s += v.get(0); v = [k]; } return s;", "6", 0},
      {"var w = []; for (var k = 0; k < 20; k++) { if (k < 10) w.add(k); else w.add([k]); }"
       "return \"\" + w.size + w[9] + w[10] + w.add(w[10]);",
       "209[10]20", 0},
      {"var v = [5, 6]; var t = \"\"; for (var k = 0; k < 4; k++) t += v.get(k); return t;", "56nullnull", 2},
      {"var v = [5, 6]; var t = \"\"; for (var k = -2; k < 1; k++) t += v.get(k); return t;", "nullnull5", 2},
  };
  for (const Case& c : cases) {
    CompiledScript script{{}};
    LogCapture log;
    EXPECT_EQ(script.run(c.src).getString(), c.expected) << c.src;
    int errors = 0;
    for (const auto& entry : log.entries()) errors += entry.text.find("Invalid index") != std::string::npos;
    EXPECT_EQ(errors, c.errors) << c.src << ": " << log.text();
  }
}
