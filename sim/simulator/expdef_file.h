// sim/simulator/expdef_file.h - ExpdefFile, the texts of an experiment definition and the reader of its ".expdef" file.
//
// The file is in the text object format: one `expdef` object (title, info,
// code, neuron list) and any number of `property` and `state` objects, each
// defining one field of ExpProperties or ExpState.
#pragma once

#include "foundation/text/sstring.h"

class MutableParam;
struct ParamEntry;

struct ExpdefFile {
  // The neuron list of a definition that names none: the built-in classes and every ".neuro" file.
  static constexpr const char* kDefaultNeurons = "std,*.neuro";

  SString title;    // field "name"
  SString info;
  SString code;
  SString neurons;  // comma-separated neuron list

  // Reads the file, filling only the texts it has and adding the fields it
  // defines (refused definitions are logged by the loader). False, with nothing
  // read, when the file cannot be opened.
  bool load(const char* path, MutableParam& properties, MutableParam& state);

  // The table "expdef" over an ExpdefFile.
  static const ParamEntry* getParamTable();
};
