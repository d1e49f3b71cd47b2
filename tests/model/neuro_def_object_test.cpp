// tests/model/neuro_def_object_test.cpp - tests of NeuroDefObject, the script class NeuroDef: the f0 fields and inputs of one Neuro.
#include "foundation/value/script_handle.h"
#include "model/neuro_def_object.h"

#include "foundation/param/param.h"
#include "model/neuro_class_lib_object.h"
#include "tests/model/model_test_support.h"
#include "tests/foundation/param/param_call.h"
#include <gtest/gtest.h>
#include <atomic>
#include <thread>

// Builds small models from f0 text and reads their neurons as a script would, through a Param that
// joins the shared NeuroDef table with one Neuro. The tests cover the fields, the calls about
// inputs, the class object and the liveNeuro lookup, which is process-wide and so has to be reset
// after use.
TEST(NeuroDefObject, MembersAndInputs) {
  // Neuron 1 takes neuron 0 as its input with weight 2.5, and neuron 2 takes neuron 1. Neuron 1
  // therefore has exactly one input, at index 0.
  auto m = modelFromF0("p:\np:1\nj:0,1\nn:p=1\nn:p=1,d=N:fo=0.5\nn:j=0,d=|\nc:1,0,2.5\nc:2,1\n");
  ASSERT_TRUE(m->isValid());
  Param& cls = NeuroDefObject::getStaticParam();
  EXPECT_STREQ(cls.getName(), "NeuroDef");
  Param first(cls.getParamTable(), m->getNeuro(0));
  Param second(cls.getParamTable(), m->getNeuro(1));
  // The f0 line gave no d, so the neuron reads as the plain class N.
  EXPECT_EQ(first.getStringById("d"), "N");
  EXPECT_EQ(second.getStringById("d"), "N:fo=0.5");
  EXPECT_EQ(second.setStringById("d", "G"), PSET_CHANGED);
  EXPECT_EQ(m->getNeuro(1)->getClassName(), "G");

  EXPECT_EQ(second.getIntById("getInputCount"), 1);
  EXPECT_EQ(call(second, "getInputNeuroIndex", {ExtValue(0)}).getInt(), 0);
  EXPECT_DOUBLE_EQ(call(second, "getInputWeight", {ExtValue(0)}).getDouble(), 2.5);
  ExtValue source = call(second, "getInputNeuroDef", {ExtValue(0)});
  ASSERT_EQ(source.getType(), TypeObject);
  // The script object refers to the model's own neuron, not to a copy of it.
  EXPECT_EQ(ScriptHandle::targetOfShared(source, "NeuroDef", false), m->getNeuro(0));
  // These are the nearest indices on either side of the single valid one. The index call answers
  // -1, while the weight and the neuron come back as null values.
  for (int i : {-1, 1}) {
    EXPECT_EQ(call(second, "getInputNeuroIndex", {ExtValue(i)}).getInt(), -1);
    EXPECT_EQ(call(second, "getInputWeight", {ExtValue(i)}).getType(), TypeNull);
    EXPECT_EQ(call(second, "getInputNeuroDef", {ExtValue(i)}).getType(), TypeNull);
  }
}

TEST(NeuroDefObject, ClassObject) {
  auto m = modelFromF0("p:\np:1\nj:0,1\nn:p=1\nn:p=1,d=Nonexistent\n");
  Param known(NeuroDefObject::getStaticParam().getParamTable(), m->getNeuro(0));
  ExtValue cls;
  known.get(known.findId("classObject"), cls);
  ASSERT_EQ(cls.getType(), TypeObject);
  EXPECT_STREQ(cls.getObject().getClassName(), "NeuroClass");
  Param temp;
  EXPECT_EQ(cls.getObject().getParamInterface(temp)->getStringById("name"), "N");
  Param unknown(NeuroDefObject::getStaticParam().getParamTable(), m->getNeuro(1));
  ExtValue none;
  unknown.get(unknown.findId("classObject"), none);
  // A class name missing from the library gives an empty object, not an error.
  EXPECT_TRUE(none.getObject().isEmpty());
}

// The first network sets the lookup on its simulator's thread while other
// threads' scripts may read liveNeuro (a data race for ThreadSanitizer while
// the lookup was a plain pointer).
TEST(NeuroDefObject, LiveNeuroLookupSetWhileRead) {
  auto m = modelFromF0("p:\nn:p=0\n");
  Param neuro(NeuroDefObject::getStaticParam().getParamTable(), m->getNeuro(0));
  std::atomic<bool> done{false};
  std::thread network([&done] {
    while (!done.load()) NeuroDefObject::setLiveNeuroLookup([](Neuro*) { return ExtObject(); });
  });
  // The lookup being set returns an empty object too, so the expected value is the same whichever
  // thread gets there first.
  for (int i = 0; i < 200; i++) EXPECT_TRUE(neuro.getObjectById("liveNeuro").isEmpty());
  done.store(true);
  // The thread must have ended before the lookup is cleared, or it could set its own again
  // afterwards.
  network.join();
  NeuroDefObject::setLiveNeuroLookup(nullptr);
}
