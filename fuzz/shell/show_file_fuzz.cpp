// fuzz/shell/show_file_fuzz.cpp - show files read into a show manager's show object and properties.
#include "fuzz/foundation/fuzz_file_set.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/sim/fuzz_simulator.h"
#include "script/vmachine.h"
#include "shell/show_file.h"
#include "shell/show_manager.h"
#include <memory>

namespace {

// One simulator and manager for the whole run. The start-up hold is on, so a
// file that names another show does not load it: what a show's code does is
// fuzzed by the script targets.
struct FuzzShows : FuzzSimulator {
  FuzzShows() {
    simulator->getVM().limits.stepLimit = 20000;
    manager = std::make_unique<ShowManager>(*simulator, &simulator->getUserCode(), simulator->getVM());
    manager->setStartupHold(true);
  }
  std::unique_ptr<ShowManager> manager;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = fuzzSetUp();
  static FuzzShows* fuzz = new FuzzShows;  // never deleted: the process ends with it
  (void)ready;
  ShowManager& manager = *fuzz->manager;
  MutableParam& properties = manager.getShowProperties();
  {
    FuzzFileSet files(fuzzText(data, size));
    readShowFile("main.expdef", manager.getShowObject(), properties);
  }
  // The declared properties are used as a load uses them: defaults, then read.
  properties.setDefaults();
  for (int i = 0; i < properties.getPropCount(); i++) properties.getText(i);
  properties.clear();
  return 0;
}
