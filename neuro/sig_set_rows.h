// neuro/sig_set_rows.h - the property-table rows shared by the script classes of signal sets (creature, neuron, world).
//
// The creature's and the neuron's sets receive at their owner's place and take
// the rows as they are. The world's set is told the place as the first
// argument of add and of the receive procedures, so it gives their type
// strings itself. Each table lists add, receive, receiveSet, receiveFilter,
// receiveSingle, get, size and clear in this order.
#pragma once

#include "foundation/param/param_entry.h"
#include <cstdint>

namespace SigSetRows {

constexpr const char* kReceiveHelp = "Receive the aggregated signal power in a given channel.";
constexpr const char* kReceiveSetHelp =
    "Get all signals in the specified range. Returns a read-only vector object containing Signal objects - "
    "individual signals can be accessed as result[0], .., result[result.size-1].";
constexpr const char* kReceiveFilterHelp =
    "Receive the aggregated signal power in a given channel.\nSignals farther than max distance are ignored; the "
    "power of a signal drops linearly with its flavor difference: signals differing by (filter/2) in flavor will "
    "be reduced to 50%.";
constexpr const char* kReceiveSingleHelp =
    "Find the signal source that has the highest signal power (taking into account distance).";

constexpr ParamEntry add(ParamProcedure procedure, const char* type = "p oSignal(s channel)") {
  return {"add", 0, 0, "Create a new signal", type, 0, procedure, nullptr, nullptr};
}
constexpr ParamEntry receive(ParamProcedure procedure, const char* type = "p f(s channel)",
                             const char* help = kReceiveHelp) {
  return {"receive", 0, 0, "Receive signal in channel", type, 0, procedure, nullptr, help};
}
constexpr ParamEntry receiveSet(ParamProcedure procedure, const char* type = "p oVector(s channel,f max distance)",
                                const char* help = kReceiveSetHelp) {
  return {"receiveSet", 0, 0, "Receive signals in range", type, 0, procedure, nullptr, help};
}
constexpr ParamEntry receiveFilter(ParamProcedure procedure,
                                   const char* type = "p f(s channel,f max distance,f flavor,f flavorfilter)",
                                   const char* help = kReceiveFilterHelp) {
  return {"receiveFilter", 0, 0, "Receive filtered signal", type, 0, procedure, nullptr, help};
}
constexpr ParamEntry receiveSingle(ParamProcedure procedure, const char* type = "p oSignal(s channel,f max distance)",
                                   const char* help = kReceiveSingleHelp) {
  return {"receiveSingle", 0, 0, "Receive strongest", type, 0, procedure, nullptr, help};
}
constexpr ParamEntry get(ParamProcedure procedure) {
  return {"get", 0, 0, "Access individual signals (index = 0 .. size-1)", "p oSignal(d index)", 0, procedure, nullptr,
          nullptr};
}
constexpr ParamEntry size(ParamGetter getter, int32_t flags) {
  return {"size", 0, flags, "Number of signals in this set", "d", 0, getter, nullptr, nullptr};
}
constexpr ParamEntry clear(ParamProcedure procedure) {
  return {"clear", 0, 0, "Delete all signals", "p()", 0, procedure, nullptr, nullptr};
}

}  // namespace SigSetRows
