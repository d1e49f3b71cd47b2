// tests/script/mutable_param_script_test.cpp - run-time property tables edited and set by scripts.
#include "foundation/param/mutable_param.h"

#include "foundation/containers/function_callback_node.h"
#include "foundation/param/param.h"
#include "tests/script/compiled_script.h"
#include "tests/script/script_values.h"
#include "tests/test_support.h"
#include <gtest/gtest.h>
#include <cstdint>

namespace {

class PropertiesScripts : public ScriptValuesTest {
 protected:
  PropertiesScripts() { properties.onSetOrCall.add(new FunctionCallbackNode(countChange, this)); }

  static void countChange(void* data, intptr_t index) {
    PropertiesScripts* self = static_cast<PropertiesScripts*>(data);
    self->changes++;
    self->lastChanged = static_cast<int>(index);
  }

  MutableParam properties{"ExpProperties", "Experiment: Parameters", 1};
  CompiledScript script{&properties};
  int changes = 0;
  int lastChanged = -1;
};

TEST_F(PropertiesScripts, ScriptsAddPropertiesAndGroups) {
  LogCapture log;
  EXPECT_EQ(script.run("return ExpProperties._propertyAdd(\"speed\", \"f 0 10 1\", \"Speed\", 0, \"\");"), ExtValue(9))
      << log.text();
  EXPECT_EQ(properties.getPropCount(), 10);
  EXPECT_EQ(properties.getDouble(9), 0.0) << "defaults wait for setDefaults";
  for (const char* type : {"q", "d 5 1"}) {
    SString src = SString("return ExpProperties._propertyAdd(\"bad\", \"") + type + "\", \"\", 0, \"\");";
    EXPECT_EQ(script.run(src.c_str()), ExtValue(-1)) << type;
  }
  EXPECT_EQ(properties.getPropCount(), 10);
  EXPECT_EQ(script.run("return ExpProperties._propertyExists(\"speed\");"), ExtValue(1));
  EXPECT_EQ(script.run("return ExpProperties._propertyAddGroup(\"Advanced\");"), ExtValue(1));
  EXPECT_STREQ(properties.getGroupName(1), "Experiment: Parameters: Advanced");
  EXPECT_EQ(log.entries().size(), 0u) << log.text();
}

TEST_F(PropertiesScripts, OnlyANewValueIsAnnounced) {
  properties.addProperty(nullptr, "speed", "f 0 10 1", "Speed");
  properties.setDefaults();
  changes = 0;
  script.run("ExpProperties.speed = 1;");
  EXPECT_EQ(changes, 0) << "the value it already has";
  EXPECT_EQ(script.run("ExpProperties.speed = 4; ExpProperties.speed = 4;"
                       "return [ExpProperties._property_changed_index, ExpProperties._property_changed_id];")
                .getString(),
            "[9,speed]");
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(lastChanged, 9);
  EXPECT_EQ(properties.getDouble(9), 4.0);
}

}  // namespace
