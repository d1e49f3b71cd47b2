// fuzz/sim/experiment_file_fuzz.cpp - experiment and genotype files read by a simulator: whole loads and imports.
#include "fuzz/fuzz_support.h"
#include "fuzz/sim/fuzz_simulator.h"
#include <cstring>

namespace {

// The first input byte picks how the rest is read ('0' to '4').
const int optionSets[] = {
    Simulator::LOAD_WHOLE,
    Simulator::LOAD_IMPORT_DEFAULT,
    Simulator::LOAD_GENOTYPES | Simulator::LOAD_GENEPOOL_SETTINGS | Simulator::LOAD_NEW_GROUPS,
    Simulator::LOAD_CREATURES | Simulator::LOAD_POPULATION_SETTINGS | Simulator::LOAD_NEW_GROUPS,
    Simulator::LOAD_IMPORT_DEFAULT | Simulator::LOAD_NEW_GROUPS | Simulator::LOAD_SWITCH_EXPDEF |
        Simulator::LOAD_CREATURES,
};

// A file may give the simulator user code and start it, which would run
// scripts of the input's own (endless loops included): the script targets fuzz those.
bool runsOwnScripts(const char* text) {
  if (strstr(text, "running:")) return true;
  for (const char* at = strstr(text, "usercode:"); at; at = strstr(at + 1, "usercode:"))
    if (at[9] && at[9] != '\n' && at[9] != '\r') return true;
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = fuzzSetUp();
  static FuzzSimulator* fuzz = new FuzzSimulator;  // never deleted: the process ends with it
  (void)ready;
  if (size < 1) return 0;
  int options = optionSets[(data[0] & 7) % (sizeof optionSets / sizeof optionSets[0])];
  SString text = fuzzText(data + 1, size - 1);
  if (runsOwnScripts(text.c_str())) return 0;
  Simulator& simulator = *fuzz->simulator;
  simulator.load(SString("string://") + text, options);
  simulator.resetToDefaults(false);  // the next input starts from the same state
  return 0;
}
