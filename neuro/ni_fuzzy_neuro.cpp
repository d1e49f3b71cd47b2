// neuro/ni_fuzzy_neuro.cpp - NI_FuzzyNeuro, the fuzzy controller "Fuzzy".
#include "neuro/ni_fuzzy_neuro.h"

#include "foundation/param/member_offset.h"
#include "model/fuzzy_controller_text.h"
#include "neuro/neuro_net_impl.h"
#include <algorithm>

namespace {
constexpr ParamEntry fuzzyTable[] = {
    {"Fuzzy system [EXPERIMENTAL!]", 1, 4, "Fuzzy", nullptr, 0, nullptr, nullptr, nullptr},
    {"ns", 0, 0, "number of fuzzy sets", "d 1  ", MEMBER_OFFSET(NI_FuzzyNeuro::Properties, ns), nullptr, nullptr,
     nullptr},
    {"nr", 0, 0, "number of rules", "d 1  ", MEMBER_OFFSET(NI_FuzzyNeuro::Properties, nr), nullptr, nullptr, nullptr},
    {"fs", 0, 0, "fuzzy sets", "s 0 -1 ", MEMBER_OFFSET(NI_FuzzyNeuro::Properties, fs), nullptr, nullptr, nullptr},
    {"fr", 0, 0, "fuzzy rules", "s 0 -1 ", MEMBER_OFFSET(NI_FuzzyNeuro::Properties, fr), nullptr, nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
static_assert(paramFieldCountMatches(fuzzyTable));
}  // namespace

NI_FuzzyNeuro::NI_FuzzyNeuro() : props{0, 0, SString(), SString()} { bindProperties(fuzzyTable, &props); }

bool NI_FuzzyNeuro::lateinit() {
  // Checked before parsing, so the counts are positive when they size the vectors and bound the
  // set indexes.
  if (props.ns <= 0 || props.nr <= 0 || props.fs.len() == 0 || props.fr.len() == 0) return false;
  if (FuzzyControllerText::parseFuzzySets(props.fs.c_str(), sets, props.ns) != 0) return false;
  // Rule sizes are read before the rules, because parseRules takes them as input.
  if (FuzzyControllerText::parseRuleSizes(props.fr.c_str(), ruleSizes, props.nr) != 0) return false;
  activations.assign((size_t)props.nr, 0.0);
  // Stays below every valid channel number unless parseRules raises it.
  int highestOutput = -1;
  if (FuzzyControllerText::parseRules(props.fr.c_str(), ruleSizes, rules, props.ns, props.nr, highestOutput) != 0)
    return false;
  int outputs = (network && neuro) ? FuzzyControllerText::countOutputs(network->getModel(), neuro) : 0;
  setChannelCount(outputs);
  // a conclusion on a channel that does not exist cannot be delivered
  return highestOutput < getChannelCount();
}

bool NI_FuzzyNeuro::getFuzzySet(int i, double set[4]) const {
  // Also compares with the vector's real size, so a call before the sets are parsed returns false
  // instead of reading past the end.
  if (i < 0 || i >= props.ns || (size_t)i * 4 + 4 > sets.size()) return false;
  for (int k = 0; k < 4; k++) set[k] = sets[(size_t)i * 4 + (size_t)k];
  return true;
}

double NI_FuzzyNeuro::getMembership(int i, double x) const {
  // Index ns itself passes this test and is caught by getFuzzySet below, hence its separate code
  // -4.
  if (i < 0 || i > props.ns) return -2;
  if (x < -1 || x > 1) return -3;
  double s[4];
  if (!getFuzzySet(i, s)) return -4;
  if (x < s[0] || x > s[3]) return 0;
  if (x >= s[1] && x <= s[2]) return 1;
  // The divisor cannot be 0, since s[0] <= x < s[1]. For the set -0.5, 0, 0.2, 0.6, x = -0.25
  // gives 0.25 / 0.5 = 0.5.
  if (x < s[1]) return (x - s[0]) / (s[1] - s[0]);  // s[0] <= x < s[1]
  return (s[3] - x) / (s[3] - s[2]);                // s[2] < x <= s[3]
}

bool NI_FuzzyNeuro::evaluateRules() {
  for (size_t r = 0; r < rules.size(); r++) {
    const std::vector<int32_t>& rule = rules[r];
    // Starts above any membership, so the first condition replaces it. A rule without conditions
    // keeps the 2 and fails the range test below.
    double activation = 2;
    // Stops at 0, which no further membership could raise, and at the negative error codes, which
    // std::min lets through.
    for (int p = 0; p < ruleSizes[r * 2] && activation > 0; p++) {
      int input = rule[(size_t)p * 2], set = rule[(size_t)p * 2 + 1];
      activation = std::min(activation, getMembership(set, getWeightedInputState(input, 0)));
    }
    // One bad rule ends the whole evaluation; activations of earlier rules are already
    // overwritten, but go() then skips defuzzify().
    if (activation > 1 || activation < 0) return false;
    activations[r] = activation;
  }
  return true;
}

void NI_FuzzyNeuro::defuzzify() {
  size_t channels = (size_t)getChannelCount();
  std::vector<double> weighted(channels, 0.0), weights(channels, 0.0);
  for (size_t r = 0; r < rules.size(); r++) {
    const std::vector<int32_t>& rule = rules[r];
    // Conclusions follow the conditions in the same vector: a rule with 2 conditions has its first
    // conclusion at index 4.
    size_t first = (size_t)ruleSizes[r * 2] * 2;
    for (size_t p = first; p + 1 < rule.size(); p += 2) {
      size_t output = (size_t)rule[p];
      double set[4];
      if (output >= channels || !getFuzzySet(rule[p + 1], set)) continue;
      weighted[output] += activations[r] * (set[1] + set[2]) / 2;
      weights[output] += activations[r];
    }
  }
  // Activations 0.5 and 0.25 on plateau centres 0.4 and -0.2 give (0.2 - 0.05) / 0.75 = 0.2. A
  // channel on which no rule fired gets 0, which also avoids dividing by 0.
  for (size_t c = 0; c < channels; c++) setState((int)c, weights[c] != 0 ? weighted[c] / weights[c] : 0.0);
}

void NI_FuzzyNeuro::go() {
  // Returning here leaves the channels unset for this step.
  if (!evaluateRules()) return;
  defuzzify();
}
