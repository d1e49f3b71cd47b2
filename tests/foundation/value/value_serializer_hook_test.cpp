// tests/foundation/value/value_serializer_hook_test.cpp - the serializer hook and its plain-value fallback.
#include "foundation/value/value_serializer_hook.h"

#include "foundation/process_hooks.h"
#include <gtest/gtest.h>

namespace {

// Checks that serializeValue writes plain values by itself until a serializer is installed, and
// that the fake, which answers by mode alone, then takes over.
SString fake(const ExtValue&, int mode) { return SString(mode ? "json" : "text"); }

TEST(ValueSerializerHookTest, FallsBackToPlainValuesUntilInstalled) {
  EXPECT_STREQ(serializeValue(ExtValue()).c_str(), "null");
  EXPECT_STREQ(serializeValue(ExtValue(12)).c_str(), "12");
  EXPECT_STREQ(serializeValue(ExtValue(2.0)).c_str(), "2.0");
  EXPECT_STREQ(serializeValue(ExtValue("a\"b\n")).c_str(), "\"a\\\"b\\n\"");
  EXPECT_STREQ(serializeValue(ExtValue::invalid()).c_str(), "invalid");
  EXPECT_STREQ(serializeValue(ExtValue::invalid(), 1).c_str(), "null");
  EXPECT_STREQ(serializeValue(ExtValue(ExtObject())).c_str(), "null");
  setValueSerializer(fake);
  EXPECT_STREQ(serializeValue(ExtValue(12), 1).c_str(), "json");
  // The hook outlives the test, so null brings the fallback back for whatever runs next in the
  // process.
  setValueSerializer(nullptr);
  EXPECT_STREQ(serializeValue(ExtValue(12)).c_str(), "12");
}

}  // namespace
