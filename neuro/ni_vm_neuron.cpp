// neuro/ni_vm_neuron.cpp - NI_VMNeuron, a neuron whose behaviour is the script of its class.
#include "neuro/ni_vm_neuron.h"

#include "foundation/param/param_object.h"
#include "model/neuro.h"
#include "model/neuro_class_library.h"
#include "neuro/neuro_factory.h"
#include "neuro/neuro_net_config.h"
#include "neuro/neuro_net_impl.h"
#include "neuro/vm_neuron_class_code.h"

// Runs the init, go and physics scripts of a class on property values owned by each neuron. The
// constructor's hold on the class code is paired with the destructor's release. lateinit must run
// before the other scripts, since it creates the values they work on.
NI_VMNeuron::NI_VMNeuron(VMNeuronClassCode* code) : classCode(code) { classCode->hold(); }

NI_VMNeuron::~NI_VMNeuron() {
  // Still null if lateinit never ran.
  if (values) ParamObject::deleteInstance(values);
  classCode->release();
}

bool NI_VMNeuron::lateinit() {
  values = ParamObject::createInstance(classCode->getValueTable());
  bindProperties(classCode->getValueTable(), values);
  // Binding comes first so that the text has somewhere to go, and init then sees the final values.
  readParam();
  classCode->run(classCode->initLauncher, *this, values);
  return true;
}

void NI_VMNeuron::go() { classCode->run(classCode->goLauncher, *this, values); }

void NI_VMNeuron::goPhysics() { classCode->run(classCode->physicsLauncher, *this, values); }

bool NI_VMNeuron::needsPhysics() { return classCode->definesFunction("physics"); }

bool NI_VMNeuron::isCurrent() {
  NeuroFactory* factory = network ? network->getConfig().factory : nullptr;
  if (!factory || !neuro) return true;
  NeuroClass* current = factory->getLibrary().findClass(neuro->getClassName(), true);
  auto* prototype = dynamic_cast<NI_VMNeuron*>(factory->getImplementation(current));
  if (!prototype) return false;
  // A different code object still counts as current if its definition is the same.
  return prototype->classCode == classCode || prototype->classCode->sameDefinition(*classCode);
}
