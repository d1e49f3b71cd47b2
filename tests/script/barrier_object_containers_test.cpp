// tests/script/barrier_object_containers_test.cpp - Vector and Dictionary values crossing a BarrierObject.
#include "foundation/value/barrier_object.h"

#include "foundation/platform/running_state.h"
#include "foundation/process_hooks.h"
#include "foundation/value/value_serializer_hook.h"
#include "script/classes/dictionary_object.h"
#include "script/value_hooks.h"
#include "script/value_serializer.h"
#include "script/classes/vector_object.h"
#include <gtest/gtest.h>


namespace {

// Checks that containers and other objects crossing a BarrierObject arrive as copies, whether they
// are read, set or passed to a call. The table below describes the struct to a Param, and the
// fixture fills the struct and wraps it in a barrier handle. The tests compare object pointers on
// the two sides as well as contents, since equal contents alone would also fit a shared object.
// Members are addressed by index, counted from the row after the class row: 0 is samples, 1 is
// settings, 2 is keep.
struct OtherSimulator {
  ExtObject samples;
  ExtValue settings;
  ExtValue kept;
};

void keep(void* object, ExtValue* arguments, ExtValue* result) {
  static_cast<OtherSimulator*>(object)->kept = arguments[0];
  // Written only after the argument is read: the call test passes one cell as both argument and
  // result, so a null stored first could wipe the argument.
  result->setNull();
}

// Fields are found by offset from the object paired with the Param, so that object must be an
// OtherSimulator. A row inserted above keep shifts the indices the tests use; the row of nulls
// ends the table.
const ParamEntry otherTable[] = {
    {"Simulator", 1, 3, "Simulator", nullptr, 0, nullptr, nullptr, nullptr},
    {"samples", 0, 0, "", "oVector", static_cast<intptr_t>(offsetof(OtherSimulator, samples)), nullptr, nullptr,
     nullptr},
    {"settings", 0, 0, "", "x", static_cast<intptr_t>(offsetof(OtherSimulator, settings)), nullptr,
     nullptr, nullptr},
    {"keep", 0, 0, "", "p(x value)", 0, keep, nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};

ExtObject vectorOf(std::initializer_list<int> values) {
  VectorObject* vector = new VectorObject;
  for (int v : values) vector->add(ExtValue(v));
  return VectorObject::makeDynamicObject(vector);
}

VectorObject* vectorIn(const ExtObject& object) { return VectorObject::fromObject(object, false); }

class Containers : public ::testing::Test {
 protected:
  Containers() : otherClass(otherTable) {
    installValueHooks();
    setValueSerializer(&ValueSerializer::serialize);
    other.samples = vectorOf({1, 2, 3});
    DictionaryObject* dictionary = new DictionaryObject;
    dictionary->set(SString("size"), ExtValue(10));
    other.settings.setObject(DictionaryObject::makeDynamicObject(dictionary));
    handle = BarrierObject::makeHandle(ExtObject(ExtObject::FlagBoundObject, &other, &otherClass), &state);
  }
  ParamInterface& barrier() { return *handle.getParam(); }

  OtherSimulator other;
  Param otherClass;
  RunningState state;
  // Declared last so that it is destroyed first, while the object, Param and state whose addresses
  // it was given still exist.
  ExtObject handle;
};

TEST_F(Containers, VectorReadThroughTheBarrierIsAnIndependentCopy) {
  ExtObject copy = barrier().getObject(0);
  VectorObject* vector = vectorIn(copy);
  ASSERT_NE(vector, nullptr);
  EXPECT_NE(vector, vectorIn(other.samples));
  EXPECT_STREQ(vector->toString().c_str(), "[1,2,3]");
  // Growing the copy to four elements must leave the original at three.
  vector->add(ExtValue(4));
  EXPECT_EQ(vectorIn(other.samples)->size(), 3);
}

TEST_F(Containers, DictionaryValueReadThroughTheBarrierIsAnIndependentCopy) {
  ExtValue value = barrier().getExtValue(1);
  DictionaryObject* copy = DictionaryObject::fromObject(value.getObject(), false);
  DictionaryObject* original = DictionaryObject::fromObject(other.settings.getObject(), false);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, original);
  EXPECT_EQ(copy->get(SString("size")), ExtValue(10));
  copy->set(SString("size"), ExtValue(11));
  EXPECT_EQ(original->get(SString("size")), ExtValue(10));
}

TEST_F(Containers, ObjectsSetThroughTheBarrierAreCopies) {
  ExtObject mine = vectorOf({7, 8});
  barrier().setObject(0, mine);
  ASSERT_NE(vectorIn(other.samples), nullptr);
  EXPECT_NE(vectorIn(other.samples), vectorIn(mine));
  EXPECT_STREQ(vectorIn(other.samples)->toString().c_str(), "[7,8]");

  ExtObject nine = vectorOf({9});
  // settings held a dictionary until now; its row of type x lets a vector take its place.
  barrier().setExtValue(1, ExtValue(nine));
  VectorObject* stored = vectorIn(other.settings.getObject());
  ASSERT_NE(stored, nullptr);
  EXPECT_NE(stored, vectorIn(nine));
  EXPECT_STREQ(stored->toString().c_str(), "[9]");
}

TEST_F(Containers, ContainerArgumentsOfACallAreCopiedOthersPass) {
  ExtObject mine = vectorOf({5});
  ExtValue cell(mine);
  barrier().call(2, &cell, &cell);
  VectorObject* kept = vectorIn(other.kept.getObject());
  ASSERT_NE(kept, nullptr);
  EXPECT_NE(kept, vectorIn(mine));
  EXPECT_STREQ(kept->toString().c_str(), "[5]");

  ExtValue number(12);
  // A plain number has no object to copy and must arrive with its value unchanged.
  barrier().call(2, &number, &number);
  EXPECT_EQ(other.kept, ExtValue(12));
}

TEST_F(Containers, UnserializableObjectNeverCrossesAsItself) {
  ExtObject foreign(0, &other, &otherClass);  // no serialized form
  barrier().setExtValue(1, ExtValue(foreign));
  // Only the foreign address is ruled out; what is stored in its place is left open.
  EXPECT_NE(other.settings.getObject().getObject(), static_cast<void*>(&other));
  barrier().setObject(0, foreign);
  EXPECT_NE(other.samples.getObject(), static_cast<void*>(&other));
}

}  // namespace
