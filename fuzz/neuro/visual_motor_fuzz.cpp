// fuzz/neuro/visual_motor_fuzz.cpp - the visual-motor cortex on any model text ("params"), predicting in run mode.
#include "fuzz/neuro/fuzz_one_neuron.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = fuzzSetUp();
  (void)ready;
  if (size < 2) return 0;
  int features = data[0] % 6, dimensions = data[1] % 4;
  SString params = fuzzText(data + 2, size - 2, 4096);
  // a two-line image from a Ch; the constant's 1 selects run mode
  runNetwork(
      "p:\nn:d=*\nn:d=Ch\nn:d=VMotor\n"
      "c:1, 0, 0.5\nc:1, 0, -0.5\nc:1, 0, 0.25\nc:1, 0, 0.75\n"
      "c:1, 0, -1\nc:1, 0, 0\nc:1, 0, 0.1\nc:1, 0, 0.9\n"
      "c:2, 1\nc:2, 0\nc:2, 0\n",
      2,
      [&](SyntParam& p) {
        p.setIntById("noIF", features);
        p.setIntById("noDim", dimensions);
        p.setStringById("params", params);
      },
      3,
      [](NeuroImpl* cortex) {
        std::vector<int> out;
        if (cortex) cortex->getVisualOutput(out);
      });
  return 0;
}
