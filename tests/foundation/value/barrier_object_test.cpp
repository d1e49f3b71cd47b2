// tests/foundation/value/barrier_object_test.cpp - the isolation wrapper around another simulator's objects.
#include "foundation/value/barrier_object.h"

#include "foundation/log/log.h"
#include "foundation/platform/running_state.h"
#include "tests/test_support.h"
#include <gtest/gtest.h>

namespace {

struct FakeCreature : DestrBase {
  int32_t energy = 5;
};

// The pointer goes back to DestrBase first, the type the object was stored as, and then down to
// the derived type. A direct cast from void* would rely on the base lying at the start of the
// object.
void getEnergy(void* object, ExtValue* result) {
  result->setInt(static_cast<FakeCreature*>(static_cast<DestrBase*>(object))->energy);
}

// The first row carries the class name and the numbers of groups and properties, and the row with
// a null name ends the table. The counts must be kept in step with the rows.
const ParamEntry creatureTable[] = {
    {"Creature", 1, 1, "Creature", nullptr, 0, nullptr, nullptr, nullptr},
    {"energy", 0, PARAM_READONLY, "Energy", "d", 0, getEnergy, nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
Param creatureClass(creatureTable);

// Just enough of a simulator: a running state, free and guarded members.
struct FakeSimulator {
  RunningState state;
  int32_t stepNumber = 42;
  int32_t simspeed = 100;
  SString expdef{"standard"};
  // Holds the first reference to the creature, which the reference counts checked below include.
  ExtObject creature = ExtObject::refCounted(new FakeCreature, &creatureClass);
  int32_t starts = 0;
  int32_t stored = 0;
};

void getRunning(void* object, ExtValue* result) { result->setInt(static_cast<FakeSimulator*>(object)->state.get()); }
void start(void* object, ExtValue*, ExtValue*) { static_cast<FakeSimulator*>(object)->starts++; }
void store(void* object, ExtValue* arguments, ExtValue* result) {
  // The argument is read before the result is written, since a caller may pass the same cell for
  // both.
  static_cast<FakeSimulator*>(object)->stored = arguments[0].getInt();
  result->setInt(1);
}
void findCreature(void* object, ExtValue*, ExtValue* result) {
  result->setObject(static_cast<FakeSimulator*>(object)->creature);
}

constexpr int kFree = PARAM_BARRIERFREE;
// Rows with PARAM_BARRIERFREE can be used while the simulator runs; the others are guarded. Plain
// fields are reached by their offset in FakeSimulator, while "running" and the procedures have
// functions and an offset of 0.
const ParamEntry simulatorTable[] = {
    {"Simulator", 1, 7, "Simulator", nullptr, 0, nullptr, nullptr, nullptr},
    {"running", 0, PARAM_BARRIERFREE | PARAM_NOTSAVED | PARAM_UNLISTED | PARAM_READONLY, "Running", "d 0 1", 0,
     getRunning, nullptr, nullptr},
    {"simspeed", 0, kFree, "Speed", "d", static_cast<intptr_t>(offsetof(FakeSimulator, simspeed)), nullptr, nullptr,
     nullptr},
    {"start", 0, kFree, "Start", "p()", 0, start, nullptr, nullptr},
    {"stepNumber", 0, 0, "Step", "d", static_cast<intptr_t>(offsetof(FakeSimulator, stepNumber)), nullptr, nullptr,
     nullptr},
    {"expdef", 0, 0, "Definition", "s", static_cast<intptr_t>(offsetof(FakeSimulator, expdef)), nullptr, nullptr,
     nullptr},
    {"store", 0, 0, "Store", "p d(d value)", 0, store, nullptr, nullptr},
    {"findCreature", 0, 0, "Find", "p oCreature()", 0, findCreature, nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};

class BarrierAroundSimulator : public ::testing::Test {
 protected:
  BarrierAroundSimulator()
      : handle(BarrierObject::makeHandle(ExtObject(ExtObject::FlagBoundObject, &simulator, &simulatorClass),
                                         &simulator.state)),
        barrier(*handle.getParam()) {}

  // Looking members up by name keeps the tests independent of the order of the table rows.
  int index(const char* id) { return barrier.findId(id); }

  // The order of these members matters: they are initialized as declared, handle takes the
  // addresses of simulator and simulatorClass, and barrier refers to the interface that handle
  // supplies. Destruction runs in reverse, so the handle goes before the objects it points to.
  FakeSimulator simulator;
  Param simulatorClass{simulatorTable};
  ExtObject handle;
  ParamInterface& barrier;
};

// The state starts at zero, so guarded members can be read and written as if there were no
// barrier, and the write reaches the simulator's own field.
TEST_F(BarrierAroundSimulator, StoppedSimulatorLetsEverythingThrough) {
  LogCapture log;
  EXPECT_EQ(barrier.getInt(index("stepNumber")), 42);
  EXPECT_EQ(barrier.setString(index("expdef"), SString("other")), PSET_CHANGED);
  EXPECT_STREQ(simulator.expdef.c_str(), "other");
  EXPECT_TRUE(log.entries().empty()) << log.text();
}

TEST_F(BarrierAroundSimulator, RunningSimulatorRefusesGuardedAccess) {
  simulator.state.set(1);
  struct Case {
    const char* id;
    const char* message;
    // Makes one access and returns true if it gave the neutral answer: zero, an empty text, value
    // or object, or no change flags from a setter.
    bool (*refused)(ParamInterface& barrier, int i);
  };
  // The accessors for the different types are tried one by one, because a single unguarded one
  // would be enough to get around the barrier. The messages name the wrapped class, without the
  // underscore of the barrier's own name.
  const Case cases[] = {
      {"stepNumber", "Isolation violation: getting Simulator.stepNumber",
       [](ParamInterface& b, int i) { return b.getInt(i) == 0; }},
      {"stepNumber", "Isolation violation: getting Simulator.stepNumber",
       [](ParamInterface& b, int i) { return b.getDouble(i) == 0.0; }},
      {"expdef", "Isolation violation: getting Simulator.expdef",
       [](ParamInterface& b, int i) { return b.getString(i).len() == 0; }},
      {"expdef", "Isolation violation: getting Simulator.expdef",
       [](ParamInterface& b, int i) { return b.getExtValue(i).isNull(); }},
      {"expdef", "Isolation violation: getting Simulator.expdef",
       [](ParamInterface& b, int i) { return b.getObject(i).isEmpty(); }},
      {"expdef", "Isolation violation: setting Simulator.expdef",
       [](ParamInterface& b, int i) { return b.setString(i, SString("x")) == 0; }},
      {"stepNumber", "Isolation violation: setting Simulator.stepNumber",
       [](ParamInterface& b, int i) { return b.setInt(i, 7) == 0 && b.setDouble(i, 7) == 0; }},
      {"stepNumber", "Isolation violation: setting Simulator.stepNumber",
       [](ParamInterface& b, int i) { return b.setExtValue(i, ExtValue(7)) == 0; }},
      {"store", "Isolation violation: calling Simulator.store",
       [](ParamInterface& b, int i) {
         ExtValue cell(9);  // the VM's argument cell doubles as the result cell
         b.call(i, &cell, &cell);
         return cell == ExtValue(9);
       }},
  };
  for (const Case& c : cases) {
    // A fresh capture for each case, so a message from an earlier one cannot satisfy the check.
    LogCapture log;
    EXPECT_TRUE(c.refused(barrier, index(c.id))) << c.message;
    EXPECT_TRUE(log.has("BarrierObject", "access", LOG_ERROR, c.message)) << log.text();
  }
  // A setter could report no change and still have written, so the simulator's fields are checked
  // directly.
  EXPECT_EQ(simulator.stepNumber, 42);
  EXPECT_STREQ(simulator.expdef.c_str(), "standard");
  EXPECT_EQ(simulator.stored, 0);

  // The barrier looks at the state at the time of the access, so the same handle works again as
  // soon as the simulator stops.
  simulator.state.set(0);
  LogCapture log;
  EXPECT_EQ(barrier.getInt(index("stepNumber")), 42);
  EXPECT_TRUE(log.entries().empty()) << log.text();
}

TEST_F(BarrierAroundSimulator, FreeMembersAndMetadataPassWhileRunning) {
  simulator.state.set(1);
  LogCapture log;
  EXPECT_EQ(barrier.getInt(index("running")), 1);
  EXPECT_EQ(barrier.setInt(index("simspeed"), 25), PSET_CHANGED);
  EXPECT_EQ(simulator.simspeed, 25);
  ExtValue result = ExtValue::invalid();
  // One cell serves as argument and result, as in a call made by the VM.
  barrier.call(index("start"), &result, &result);
  EXPECT_EQ(simulator.starts, 1);

  // The name is that of the wrapped class with an underscore in front. Names, types, flags and
  // counts describe the class and not its data, so they stay readable and log nothing even for
  // guarded members.
  EXPECT_STREQ(barrier.getName(), "_Simulator");
  EXPECT_EQ(barrier.getPropCount(), 7);
  EXPECT_EQ(barrier.getGroupCount(), 1);
  EXPECT_STREQ(barrier.getType(index("stepNumber")), "d");
  EXPECT_STREQ(barrier.getFieldName(index("expdef")), "Definition");
  EXPECT_EQ(barrier.getFlags(index("running")) & PARAM_BARRIERFREE, PARAM_BARRIERFREE);
  EXPECT_EQ(barrier.getGroupMember(0, 3), 3);
  EXPECT_TRUE(log.entries().empty()) << log.text();
}

TEST_F(BarrierAroundSimulator, LookupThroughWrappersFindsTheSimulator) {
  // The second argument allows the search to look through wrappers. Without it only the handle's
  // own class counts, and that is "_Simulator", so the result is null.
  EXPECT_EQ(handle.getTarget("Simulator", true, false), &simulator);
  EXPECT_EQ(handle.getTarget("Simulator", false, false), nullptr);
  EXPECT_STREQ(handle.getClassName(), "_Simulator");
}

TEST_F(BarrierAroundSimulator, OtherObjectsComeOutBehindABarrierOfTheSameOwner) {
  ExtValue result = ExtValue::invalid();
  barrier.call(index("findCreature"), &result, &result);
  ASSERT_EQ(result.getType(), TypeObject);
  // The object returned by the call is already wrapped; otherwise a script could use it to reach
  // the simulator's data without passing the barrier.
  ExtObject creature = result.asObject();
  EXPECT_STREQ(creature.getClassName(), "_Creature");
  // Looking through the wrapper gives the very same creature, not a copy.
  EXPECT_EQ(creature.getTarget("Creature", true, false), simulator.creature.getObject());

  ParamInterface& inner = *creature.getParam();
  // Index 0 is "energy", the single property of the class.
  EXPECT_EQ(inner.getInt(0), 5);
  // The inner barrier watches the state of the simulator the creature came from, so starting that
  // simulator closes this object as well, and the read gives 0 instead of 5.
  simulator.state.set(1);
  LogCapture log;
  EXPECT_EQ(inner.getInt(0), 0);
  EXPECT_TRUE(log.has("BarrierObject", "access", LOG_ERROR, "Isolation violation: getting Creature.energy"));
}

TEST_F(BarrierAroundSimulator, HandleKeepsTheWrappedObjectAlive) {
  // This copy is the second reference, next to the one in the simulator.
  ExtObject creature = simulator.creature;
  EXPECT_EQ(static_cast<DestrBase*>(creature.getObject())->getRefCount(), 2);
  {
    // The handle takes a reference of its own, which makes three, and gives it back at the end of
    // the block. A handle can thus outlive the other references without pointing to a destroyed
    // object.
    ExtObject wrapped = BarrierObject::makeHandle(creature, &simulator.state);
    EXPECT_EQ(static_cast<DestrBase*>(creature.getObject())->getRefCount(), 3);
  }
  EXPECT_EQ(static_cast<DestrBase*>(creature.getObject())->getRefCount(), 2);
}

TEST(BarrierObject, EmptyReferenceIsHarmless) {
  RunningState state;
  // Even with the state set to running, an empty handle answers questions about its class: the
  // name is the bare prefix, and there are no properties.
  state.set(1);
  ExtObject handle = BarrierObject::makeHandle(ExtObject(), &state);
  ParamInterface& barrier = *handle.getParam();
  EXPECT_STREQ(barrier.getName(), "_");
  EXPECT_EQ(barrier.getPropCount(), 0);
  ExtObject out;
  // An empty reference stays empty and gets no barrier, so isEmpty remains a valid test for the
  // receiver.
  BarrierObject::copyIn(out);
  EXPECT_TRUE(out.isEmpty());
}

TEST(RunningState, StoresZeroOrOne) {
  RunningState state;
  EXPECT_FALSE(state.isRunning());
  // A nonzero value is stored as 1, so get can be compared with 1 whatever was passed to set.
  state.set(5);
  EXPECT_EQ(state.get(), 1);
  state.set(0);
  EXPECT_FALSE(state.isRunning());
}

}  // namespace
