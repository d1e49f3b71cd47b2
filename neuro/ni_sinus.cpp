// neuro/ni_sinus.cpp - NI_Sinus, the sine generator "Sin".
#include "neuro/ni_sinus.h"

#include <cmath>
#include <cstddef>

namespace {
constexpr ParamEntry sinusTable[] = {
    {"Sinus generator", 1, 2, "Sin", nullptr, 0, nullptr, nullptr, nullptr},
    {"f0", 0, 0, "base frequency", "f -1.0 1.0 0.06283185307", offsetof(NI_Sinus::Properties, f0), nullptr,
     nullptr, nullptr},
    {"t", 0, 0, "time", "f 0 6.283185307 0", offsetof(NI_Sinus::Properties, t), nullptr, nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
static_assert(paramFieldCountMatches(sinusTable));
}  // namespace

// These initial values repeat the table's defaults. At this f0 and without input, a full period
// takes 2π / 0.06283185307 = 100 steps.
NI_Sinus::NI_Sinus() : props{0.06283185307, 0} { bindProperties(sinusTable, &props); }

void NI_Sinus::go() {
  // The property t is itself the running phase, so reading it later gives the current phase and no
  // longer the start value. A constant input shifts the frequency: f0 0.06 with input 0.04
  // advances 0.1 per step.
  props.t += props.f0 + getWeightedInputSum(0);
  setState(std::sin(props.t));
}
