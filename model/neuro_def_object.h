// model/neuro_def_object.h - NeuroDefObject, the script class NeuroDef: the f0 fields and inputs of one Neuro.
//
// NeuroDef objects refer into their Model and keep a script-owned Model alive (model_element_ref.h).
// Member "d" reads and writes the details ("class:properties").
#pragma once

#include "foundation/value/ext_object.h"

class Neuro;
class Param;

class NeuroDefObject {
 public:
  // The class description named "NeuroDef", made on first use.
  static Param& getStaticParam();
  static ExtObject wrap(Neuro* neuro);
};
