// neuro/ni_std_neuron.cpp - NI_StdNeuron, the standard neuron N.
#include "neuro/ni_std_neuron.h"

#include "model/neuro.h"
#include "neuro/ni_std_neuron_internal.h"
#include <algorithm>
#include <cmath>

namespace {
constexpr double kMaxInternalState = 10;
constexpr auto neuronTable = stdNeuronTable("Neuron", "N");
static_assert(paramFieldCountMatches(neuronTable.data(), neuronTable.size(), 0));
}  // namespace

NI_StdNeuron::NI_StdNeuron() : NI_StdNeuron(neuronTable.data()) {}

NI_StdNeuron::NI_StdNeuron(const ParamEntry* table) : props{0.8, 0.04, 2.0, 0.0} { bindProperties(table, &props); }

// The existing state and the "s" property add up to the internal state, not to the output, which
// still passes through the sigmoid.
bool NI_StdNeuron::lateinit() {
  x = neuro->state + props.start;
  calcOutput();
  neuro->state = newState;
  return true;
}

void NI_StdNeuron::go() {
  double sum = getWeightedInputSum(0);
  v = (sum - x) * props.force + props.inertia * v;
  // The bound applies to x alone; v carries over unclamped into the next step.
  x = std::clamp(x + v, -kMaxInternalState, kMaxInternalState);
  calcOutput();
}

void NI_StdNeuron::calcOutput() {
  double a = x * props.sigmoid;
  // For x = 0.5 and sigmoid 2, a is 1 and the output is 2 / 1.3679 - 1, about 0.462. A negative
  // sigmoid property mirrors the curve.
  setState(a < kStdNeuronSigmoidCutoff ? -1.0 : 2.0 / (1.0 + std::exp(-a)) - 1.0);
}
