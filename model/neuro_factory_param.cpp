// model/neuro_factory_param.cpp - NeuroFactoryParam, the "ncl_" flags: which neuron classes may be simulated.
#include "model/neuro_factory_param.h"

#include "model/neuro_class.h"

NeuroFactoryParam::NeuroFactoryParam(NeuroClassLibrary* library)
    : NeuroLibParam("Creature: Neurons: Enabled", "NeuronsSimEnabled", "ncl_", library) {}

bool NeuroFactoryParam::getFlag(const NeuroClass& neuroClass) const { return neuroClass.isActive(); }

int NeuroFactoryParam::setFlag(NeuroClass& neuroClass, bool on) {
  if (neuroClass.isActive() == on) return 0;
  neuroClass.setActive(on);
  return PSET_CHANGED;
}
