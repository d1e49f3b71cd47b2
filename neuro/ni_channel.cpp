/*
 * Builds multichannel signals from separate inputs and reads them back, either one fixed channel
 * or a blend of two neighbours. Each go() computes its output afresh from the weighted inputs and
 * keeps nothing between steps. The only stored setting is the selector's channel number, bound to
 * its property table in the constructor.
 */
#include "neuro/ni_channel.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace {
constexpr ParamEntry channelSelectorTable[] = {
    {"Channel selector", 1, 1, "ChSel", nullptr, 0, nullptr, nullptr, nullptr},
    {"ch", 0, 0, "channel", "d", offsetof(NI_ChSel::Properties, ch), nullptr, nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
static_assert(paramFieldCountMatches(channelSelectorTable));
}  // namespace

void NI_Channelize::go() {
  int inputs = getInputCount();
  setChannelCount(inputs);
  for (int i = 0; i < inputs; i++) setState(i, getWeightedInputState(i, 0));
}

void NI_ChMux::go() {
  int n = getInputChannelCount(1);
  if (n < 2) {
    setState(getWeightedInputState(1, 0));
    return;
  }
  double c = std::clamp((getWeightedInputState(0, 0) + 1) / 2, 0.0, 1.0);
  if (std::isnan(c)) c = 0;  // an overflowing weight; the channel index below must stay valid
  double position = (n - 1) * c;
  // With n = 3 and c = 1, position is 2 but k is held at 1, so w = 1 and channel k + 1 = 2 still
  // exists.
  int k = std::clamp((int)position, 0, n - 2);
  double w = std::fabs(position - k);
  setState(w * getWeightedInputState(1, k + 1) + (1 - w) * getWeightedInputState(1, k));
}

NI_ChSel::NI_ChSel() : props{0} { bindProperties(channelSelectorTable, &props); }

void NI_ChSel::go() { setState(getWeightedInputState(0, props.ch)); }
