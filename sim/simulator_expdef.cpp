// sim/simulator_expdef.cpp - Simulator: loading experiment definitions and switching between them.
#include "sim/simulator.h"

#include "foundation/log.h"

// A name of "abc" loads scripts/abc.expdef. Properties and state are emptied before load receives
// them, so no entries of the previous definition linger. A missing file and one that doesn't
// compile end alike: empty source, placeholder title, a warning, and expdefLoaded still false.
void Simulator::reloadexpdef() {
  SString path = SString("scripts/") + expdefName + ".expdef";
  expProperties.clear();
  expState.clear();
  expdefTexts = ExpdefFile();
  expdefTexts.neurons = "std,*.neuro";
  expdefLoaded = false;
  expdefLoadHandled = false;

  if (expdefTexts.load(path.c_str(), expProperties, expState)) {
    expdefCode.setSource(expdefTexts.code);
    if (expdefCode.ensureCompiled() != VMCode::COMPILED) {
      expdefCode.setSource(SString());
      expdefTexts.title = "Invalid experiment definition";
      logPrintf("Simulator", "reloadexpdef", LOG_WARN, "Experiment definition '%s' is invalid", expdefName.c_str());
    } else {
      runExpdefLoadSequence();
      // Set only after the load sequence has returned, so the callbacks on the next line already
      // find it true.
      expdefLoaded = true;
      expdefLoadedCallbacks.action(0);
    }
  } else {
    expdefCode.setSource(SString());
    expdefTexts.title = "No experiment definition";
    logPrintf("Simulator", "reloadexpdef", LOG_WARN, "Experiment definition '%s' not found", expdefName.c_str());
  }
  expdefChangedDuringLoad = false;
}

void Simulator::loadexpdef() {
  expdefLoaded = false;
  resetToDefaults(false);
}

int Simulator::setExpdef(const SString& name) {
  // While resettingDefaults is set, a nested call from stop or the reset below returns 0 and
  // leaves expdefName alone.
  if (resettingDefaults || name == expdefName) return 0;
  resettingDefaults = true;
  expdefName = name;
  expdefChangedDuringLoad = true;
  stop();
  expdefLoaded = false;
  resetToDefaults(false);
  resettingDefaults = false;
  return PSET_CHANGED;
}
