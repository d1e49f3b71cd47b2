// neuro/ni_std_neuron_internal.h - what N and Nu share: the property table and the sigmoid cut-off.
#pragma once

#include "neuro/ni_std_neuron.h"
#include <array>
#include <cstddef>

// Below this x * sigmoid the output is taken as its limit (and e^-a would overflow soon).
constexpr double kStdNeuronSigmoidCutoff = -30;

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
