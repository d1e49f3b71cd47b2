// neuro/ni_fuzzy_neuro.h - NI_FuzzyNeuro, the fuzzy controller "Fuzzy".
//
// Each rule fires to the smallest membership of its conditions (input i in
// set s); every output channel becomes the activation-weighted mean of the
// plateau centres of the sets that the fired rules conclude on it. The sets
// and rules are read once, in lateinit (formats in model/fuzzy_controller_text.h).
#pragma once

#include "foundation/text/sstring.h"
#include "neuro/neuro_impl.h"
#include <cstdint>
#include <vector>

class NI_FuzzyNeuro : public NeuroImpl {
 public:
  struct Properties {
    int32_t ns;  // "ns": number of fuzzy sets
    int32_t nr;  // "nr": number of rules
    SString fs;  // "fs": sets text
    SString fr;  // "fr": rules text
  };

  NI_FuzzyNeuro();
  NeuroImpl* makeNew() override { return new NI_FuzzyNeuro; }
  // False (nothing logged) for empty texts, counts below 1, texts that do not
  // read, and a rule concluding on a channel that nothing reads.
  bool lateinit() override;
  // Without new outputs when an input lies outside [-1, 1].
  void go() override;

  // The four numbers of set i; false for an index outside 0..ns-1.
  bool getFuzzySet(int i, double set[4]) const;
  // Membership of x in set i; -2 index negative or above ns, -4 index ns, -3 x outside [-1, 1].
  double getMembership(int i, double x) const;
  // Fills the activations; false when an activation falls outside [0, 1].
  bool evaluateRules();
  // Sets every channel from the activations.
  void defuzzify();

 private:
  Properties props;
  std::vector<double> sets;                  // 4 * ns
  std::vector<int32_t> ruleSizes;            // inputs, outputs per rule
  std::vector<std::vector<int32_t>> rules;   // pairs: inputs then outputs
  std::vector<double> activations;           // per rule, this step
};
