// viewer/app/genotype_viewer_simulator.h - the "Simulator" object of genotype viewer mode: style scripts print messages through it.
#pragma once

#include "foundation/param/param.h"
#include "foundation/param/param_entry.h"

class GenotypeViewerSimulator {
 public:
  GenotypeViewerSimulator() : param(getParamTable(), this) {}

  static const ParamEntry* getParamTable();
  // The script object "Simulator".
  Param param;
};
