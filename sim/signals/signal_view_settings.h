// sim/signals/signal_view_settings.h - SignalViewSettings, the preferred way of displaying signals (script object SignalView).
//
// Experiment definitions and show scripts say here which channels a display
// should draw and how; programs that draw signals read it, the command-line
// program only stores it. The label formula is script code run by those
// displays with the Signal being labelled.
#pragma once

#include "foundation/math/orient.h"
#include "foundation/param/param.h"
#include "foundation/text/sstring.h"
#include "script/vm_code.h"
#include <cstdint>
#include <vector>

class SignalViewSettings {
 public:
  enum Mode : int32_t { MODE_OFF = 0, MODE_CUSTOM = 1, MODE_AUTOMATIC = 2 };
  enum Kind : int32_t { KIND_MAP = 0, KIND_SIGNALS = 1 };
  static constexpr double NO_FILTER = 1e99;

  // One channel to draw in the custom mode.
  struct Entry {
    SString channel;
    int32_t color = 0;
    int32_t kind = KIND_MAP;
    double flavor = 0;
    double filter = NO_FILTER;
    Orient orient = Orient::identity;  // plane of the signal markers
    double rangeLow = 0, rangeHigh = 100;  // for the drawing programs
  };

  // formulaParent: the code the label formula compiles under.
  explicit SignalViewSettings(VMCode* formulaParent);
  SignalViewSettings(const SignalViewSettings&) = delete;
  SignalViewSettings& operator=(const SignalViewSettings&) = delete;

  // Drops every entry; the mode becomes automatic.
  void clear();
  void add(const Entry& entry) { entries.push_back(entry); }

  const std::vector<Entry>& getEntries() const { return entries; }
  // The displays keep their smoothed ranges in the entries.
  std::vector<Entry>& getEntries() { return entries; }
  VMCode& getLabelFormula() { return labelFormula; }
  Param& getParam() { return param; }

  int32_t mode = MODE_AUTOMATIC;

 private:
  std::vector<Entry> entries;
  VMCode labelFormula;
  Param param;
};
