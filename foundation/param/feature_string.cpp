// foundation/param/feature_string.cpp - the program's feature string, "Multi-threading[+], ODE[0.14_double], Python[-]".
#include "foundation/param/feature_string.h"

#include "foundation/process_hooks.h"
#include <atomic>
#include <cstdio>

namespace {
std::atomic<PhysicsConfigurationCheck> installedCheck{nullptr};
}

void setPhysicsConfigurationCheck(PhysicsConfigurationCheck check) { installedCheck.store(check); }

SString getFeatureString() {
  PhysicsConfigurationCheck check = installedCheck.load();
  bool doublePrecision = check && check("ODE_double_precision");
  SString text("Multi-threading");
  text += "[+], ODE[0.14_";
  text += doublePrecision ? "double" : "single";
  text += "]";
  text += ", Python[-]";
  return text;
}

void printFeatures() { printf("Supported features: %s\n", getFeatureString().c_str()); }
