// sim/simulator/simulator_expdef.cpp - Simulator: loading experiment definitions and switching between them.
#include "sim/simulator/simulator.h"

#include "foundation/files/dir_listing.h"
#include "foundation/log/log.h"
#include "foundation/text/string_list.h"
#include "model/neuro_class.h"
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

// Loads the experiment definition named by expdefName from scripts/ and rebuilds the neuron
// classes it lists. reloadexpdef empties the old properties and state first, and marks the
// definition loaded only once its code has compiled and the load sequence has run; otherwise the
// code is emptied and the title tells why. setExpdef stores a new name, then either leaves the
// rest to a running whole load or stops and resets the simulator. The flag
// expdefChangedDuringLoad, set there, makes Simulator::load call reloadexpdef, which clears it.
void Simulator::reloadexpdef() {
  SString path = SString("scripts/") + expdefName + ".expdef";
  expProperties.clear();
  expState.clear();
  expdefTexts = ExpdefFile();
  expdefTexts.neurons = ExpdefFile::kDefaultNeurons;
  expdefLoaded = false;
  expdefLoadHandled = false;

  if (expdefTexts.load(path.c_str(), expProperties, expState)) {
    expdefCode.setSource(expdefTexts.code);
    if (expdefCode.ensureCompiled() != VMCode::COMPILED) {
      // Neuron classes are not touched on this path, so those of the previous definition stay
      // registered.
      expdefCode.setSource(SString());
      expdefTexts.title = "Invalid experiment definition";
      logPrintf("Simulator", "reloadexpdef", LOG_WARN, "Experiment definition '%s' is invalid", expdefName.c_str());
    } else {
      loadexpdefneurons();
      resetNeuronFlags();
      runExpdefLoadSequence();
      expdefLoaded = true;
      expdefLoadedCallbacks.action(0);
    }
  } else {
    expdefCode.setSource(SString());
    expdefTexts.title = "No experiment definition";
    logPrintf("Simulator", "reloadexpdef", LOG_WARN, "Experiment definition '%s' not found", expdefName.c_str());
    loadexpdefneurons();
    resetNeuronFlags();
  }
  expdefChangedDuringLoad = false;
}

void Simulator::loadexpdefneurons() {
  const SString& list = expdefTexts.neurons;
  // An unchanged list costs nothing: classes are rebuilt only when the text differs from the last
  // one loaded.
  if (list == neuronsLastLoaded) return;
  neuronsLastLoaded = list;
  bool standard = false;
  std::vector<std::string> files;
  int position = 0;
  SString token;
  while (list.getNextToken(position, token, ',')) {
    if (token == "std") {
      standard = true;
      continue;
    }
    SString path = SString("scripts/") + token;
    if (strchr(token.c_str(), '*') == nullptr) {
      files.push_back(path.c_str());
      continue;
    }
    StringList matches;
    expandWildcardPath(matches, path);
    size_t first = files.size();
    for (int i = 0; i < matches.size(); i++) files.push_back(matches.get(i));
    // Only the matches of this wildcard are sorted, from first on, so the order of the tokens in
    // the list is kept.
    std::sort(files.begin() + first, files.end());  // the listing's order is the file system's
  }

  neuroFactory.removeImplementations();
  SString report;
  if (standard) {
    report = "(std) ";
    neuroFactory.registerStandardImplementations();
  }
  for (const std::string& file : files) {
    if (NeuroClass* neuroClass = neuronManager.load(file.c_str())) {
      report += neuroClass->getName();
      report += " ";
    }
  }
  if (report.len() == 0) report = "(none)";
  logPrintf("Simulator", "loadexpdefneurons", LOG_INFO, "Expdef Neuro classes: %s", report.c_str());
  neuroFactory.removeUninmplemented();
}

void Simulator::reloadNeurons() {
  // Makes the remembered list differ from the current one, so the early return in
  // loadexpdefneurons is not taken.
  neuronsLastLoaded += "different";
  loadexpdefneurons();
}

void Simulator::loadexpdef() {
  expdefLoaded = false;
  resetToDefaults(false);
}

int Simulator::setExpdef(const SString& name) {
  // The flag stops a nested call, made while the reset below is running, from starting another
  // switch.
  if (resettingDefaults || name == expdefName) return 0;
  const LoadContext& load = *loadContext;
  if (load.loading && !(load.options & (LOAD_WHOLE | LOAD_SWITCH_EXPDEF))) {
    logPrintf("Simulator", "import", LOG_WARN, "expdef mismatch: simulator has '%s', file has '%s'",
              expdefName.c_str(), name.c_str());
    return 0;
  }
  resettingDefaults = true;
  expdefName = name;
  expdefChangedDuringLoad = true;
  if (load.loading && (load.options & LOAD_WHOLE)) {
    // The load reads the file again under the new definition.
    currentLoader->getReader().closeFile();
  } else {
    stop();
    expdefLoaded = false;
    resetToDefaults(false);
  }
  resettingDefaults = false;
  return PSET_CHANGED;
}
