/*
 * Implements four small signal neurons that publish through the state held by their base class.
 * The constant is set up once in lateinit and has no step of its own, while the other three
 * compute a new output in go. The differentiator and the sine generator carry a value from one
 * step to the next, so each go call advances them; the noise source keeps nothing itself.
 */
#include "neuro/ni_simple.h"

#include "foundation/math/random_generator.h"
#include "model/neuro.h"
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

bool NI_Const::lateinit() {
  // Both the pending and the current state are set, so the value is there before any commit and a
  // commit does not change it.
  newState = 1.0;
  neuro->state = 1.0;
  priority = 0;
  return true;
}

bool NI_Diff::lateinit() {
  // The first output is therefore the change from the neuron's initial state, not from zero.
  previous = neuro->state;
  return true;
}

void NI_Diff::go() {
  double sum = getWeightedInputSum(0);
  setState(sum - previous);
  previous = sum;
}

NI_Sinus::NI_Sinus() : props{0.06283185307, 0} { bindProperties(sinusTable, &props); }

void NI_Sinus::go() {
  // The phase advances before the sine is taken, so with t = 0 and no input the first output is
  // sin(f0), not 0.
  props.t += props.f0 + getWeightedInputSum(0);
  setState(std::sin(props.t));
}

void NI_Random::go() { setState(2 * getRandomGenerator().nextUnit() - 1); }
