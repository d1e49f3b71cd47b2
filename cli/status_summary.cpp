// cli/status_summary.cpp - the status summary of a simulator and its slaves: speed, one symbol per simulator, details, title.
#include "cli/status_summary.h"

#include "foundation/param/param_entry.h"
#include "foundation/value/ext_object.h"
#include "sim/simulator/simulator.h"
#include "sim/simulator/simulator_thread_callback.h"
#include <chrono>
#include <string>
#include <vector>

namespace {

// Builds the status texts from the simulator list, whose first entry is the master. statusSummary
// adds up the speeds, has simulatorsLine draw the symbols and, unless told to omit them, has
// simulatorsDetails gather a text from each simulator through simulatorStatusText. The symbols
// share one animation state, which moves only when simulatorsLine is called, so drawing the status
// is also what animates it. That state has no lock, so the drawing belongs on one thread.
constexpr int MAX_SYMBOLS = 9;
constexpr int MAX_CHECKPOINT_CHARS = 6;
constexpr int MAX_ITEM_CHARS = 50;
const char* const SPINNER[] = {"\u25F4", "\u25F7", "\u25F6", "\u25F5"};
const char* const IDLE_SYMBOL = "\u25EF";
const char* const STALLED_SYMBOL = "\u25CD";

// The symbols' animation: one phase for the program, advanced every half second.
struct Animation {
  bool started = false;
  double lastChange = 0;
  int phase = 0;

  // The first call only starts the clock. Later calls move at most one phase, however long the
  // gap, and the steady clock keeps changes of the system time from disturbing the pace.
  void advance() {
    double now = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    if (!started) {
      started = true;
      lastChange = now;
      phase = 0;
    } else if (now - lastChange > 0.5) {
      phase++;
      lastChange = now;
    }
  }
};

Animation animation;

// The checkpoint as text; empty for null and for an empty object reference.
SString checkpointText(const ExtValue& checkpoint) {
  if (checkpoint.isNull()) return SString();
  // The type is tested first so that getObject is asked only of an object value.
  if (checkpoint.getType() == TypeObject && checkpoint.getObject().isEmpty()) return SString();
  return checkpoint.getString();
}

}  // namespace

SString groupedDigits(long long number) {
  std::string digits = std::to_string(number < 0 ? -number : number);
  std::string out;
  for (size_t i = 0; i < digits.size(); i++) {
    // A space goes before a digit when the digits left, itself included, are a multiple of three:
    // for 1234567 at i = 1 (6 left) and i = 4 (3 left). The i > 0 test keeps 123456 from starting
    // with a space.
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ' ';
    out += digits[i];
  }
  return SString((number < 0 ? "-" + out : out).c_str());
}

SString statusItem(const char* label, const SString& value) {
  if (value.len() == 0) return SString();
  SString item(label);
  item += ": ";
  if (value.len() > MAX_ITEM_CHARS) {
    item += SString(value.c_str(), MAX_ITEM_CHARS);
    item += "...";
  } else {
    item += value;
  }
  return item;
}

SString simulatorsLine(Simulator& simulator) {
  animation.advance();
  std::vector<Simulator*> list = simulator.getSimulatorList();
  int count = (int)list.size();
  SString line;
  for (int i = 0; i < count && i < MAX_SYMBOLS; i++) {
    Simulator* s = list[i];
    // The idle test comes first, so a stopped simulator never shows as stalled; stalled means
    // running at speed 0. Adding i to the phase puts neighbours a quarter turn apart: phase 5 and
    // i = 2 give SPINNER[3].
    if (!s->running.isRunning())
      line += IDLE_SYMBOL;
    else if (s->simspeed.load() == 0)
      line += STALLED_SYMBOL;
    else
      line += SPINNER[(animation.phase + i) % 4];
    line += " ";
    SString checkpoint = checkpointText(s->getLastCheckpoint());
    if (checkpoint.len() > MAX_CHECKPOINT_CHARS) {
      line += SString(checkpoint.c_str(), MAX_CHECKPOINT_CHARS);
      line += "...";
    } else {
      line += checkpoint;
    }
    if (i == 0 && count > 1) line += "  \u21DB";
    // The gap follows the ninth symbol too when more simulators remain, which separates it from
    // the "and" below.
    if (i < count - 1) line += "  ";
  }
  // With 12 simulators, nine are drawn and the line ends in "and 3 slaves more". The master is at
  // index 0, so those left out are all slaves.
  if (count > MAX_SYMBOLS) {
    line += "and ";
    line += SString::valueOf(count - MAX_SYMBOLS);
    line += " slaves more";
  }
  return line;
}

SString simulatorStatusText(Simulator& simulator) {
  SString text = statusItem("Last checkpoint", checkpointText(simulator.lastCheckpoint));
  MutableParam& state = simulator.getExpState();
  // Starts after the fixed rows, so only the fields behind them are listed, less those flagged as
  // unlisted.
  for (int i = MutableParam::FIXED_ROWS; i < state.getPropCount(); i++) {
    if (state.getFlags(i) & PARAM_UNLISTED) continue;
    const char* name = state.getFieldName(i);
    text += "   ";
    // A field without a name is labelled with its id. An empty value adds no item, though the
    // three spaces before it stay.
    text += statusItem(name ? name : state.getId(i), state.getText(i));
  }
  return text;
}

SString simulatorsDetails(Simulator& simulator) {
  std::vector<Simulator*> list = simulator.getSimulatorList();
  // Slot identity + 1: the master first, then the slaves in index order, as in the list.
  CallInSimulatorThread_CBInterface<SString> request(simulatorStatusText, (int)list.size());
  // Results are matched to simulators by position, so the same list must serve the call and the
  // loop below.
  simulator.callInSimulatorThread(request, list);
  SString text("Simulators summary:\n");
  for (size_t k = 0; k < list.size(); k++) {
    if (k == 0) {
      text += "Master:  ";
    } else {
      text += "\nSlave #";
      text += SString::valueOf((int)k);
      text += ":  ";
    }
    text += request.getResults()[k];
  }
  return text;
}

std::array<SString, 4> statusSummary(Simulator& simulator, bool omitDetails, bool runningWord, const char* title) {
  long long speed = 0;
  for (Simulator* s : simulator.getSimulatorList()) speed += s->simspeed.load();
  std::array<SString, 4> texts;
  texts[0] = groupedDigits(speed);
  texts[1] = simulatorsLine(simulator);
  if (!omitDetails) texts[2] = simulatorsDetails(simulator);
  SString line = texts[1];
  if (title) line = SString(title) + "    " + line;
  // Only the simulator passed in decides between running and stopped, while the speed is the sum
  // over the whole list.
  bool running = simulator.running.isRunning();
  if (runningWord)
    line += running ? "    RUNNING" : "    stopped";
  else if (running)
    line = SString("\u25B6 ") + line;
  if (running) {
    line += "   simulation steps / sec.: ";
    line += texts[0];
  }
  texts[3] = line;
  return texts;
}
