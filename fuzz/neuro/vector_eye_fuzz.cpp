// fuzz/neuro/vector_eye_fuzz.cpp - the vector eye on any target shape text ("ts"), with its visual output.
#include "fuzz/neuro/fuzz_one_neuron.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = fuzzSetUp();
  (void)ready;
  if (size < 2) return 0;
  int lines = data[0] % 100, hidden = data[1] & 1;
  SString shape = fuzzText(data + 2, size - 2, 4096);
  runNetwork(
      "p:\nn:d=VEye,p=0\nn:d=*\nc:0, 1, 0.3\n", 0,
      [&](SyntParam& p) {
        p.setIntById("o", lines);
        p.setIntById("h", hidden);
        p.setStringById("ts", shape);
      },
      2,
      [](NeuroImpl* eye) {
        std::vector<int> out;
        if (eye) eye->getVisualOutput(out);
      });
  return 0;
}
