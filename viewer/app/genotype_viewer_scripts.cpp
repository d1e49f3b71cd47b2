// viewer/app/genotype_viewer_scripts.cpp - the fixed tables of genotype viewer mode and the code that shows them to scripts.
#include "viewer/app/genotype_viewer_scripts.h"

#include "foundation/param/param_entry.h"
#include "sim/simulator/standard_script_objects.h"
#include <cstddef>

namespace {

constexpr ParamEntry worldTable[] = {
    {"World", 1, 1, "World", nullptr, 0, nullptr, nullptr, nullptr},
    {"simtype", 0, 0, "Simulation engine", "d 0 1 0", offsetof(GenotypeViewerScripts::LookSettings, simtype), nullptr, nullptr,
     nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
constexpr ParamEntry odeTable[] = {
    {"ODE", 1, 1, "ODE", nullptr, 0, nullptr, nullptr, nullptr},
    {"odeshape", 0, 0, "Stick shape for ball-and-stick models", "d 0 1 0", offsetof(GenotypeViewerScripts::LookSettings, odeshape),
     nullptr, nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
// Only there for the scripts that name it.
constexpr ParamEntry worldMapTable[] = {
    {"WorldMap", 1, 0, "WorldMap", nullptr, 0, nullptr, nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
static_assert(paramFieldCountMatches(worldTable) && paramFieldCountMatches(odeTable) &&
              paramFieldCountMatches(worldMapTable));

}  // namespace

GenotypeViewerScripts::GenotypeViewerScripts()
    : world(worldTable, &look), ode(odeTable, &look), worldMap(worldMapTable, nullptr) {
  code.compiler = &compiler;
  registerStandardScriptObjects(code);
  for (ParamInterface* p : {static_cast<ParamInterface*>(&world), static_cast<ParamInterface*>(&ode),
                            static_cast<ParamInterface*>(&worldMap), static_cast<ParamInterface*>(&simulator.param),
                            static_cast<ParamInterface*>(&symmetry.param)})
    code.addObject(p);
}
