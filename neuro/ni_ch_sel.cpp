// neuro/ni_ch_sel.cpp - NI_ChSel, "ChSel": one channel of a multichannel signal.
#include "neuro/ni_ch_sel.h"

#include <cstddef>

namespace {
// The offset is taken from Properties, so bindProperties must get the address of a Properties, not
// of the neuron.
constexpr ParamEntry channelSelectorTable[] = {
    {"Channel selector", 1, 1, "ChSel", nullptr, 0, nullptr, nullptr, nullptr},
    {"ch", 0, 0, "channel", "d", offsetof(NI_ChSel::Properties, ch), nullptr, nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
static_assert(paramFieldCountMatches(channelSelectorTable));
}  // namespace

// Channel 0, the first one, is selected until "ch" is set.
NI_ChSel::NI_ChSel() : props{0} { bindProperties(channelSelectorTable, &props); }

void NI_ChSel::go() { setState(getWeightedInputState(0, props.ch)); }
