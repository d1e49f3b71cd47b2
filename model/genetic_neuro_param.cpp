// model/genetic_neuro_param.cpp - GeneticNeuroParam, the "neuadd_" flags: which neuron classes mutations may add.
#include "model/genetic_neuro_param.h"

#include "model/neuro_class.h"

GeneticNeuroParam::GeneticNeuroParam(const char* type, NeuroClassLibrary* library)
    : NeuroLibParam("Genetics: Neurons to add", "neuronsAdd", "neuadd_", library), type(type ? type : "d 0 1") {}

bool GeneticNeuroParam::getFlag(const NeuroClass& neuroClass) const { return neuroClass.isGenActive(); }

int GeneticNeuroParam::setFlag(NeuroClass& neuroClass, bool on) {
  neuroClass.setGenActive(on);
  return PSET_CHANGED;
}
