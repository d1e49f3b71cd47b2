// neuro/ni_std_u_neuron.cpp - NI_StdUNeuron, the unipolar variant Nu of the standard neuron.
#include "neuro/ni_std_u_neuron.h"

#include "neuro/ni_std_neuron_internal.h"
#include <cmath>

namespace {
constexpr auto unipolarNeuronTable = stdNeuronTable("Unipolar neuron [EXPERIMENTAL!]", "Nu");
}  // namespace

NI_StdUNeuron::NI_StdUNeuron() : NI_StdNeuron(unipolarNeuronTable.data()) {}

void NI_StdUNeuron::calcOutput() {
  double a = x * props.sigmoid;
  setState(a < kStdNeuronSigmoidCutoff ? 0.0 : 1.0 / (1.0 + std::exp(-a)));
}
