// fuzz/foundation/property_loader_fuzz.cpp - "property:" and "state:" definitions read into run-time property tables.
#include "foundation/param/mutable_param.h"
#include "foundation/param/property_loader.h"
#include "fuzz/foundation/fuzz_file_set.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = fuzzSetUp();
  (void)ready;
  FuzzFileSet files(fuzzText(data, size));

  MutableParam properties("ExpProperties", "Experiment: Parameters", 1);
  MutableParam state("ExpState", "Experiment: Status", 1);
  PropertyLoader loader;
  loader.addTarget("property", properties);
  loader.addTarget("state", state);
  if (loader.openFile("main.expdef")) loader.run();
  // The defined properties are used: defaults set, every one read as text.
  properties.setDefaults();
  state.setDefaults();
  for (int i = 0; i < properties.getPropCount(); i++) properties.getText(i);
  for (int i = 0; i < state.getPropCount(); i++) state.getText(i);
  return 0;
}
