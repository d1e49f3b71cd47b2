// neuro/ni_vm_neuron.h - NI_VMNeuron, a neuron whose behaviour is the script of its class.
//
// lateinit makes the neuron's property values (defaults, then the Neuro's
// class properties text) and calls the class's "init", go calls "go" (which
// sets the new state through the Neuro object), goPhysics calls "physics".
#pragma once

#include "neuro/neuro_impl.h"

class ParamObject;
class VMNeuronClassCode;

class NI_VMNeuron : public NeuroImpl {
 public:
  // Holds code for as long as this neuron lives.
  explicit NI_VMNeuron(VMNeuronClassCode* code);
  ~NI_VMNeuron() override;

  NeuroImpl* makeNew() override { return new NI_VMNeuron(classCode); }
  // Always true: script errors are the machine's to report.
  bool lateinit() override;
  void go() override;
  void goPhysics() override;
  // True when the class code defines "physics".
  bool needsPhysics() override;
  // False once the factory's prototype for this class runs another definition.
  bool isCurrent() override;

  VMNeuronClassCode* getClassCode() const { return classCode; }

 private:
  ParamObject* values = nullptr;  // owned; made by lateinit
  VMNeuronClassCode* classCode;
};
