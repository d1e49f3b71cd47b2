// cli/simulator_browser.cpp - a ClassBrowser over a Simulator's script reference, for a console or a network client.
#include "cli/simulator_browser.h"

#include "sim/genepool/gen_library.h"
#include "sim/simulator/simulator.h"

std::unique_ptr<ClassBrowser> makeSimulatorBrowser(Simulator& simulator, DocFormat::Style style) {
  auto browser = std::make_unique<ClassBrowser>(&simulator.getGlobalCode());
  browser->setStyle(style);
  browser->exclude(&simulator.getSimParams());
  browser->exclude(&simulator.getGenePools().getGenotypeGroupParam());
  return browser;
}
