// tests/script/script_change_handlers_test.cpp - script functions called when an observed property changes.
#include "script/script_change_handlers.h"

#include "foundation/param/mutable_param.h"
#include "foundation/param/param.h"
#include "script/asm_compiler.h"
#include "script/vm_code.h"
#include "script/vmachine.h"
#include "tests/test_support.h"
#include <gtest/gtest.h>

namespace {

// What the handlers saw.
struct Counter {
  int32_t speedCalls = 0;
  int32_t anyCalls = 0;
  int32_t goCalls = 0;
  SString lastId;
};

const ParamEntry counterTable[] = {
    {"Counter", 1, 4, "Counter", nullptr, 0, nullptr, nullptr, nullptr},
    {"speedCalls", 0, 0, "", "d", static_cast<intptr_t>(offsetof(Counter, speedCalls)), nullptr, nullptr, nullptr},
    {"anyCalls", 0, 0, "", "d", static_cast<intptr_t>(offsetof(Counter, anyCalls)), nullptr, nullptr, nullptr},
    {"goCalls", 0, 0, "", "d", static_cast<intptr_t>(offsetof(Counter, goCalls)), nullptr, nullptr, nullptr},
    {"lastId", 0, 0, "", "s", static_cast<intptr_t>(offsetof(Counter, lastId)), nullptr, nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};

const char* const bothHandlers =
    "return\n"
    ":ExpProperties_speed_set\n"
    "inc Counter.speedCalls\n"
    "move ExpProperties._property_changed_id,Counter.lastId\n"
    "return\n"
    ":ExpProperties_set\n"
    "inc Counter.anyCalls\n"
    "move ExpProperties._property_changed_id,Counter.lastId\n"
    "return\n"
    ":ExpProperties_go_call\n"
    "inc Counter.goCalls\n"
    "return\n";

const char* const generalHandlerOnly =
    "return\n"
    ":ExpProperties_set\n"
    "inc Counter.anyCalls\n"
    "return\n";

class ExpProperties : public ::testing::Test {
 protected:
  ExpProperties() : counterParam(counterTable, &counter) {
    speed = properties.addProperty(nullptr, "speed", "d 0 100 5");
    mass = properties.addProperty(nullptr, "mass", "f");
    go = properties.addProperty(nullptr, "go", "p()");
    code.compiler = &compiler;
    code.addObject(&counterParam);
    code.addObject(&properties);
  }

  void useCode(const char* text) { code.setSource(SString(text)); }
  void callGo() {
    ExtValue cell = ExtValue::invalid();
    properties.call(go, &cell, &cell);
  }

  Counter counter;
  Param counterParam;
  MutableParam properties{"ExpProperties"};
  int speed = -1, mass = -1, go = -1;
  AsmCompiler compiler;
  VMCode code;
  VMachine vm;
  ScriptChangeHandlers handlers{&vm, &code, &properties};
};

TEST_F(ExpProperties, PropertyHandlerRunsOnceForANewValue) {
  useCode(bothHandlers);
  properties.setInt(speed, 7);
  EXPECT_EQ(counter.speedCalls, 1);
  EXPECT_EQ(counter.anyCalls, 0);
  EXPECT_STREQ(counter.lastId.c_str(), "speed");

  properties.setInt(speed, 7);  // unchanged: no notification
  EXPECT_EQ(counter.speedCalls, 1);

  properties.setDouble(mass, 2.5);  // no mass handler: the object's general one
  EXPECT_EQ(counter.anyCalls, 1);
  EXPECT_STREQ(counter.lastId.c_str(), "mass");
}

TEST_F(ExpProperties, GeneralHandlerServesEveryProperty) {
  useCode(generalHandlerOnly);
  properties.setInt(speed, 7);
  properties.setDouble(mass, 2.5);
  EXPECT_EQ(counter.anyCalls, 2);
  EXPECT_EQ(counter.speedCalls, 0);
}

TEST_F(ExpProperties, ProcedureCallRunsTheCallHandler) {
  useCode(bothHandlers);
  callGo();
  EXPECT_EQ(counter.goCalls, 1);
  EXPECT_EQ(counter.anyCalls, 0);
}

TEST_F(ExpProperties, MissingHandlerIsNotAnError) {
  useCode("return\n");
  LogCapture log;
  properties.setInt(speed, 7);
  callGo();
  EXPECT_TRUE(log.entries().empty()) << log.text();
}

TEST_F(ExpProperties, DetachedHandlersStayQuiet) {
  useCode(bothHandlers);
  handlers.attach(nullptr);
  properties.setDefaults();
  properties.setInt(speed, 9);
  EXPECT_EQ(counter.speedCalls, 0);
  EXPECT_EQ(properties.onSetOrCall.size(), 0);

  handlers.attach(&properties);
  properties.setInt(speed, 10);
  EXPECT_EQ(counter.speedCalls, 1);
  EXPECT_EQ(properties.onSetOrCall.size(), 1);
}

TEST(ScriptChangeHandlers, DestructionUnregisters) {
  MutableParam observed("Obs");
  {
    ScriptChangeHandlers handlers(nullptr, nullptr, &observed);
    EXPECT_EQ(observed.onSetOrCall.size(), 1);
  }
  EXPECT_EQ(observed.onSetOrCall.size(), 0);
}

}  // namespace
