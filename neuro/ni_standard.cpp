/*
 * Implements the standard neuron and its unipolar variant, which differ only in their property
 * table header and output function. Each step turns the weighted input sum into a velocity, adds
 * that to the bounded internal state and passes the result through a sigmoid. Both lateinit and go
 * end in the virtual calcOutput, so the variant inherits all of the dynamics and replaces just the
 * last stage.
 */
#include "neuro/ni_standard.h"

#include "model/neuro.h"
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

namespace {
constexpr double kMaxInternalState = 10;
// Below this x * sigmoid the output is taken as its limit (and e^-a would overflow soon).
constexpr double kSigmoidCutoff = -30;

// N and Nu share their fields; only the header differs.
constexpr std::array<ParamEntry, 6> stdNeuronTable(const char* longName, const char* name) {
  using P = NI_StdNeuron::Properties;
  return {{
      {longName, 1, 4, name, nullptr, 0, nullptr, nullptr, nullptr},
      {"in", 1, 0, "Inertia", "f 0.0 1.0 0.8", offsetof(P, inertia), nullptr, nullptr, nullptr},
      {"fo", 1, 0, "Force", "f 0.0 999.0 0.04", offsetof(P, force), nullptr, nullptr, nullptr},
      {"si", 1, 0, "Sigmoid", "f -99999.0 99999.0 2.0", offsetof(P, sigmoid), nullptr, nullptr, nullptr},
      {"s", 2, 0, "State", "f -1.0 1.0 0.0", offsetof(P, start), nullptr, nullptr, nullptr},
      {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
  }};
}
constexpr auto neuronTable = stdNeuronTable("Neuron", "N");
// One check covers the rows of both tables, as they come from the same function.
static_assert(paramFieldCountMatches(neuronTable.data(), neuronTable.size(), 0));
constexpr auto unipolarNeuronTable = stdNeuronTable("Unipolar neuron [EXPERIMENTAL!]", "Nu");
}  // namespace

NI_StdNeuron::NI_StdNeuron() : NI_StdNeuron(neuronTable.data()) {}

NI_StdNeuron::NI_StdNeuron(const ParamEntry* table) : props{0.8, 0.04, 2.0, 0.0} { bindProperties(table, &props); }

bool NI_StdNeuron::lateinit() {
  x = neuro->state + props.start;
  calcOutput();
  // calcOutput only fills newState; copying it lets readers see the start output before the first
  // commit.
  neuro->state = newState;
  return true;
}

void NI_StdNeuron::go() {
  double sum = getWeightedInputSum(0);
  // Uses x from before this step. With the defaults, x = v = 0 and a constant sum of 1, the first
  // step gives v = 0.04 and x = 0.04, the second v = 0.0384 + 0.032 = 0.0704 and x = 0.1104.
  v = (sum - x) * props.force + props.inertia * v;
  x = std::clamp(x + v, -kMaxInternalState, kMaxInternalState);
  calcOutput();
}

void NI_StdNeuron::calcOutput() {
  double a = x * props.sigmoid;
  // Only the negative side needs the cut-off: for large positive a, e^-a goes to 0 and the formula
  // reaches 1 by itself.
  setState(a < kSigmoidCutoff ? -1.0 : 2.0 / (1.0 + std::exp(-a)) - 1.0);
}

NI_StdUNeuron::NI_StdUNeuron() : NI_StdNeuron(unipolarNeuronTable.data()) {}

void NI_StdUNeuron::calcOutput() {
  double a = x * props.sigmoid;
  setState(a < kSigmoidCutoff ? 0.0 : 1.0 / (1.0 + std::exp(-a)));
}
