// foundation/param/feature_string.h - the program's feature string, "Multi-threading[+], ODE[0.14_double], Python[-]".
//
// Foundation does not link the physics library: the ODE glue installs a check
// that answers its configuration items (as dCheckConfiguration does) with
// setPhysicsConfigurationCheck (foundation/process_hooks.h). Without one,
// "ODE_double_precision" counts as absent and the text says "single".
#pragma once

#include "foundation/text/sstring.h"

SString getFeatureString();
// Prints "Supported features: %s\n" to standard output.
void printFeatures();
