// foundation/param/feature_string.h - the program's feature string, "Multi-threading[+], ODE[0.14_double], Python[-]".
//
// Foundation does not link the physics library: the ODE glue installs a check
// that answers its configuration items (as dCheckConfiguration does). Without
// one, "ODE_double_precision" counts as absent and the text says "single".
#pragma once

#include "foundation/text/sstring.h"

using PhysicsConfigurationCheck = bool (*)(const char* item);
void setPhysicsConfigurationCheck(PhysicsConfigurationCheck check);

SString getFeatureString();
// Prints "Supported features: %s\n" to standard output.
void printFeatures();
