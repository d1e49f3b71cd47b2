// neuro/neuro_net_config.cpp - NeuroNetConfig, the settings shared by every neural network of a simulator.
#include "neuro/neuro_net_config.h"

#include <cstddef>

namespace {
// The 3 in the group entry is the number of fields and has to grow with the table. The last number
// of each type string repeats the member's initial value in NeuroNetSettings; change both
// together.
constexpr ParamEntry nnsimTable[] = {
    {"Creature: Neurons", 1, 3, "nnsim", nullptr, 0, nullptr, nullptr, nullptr},
    {"randinit", 0, 0, "Random initialization", "f 0 10 0.01", offsetof(NeuroNetSettings, randinit), nullptr,
     nullptr,
     "Allowed range for initializing all neuron states with uniform distribution random numbers and zero mean. "
     "Set to 0 for deterministic initialization."},
    {"nnoise", 0, 0, "Noise", "f 0 1 0", offsetof(NeuroNetSettings, nnoise), nullptr, nullptr,
     "Gaussian neural noise: a random value is added to each neural output in each simulation step. Set standard "
     "deviation here to add random noise, or 0 for deterministic simulation."},
    {"touchrange", 0, 0, "T receptor range", "f 0 100 1", offsetof(NeuroNetSettings, touchrange), nullptr, nullptr,
     nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
static_assert(paramFieldCountMatches(nnsimTable));
}  // namespace

// The offsets count from NeuroNetSettings, hence the cast: the address of the whole object need
// not be that of this base. As the first base, it already holds its initial values when Param
// receives the pointer.
NeuroNetConfig::NeuroNetConfig(NeuroFactory* factory)
    : Param(nnsimTable, static_cast<NeuroNetSettings*>(this)), factory(factory) {}
