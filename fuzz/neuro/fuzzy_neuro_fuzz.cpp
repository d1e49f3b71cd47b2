// fuzz/neuro/fuzzy_neuro_fuzz.cpp - the fuzzy controller on any sets and rules texts ("fs", line feed, "fr").
#include "fuzz/neuro/fuzz_one_neuron.h"

#include <string>

// Takes ns and nr, each 0 to 15, from the first two bytes and both texts from the rest, so the
// numbers need not agree with the texts, then runs the neuron for three steps in a fixed network.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = fuzzSetUp();
  (void)ready;
  if (size < 2) return 0;
  int ns = data[0] % 16, nr = data[1] % 16;
  SString input = fuzzText(data + 2, size - 2, 4096);
  std::string text(input.c_str(), static_cast<size_t>(input.len()));
  size_t split = text.find('\n');
  // Without a line feed, fs takes the whole text and fr stays empty; "a\nb" gives "a" and "b".
  std::string fs = text.substr(0, split), fr = split == std::string::npos ? "" : text.substr(split + 1);
  runNetwork(
      "p:\nn:d=*\nn:d=Fuzzy\nn:d=N\nn:d=N\nc:1, 0, 0.5\nc:1, 0, -0.25\nc:2, 1\nc:3, 1\n", 1,
      [&](SyntParam& p) {
        p.setIntById("ns", ns);
        p.setIntById("nr", nr);
        p.setStringById("fs", SString(fs.data(), static_cast<int>(fs.size())));
        p.setStringById("fr", SString(fr.data(), static_cast<int>(fr.size())));
      },
      3, [](NeuroImpl*) {});
  return 0;
}
