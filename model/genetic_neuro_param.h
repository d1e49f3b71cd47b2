// model/genetic_neuro_param.h - GeneticNeuroParam, the "neuadd_" flags: which neuron classes mutations may add.
#pragma once

#include "model/neuro_lib_param.h"

class GeneticNeuroParam : public NeuroLibParam {
 public:
  // type: the type text of every field, "d 0 1" when null; not owned.
  explicit GeneticNeuroParam(const char* type = nullptr, NeuroClassLibrary* library = nullptr);
  const char* getType(int) override { return type; }

 protected:
  bool getFlag(const NeuroClass& neuroClass) const override;
  // Always PSET_CHANGED.
  int setFlag(NeuroClass& neuroClass, bool on) override;

 private:
  const char* type;
};
