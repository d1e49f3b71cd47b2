// cli/status_summary.h - the status summary of a simulator and its slaves: speed, one symbol per simulator, details, title.
//
// Everything but simulatorStatusText reads the simulators from the calling
// thread (slaves through their atomics and checkpoint copies); the animation of
// the symbols is one state for the whole program, owned by the thread that
// draws the status (the main thread).
#pragma once

#include "foundation/text/sstring.h"
#include <array>

class Simulator;

// 1: steps per second of all simulators, digits grouped by three with spaces;
// 2: simulatorsLine; 3: simulatorsDetails, empty when omitDetails;
// 4: the title line (title may be null).
std::array<SString, 4> statusSummary(Simulator& simulator, bool omitDetails, bool runningWord, const char* title);
// One symbol (and the last checkpoint) per simulator, at most nine, then "and N slaves more".
SString simulatorsLine(Simulator& simulator);
// "Simulators summary:" with each simulator's text, each made in that simulator's own thread.
SString simulatorsDetails(Simulator& simulator);
// The last checkpoint and the listed ExpState fields; must run in the simulator's own thread.
SString simulatorStatusText(Simulator& simulator);
// "label: value", the value cut to 50 characters and "..."; empty for an empty value.
SString statusItem(const char* label, const SString& value);
// 1234567 -> "1 234 567".
SString groupedDigits(long long number);
