// tests/foundation/param/feature_string_test.cpp - tests of the program's feature string, "Multi-threading[+], ODE[0.14_double], Python[-]".
#include "foundation/param/feature_string.h"

#include "foundation/process_hooks.h"

#include <gtest/gtest.h>
#include <cstring>

namespace {

// Checks that the ODE precision reads single before a check is installed and double once one
// accepts "ODE_double_precision", then resets the check to null because the setting would outlive
// the test.
TEST(FeatureString, PrecisionComesFromThePhysicsCheck) {
  EXPECT_EQ(getFeatureString(), "Multi-threading[+], ODE[0.14_single], Python[-]");
  setPhysicsConfigurationCheck([](const char* item) { return strcmp(item, "ODE_double_precision") == 0; });
  EXPECT_EQ(getFeatureString(), "Multi-threading[+], ODE[0.14_double], Python[-]");
  setPhysicsConfigurationCheck(nullptr);
}

}  // namespace
