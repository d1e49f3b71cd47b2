// model/neuro_factory_param.h - NeuroFactoryParam, the "ncl_" flags: which neuron classes may be simulated.
#pragma once

#include "model/neuro_lib_param.h"

class NeuroFactoryParam : public NeuroLibParam {
 public:
  explicit NeuroFactoryParam(NeuroClassLibrary* library = nullptr);
  const char* getType(int) override { return "d 0 1"; }

 protected:
  bool getFlag(const NeuroClass& neuroClass) const override;
  // PSET_CHANGED only when the flag changed.
  int setFlag(NeuroClass& neuroClass, bool on) override;
};
