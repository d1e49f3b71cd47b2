// tests/foundation/value/ext_object_test.cpp - tests of ExtObject, a reference to a native object and the ParamInterface that describes it.
#include "foundation/value/ext_object.h"

#include "foundation/value/ext_value.h"
#include "foundation/log/log.h"
#include "foundation/value/object_wrapper.h"
#include "foundation/param/param.h"
#include "tests/test_support.h"
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace {

struct Named : DestrBase {
  SString label;
  int calls = 0;
};

// Reached through namedTable's toString row; object is the pointer held by the reference, so it
// must point to a Named.
void get_toString(void* object, ExtValue* result) {
  result->setString(SString("named ") + static_cast<Named*>(object)->label);
}

void p_touch(void* object, ExtValue* arguments, ExtValue* result) {
  static_cast<Named*>(object)->calls++;
  result->setInt(arguments[0].getInt() * 2);
}

// The first row describes the class and its 2 matches the two member rows below it; the all-null
// row ends the table. Keep that number in step when adding a member.
const ParamEntry namedTable[] = {
    {"Named", 1, 2, "Named", nullptr, 0, nullptr, nullptr, nullptr},
    {"toString", 0, PARAM_READONLY, "text", "s", 0, get_toString, nullptr, nullptr},
    {"touch", 0, 0, "touch", "p d(d)", 0, p_touch, nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
Param namedParam(namedTable);

// A second class description with no members. TargetThroughWrappers uses it as the class of a
// wrapper, the other tests only as a description that differs from namedParam.
const ParamEntry wrapperTable[] = {
    {"_Named", 1, 0, "_Named", nullptr, 0, nullptr, nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
Param wrapperParam(wrapperTable);

TEST(ExtObject, ToStringUsesTheClassMember) {
  // There is no delete in these tests: the counted reference made below owns the object, which
  // goes with its last reference.
  Named* n = new Named;
  n->label = "bob";
  ExtObject o = ExtObject::refCounted(n, &namedParam);
  EXPECT_EQ(o.toString(), "named bob");
  EXPECT_EQ(ExtObject().toString(), "null");
}

TEST(ExtObject, EqualityBySameObjectAndClass) {
  Named* n = new Named;
  ExtObject a = ExtObject::refCounted(n, &namedParam);
  ExtObject b = a;
  EXPECT_TRUE(a == b);
  // The object is the same and only the description differs, which is enough to make the
  // references unequal.
  EXPECT_FALSE(a == ExtObject::uncounted(n, &wrapperParam));
  EXPECT_TRUE(ExtObject() == ExtObject());
}

// Assignment between references keeps the count exact, also when both already
// name the same object (with other flags or another class description).
TEST(ExtObject, AssignmentKeepsCountsExact) {
  Named* n = new Named;
  Named* m = new Named;
  ExtObject a = ExtObject::refCounted(n, &namedParam);
  ExtObject b = a;
  ExtObject c = ExtObject::refCounted(m, &namedParam);
  EXPECT_EQ(n->getRefCount(), 2);
  b = a;
  EXPECT_EQ(n->getRefCount(), 2);
  ExtObject readOnly = a;
  // readOnly is the third reference to n. Assigning it to b changes no object, only a flag, so a
  // shortcut that skips equal object pointers would leave b writable.
  readOnly.setReadOnly(true);
  b = readOnly;
  EXPECT_TRUE(b.isReadOnly());
  EXPECT_EQ(n->getRefCount(), 3);
  // Built from explicit flags, this reference counts n as well, so a, b, readOnly and other make 4
  // after the next assignment.
  ExtObject other(ExtObject::FlagRefCounted, n, &wrapperParam);
  b = other;
  EXPECT_EQ(b.getParam(), &wrapperParam);
  EXPECT_FALSE(b.isReadOnly());
  EXPECT_EQ(n->getRefCount(), 4);
  // b leaves n, which drops from 4 to 3, and joins c on m, which rises to 2.
  b = c;
  EXPECT_EQ(n->getRefCount(), 3);
  EXPECT_EQ(m->getRefCount(), 2);
  // An uncounted reference to a counted object is not the same kind of reference.
  ExtObject loose = ExtObject::uncounted(n, &namedParam);
  // b gives up its count on m and takes none on n, so n stays at 3 although b now points to it.
  b = loose;
  EXPECT_EQ(m->getRefCount(), 1);
  EXPECT_EQ(n->getRefCount(), 3);
  // Same object pointer before and after, yet the count must rise from 3 to 4, because b turns
  // from uncounted to counted. Without that, b's destructor would release a reference it never
  // took.
  b = a;
  EXPECT_EQ(n->getRefCount(), 4);
}

// The flags share a word with the class description: every combination, with
// and without one, reads back unchanged through copies, moves and setReadOnly.
TEST(ExtObject, FlagsAndParamReadBackInEveryCombination) {
  Named* n = new Named;
  // keep holds n alive while uncounted references come and go, and it is the 1 in each expected
  // count below.
  ExtObject keep = ExtObject::refCounted(n, &namedParam);
  // The three flags or-ed together are the upper bound, so counting up from 0 passes through each
  // combination of them.
  for (int32_t flags = 0; flags <= (ExtObject::FlagRefCounted | ExtObject::FlagBoundObject | ExtObject::FlagReadOnly);
       flags++) {
    for (ParamInterface* param : {static_cast<ParamInterface*>(&namedParam), static_cast<ParamInterface*>(nullptr)}) {
      SCOPED_TRACE(testing::Message() << "flags " << flags << (param ? " with param" : " without param"));
      const int counted = (flags & ExtObject::FlagRefCounted) ? 1 : 0;
      ExtObject o(flags, n, param);
      auto expectSame = [&](const ExtObject& r, int32_t expectedFlags) {
        EXPECT_EQ(r.getFlags(), expectedFlags);
        EXPECT_EQ(r.getParam(), param);
        EXPECT_EQ(r.getObject(), n);
        // Emptiness depends on the class description alone: with a null param the reference is
        // empty and named "Empty" although it still returns n and, if flagged, still counts it.
        EXPECT_EQ(r.isEmpty(), param == nullptr);
        EXPECT_EQ(r.isReadOnly(), (expectedFlags & ExtObject::FlagReadOnly) != 0);
        EXPECT_STREQ(r.getClassName(), param ? "Named" : "Empty");
      };
      expectSame(o, flags);
      EXPECT_EQ(n->getRefCount(), 1 + counted);
      ExtObject copy = o;
      expectSame(copy, flags);
      // keep is the 1, o and copy are the 2, so a counted combination gives 3 and an uncounted one
      // stays at 1.
      EXPECT_EQ(n->getRefCount(), 1 + 2 * counted);
      ExtObject moved = std::move(copy);
      expectSame(moved, flags);
      // The source of a move must end with no flags and no object, or its destructor would release
      // the reference that moved now owns.
      EXPECT_EQ(copy.getFlags(), 0);
      EXPECT_EQ(copy.getParam(), nullptr);
      EXPECT_EQ(copy.getObject(), nullptr);
      // Flips the read-only bit and then puts it back; object, param and the other flags have to
      // survive both rewrites.
      moved.setReadOnly(!(flags & ExtObject::FlagReadOnly));
      expectSame(moved, flags ^ ExtObject::FlagReadOnly);
      moved.setReadOnly((flags & ExtObject::FlagReadOnly) != 0);
      expectSame(moved, flags);
      moved.reset();
      EXPECT_EQ(moved.getFlags(), 0);
      EXPECT_TRUE(moved.isEmpty());
      // Only keep and o are left. A move that had taken an extra reference would show here as one
      // too many.
      EXPECT_EQ(n->getRefCount(), 1 + counted);
    }
  }
  EXPECT_EQ(n->getRefCount(), 1);
}

// A bound reference reaches its object through the caller's Param over the
// class's table and name; any other one is its param itself.
TEST(ExtObject, ParamInterfaceBindsOnlyBoundReferences) {
  // A plain int will do as the object, because the test only looks up interfaces and calls no
  // member on it.
  int target = 0;
  Param temp;
  ExtObject bound(ExtObject::FlagBoundObject | ExtObject::FlagReadOnly, &target, &namedParam);
  ParamInterface* access = bound.getParamInterface(temp);
  EXPECT_EQ(access, static_cast<ParamInterface*>(&temp));
  EXPECT_EQ(temp.getSelected(), &target);
  EXPECT_EQ(temp.getParamTable(), namedTable);
  EXPECT_STREQ(temp.getName(), "Named");
  // Same table but a name of its own. Taking the name from the table's first row would give
  // "Named" here, so it has to come from the Param itself.
  Param renamed(namedTable, nullptr, "Other");
  ExtObject(ExtObject::FlagBoundObject, &target, &renamed).getParamInterface(temp);
  EXPECT_STREQ(temp.getName(), "Other");
  EXPECT_EQ(ExtObject::uncounted(&target, &namedParam).getParamInterface(temp), &namedParam);
  // Without a class description there is nothing to bind, so the answer is null and not temp.
  EXPECT_EQ(ExtObject(ExtObject::FlagBoundObject, &target, nullptr).getParamInterface(temp), nullptr);
}

TEST(ExtObject, TargetThroughWrappers) {
  LogCapture log;
  Named* n = new Named;
  ObjectWrapper* w = new ObjectWrapper;
  w->wrapped = ExtObject::refCounted(n, &namedParam);
  ExtObject outer = ExtObject::refCounted(w, &wrapperParam);
  // The second argument allows unwrapping: the class _Named does not match, so the search goes on
  // into w->wrapped and finds n. With false it stops at the wrapper and logs the class it found
  // there.
  EXPECT_EQ(outer.getTarget("Named", true, true), n);
  EXPECT_EQ(outer.getTarget("Named", false, true), nullptr);
  EXPECT_TRUE(log.has("ExtValue", "getObjectTarget", LOG_WARN, "Named object expected, _Named found"));
  // Not counted, so not known to be a wrapper: refused instead of read as one.
  int plain = 0;
  EXPECT_EQ(ExtObject::uncounted(&plain, &wrapperParam).getTarget("Named", true, false), nullptr);
}

TEST(ExtObject, CallDelegate) {
  LogCapture log;
  Named* n = new Named;
  ExtObject o = ExtObject::refCounted(n, &namedParam);
  ExtValue arguments[1] = {ExtValue(21)};
  ExtValue result;
  EXPECT_TRUE(o.callDelegate("touch", arguments, &result));
  // p_touch doubles its argument, so 21 comes back as 42, and the counter on n shows that the call
  // reached this very object.
  EXPECT_EQ(result.getInt(), 42);
  EXPECT_EQ(n->calls, 1);
  // An unknown member and an empty reference both return false and log; the empty one has no class
  // name and appears as NULL.
  EXPECT_FALSE(o.callDelegate("missing", arguments, &result));
  EXPECT_TRUE(log.has("Genotype", "get", LOG_ERROR, "Could not call delegate 'Named.missing'"));
  EXPECT_FALSE(ExtObject().callDelegate("touch", arguments, &result));
  EXPECT_TRUE(log.has("Genotype", "get", LOG_ERROR, "Could not call delegate 'NULL.touch'"));
}

TEST(ExtObject, CountsStayExactAcrossThreads) {
  Named* n = new Named;
  // root outlives the threads, so the count never reaches zero while they run. Each thread makes
  // and drops 10000 copies, and one lost update would leave a final count other than 1 or delete n
  // early.
  ExtObject root = ExtObject::refCounted(n, &namedParam);
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; t++)
    threads.emplace_back([&root] {
      for (int k = 0; k < 10000; k++) {
        ExtObject copy = root;
      }
    });
  // The count may be read only after every thread has finished, since copies still alive would be
  // included in it.
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(n->getRefCount(), 1);
}

}  // namespace
