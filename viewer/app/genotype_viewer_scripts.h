// viewer/app/genotype_viewer_scripts.h - GenotypeViewerScripts, the script machine and objects that visual style scripts see in genotype viewer mode.
//
// There is no simulator in this mode: "World", "ODE", "WorldMap" and
// "Simulator" are small stand-ins over fixed tables, beside the standard
// classes and the symmetry object. The style's own code becomes a child of
// getCode() and runs on getVM().
#pragma once

#include "foundation/param/param.h"
#include "model/model_symmetry.h"
#include "script/vm_code.h"
#include "script/vmachine.h"
#include "script/zyloscript_compiler.h"
#include "viewer/app/genotype_viewer_simulator.h"
#include <cstdint>

class GenotypeViewerScripts {
 public:
  GenotypeViewerScripts();
  GenotypeViewerScripts(const GenotypeViewerScripts&) = delete;
  GenotypeViewerScripts& operator=(const GenotypeViewerScripts&) = delete;

  VMCode& getCode() { return code; }
  VMachine& getVM() { return vm; }

  // The physics choices a style may look at, also set with -vNAME=VALUE.
  struct LookSettings {
    int32_t simtype = 0, odeshape = 0;
  };
  LookSettings look;
  Param world, ode, worldMap;
  GenotypeViewerSimulator simulator;
  ModelSymmetry symmetry;

 private:
  ZyloScriptCompiler compiler;
  VMachine vm;
  VMCode code;
};
