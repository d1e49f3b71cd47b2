// cli/simulator_browser.h - a ClassBrowser over a Simulator's script reference, for a console or a network client.
#pragma once

#include "cli/class_browser.h"
#include <memory>

class Simulator;

// Searches from the Simulator's global code; the members of its combined
// settings object and of the compatibility groups, which repeat those of other
// classes, are left out.
std::unique_ptr<ClassBrowser> makeSimulatorBrowser(Simulator& simulator, DocFormat::Style style);
