// fuzz/foundation/multi_param_loader_fuzz.cpp - multi-object files with includes, read into registered objects.
#include "foundation/param/multi_param_loader.h"
#include "fuzz/foundation/fuzz_file_set.h"
#include "fuzz/foundation/fuzz_sample_object.h"
#include "fuzz/fuzz_support.h"

// Reads main.expdef from the cut-up input into two samples sharing one field table, calling go()
// until it finishes or reports an error; other break statuses simply resume the loop.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = fuzzSetUp();
  (void)ready;
  // Declared before the loader, so it is destroyed after it, and only then is the previous file
  // system selected again.
  FuzzFileSet files(fuzzText(data, size));

  FuzzSample first, second;
  Param firstParam(FuzzSample::table(), &first);
  Param secondParam(FuzzSample::table(), &second, "Other");
  MultiParamLoader loader;
  loader.addObject(ExtObject(0, &first, &firstParam));
  loader.addObject(ExtObject(0, &second, &secondParam));
  loader.addBreakFlags(MultiParamLoader::BeforeUnknown | MultiParamLoader::OnComment | MultiParamLoader::AfterObject);
  if (!loader.openFile("main.expdef")) return 0;
  // Unknown objects are alternately read into the first sample and skipped.
  bool readUnknown = false;
  for (int status = loader.go(); status != MultiParamLoader::Finished; status = loader.go()) {
    if (status == MultiParamLoader::BeforeUnknown) {
      // The flag flips before the test: the first unknown object is loaded, the second skipped,
      // the third loaded.
      if ((readUnknown = !readUnknown))
        loader.loadObjectInto(ExtObject(0, &first, &firstParam), true);
      else
        loader.skipObject();
    }
    if (status == MultiParamLoader::OnError) break;
  }
  return 0;
}
