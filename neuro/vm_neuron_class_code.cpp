// neuro/vm_neuron_class_code.cpp - VMNeuronClassCode, the compiled code and property tables of one script-defined neuron class.
#include "neuro/vm_neuron_class_code.h"

#include "foundation/param/mutable_param.h"
#include "foundation/param/param_object.h"
#include "neuro/ni_vm_neuron.h"
#include "neuro/vm_neuron_manager.h"
#include "script/vmachine.h"
#include <cstring>

namespace {
// The value fields of a property set (after its fixed rows), texts owned.
ParamEntry* buildPropertyTable(MutableParam& properties, const SString& className, const SString& longName) {
  ParamEntry* table = ParamObject::buildTable(properties, false, true, MutableParam::FIXED_ROWS, -1, true, 0, 0,
                                              false, className.c_str(), false);
  if (table) ParamObject::setTableText(table, &table[0].id, longName.c_str());
  return table;
}
}  // namespace

// The definitions are built into two tables because each is owned and freed on its own.
// propertiesParam reads valueTable, so that table must be initialized before it.
VMNeuronClassCode::VMNeuronClassCode(VMNeuronManager& manager, MutableParam& properties, const SString& className,
                                     const SString& longName, const SString& source, const SString& fileName)
    : manager(manager),
      sourceName(SString("'") + className + "' neuron definition (" + fileName + ")"),
      code(&manager.getBaseCode(), source),
      classTable(buildPropertyTable(properties, className, longName)),
      valueTable(buildPropertyTable(properties, className, longName)),
      propertiesParam(valueTable, nullptr, "NeuroProperties"),
      initLauncher(&code, SString("init")),
      goLauncher(&code, SString("go")),
      physicsLauncher(&code, SString("physics")) {
  code.name = sourceName.c_str();
  // Added before compile() runs, so that the script's references to NeuroProperties can be
  // resolved while it is assembled.
  code.addObject(&propertiesParam);
  initLauncher.name = "init";
  goLauncher.name = "go";
  physicsLauncher.name = "physics";
}

VMNeuronClassCode::~VMNeuronClassCode() {
  ParamObject::freeTable(classTable);
  ParamObject::freeTable(valueTable);
}

void VMNeuronClassCode::release() {
  // The count starts at 0, so a new object needs a hold() before its first release(). With two
  // holders the first release leaves 1 and the second deletes; a caller must not touch the object
  // after giving up its hold.
  if (--holders <= 0) delete this;
}

bool VMNeuronClassCode::compile() { return code.ensureCompiled() == VMCode::COMPILED; }

bool VMNeuronClassCode::definesFunction(const char* name) {
  VMCode* owner = nullptr;
  // The lookup also covers the parent codes, so init is found even for a class that defines none,
  // through the manager's empty one.
  return code.findLabel(name, (int)strlen(name), &owner) != nullptr;
}

bool VMNeuronClassCode::sameDefinition(const VMNeuronClassCode& other) const {
  // The file name takes no part: the same text and tables loaded from another path still count as
  // equal.
  return code.getSource() == other.code.getSource() && ParamObject::tablesEqual(classTable, other.classTable) &&
         ParamObject::tablesEqual(valueTable, other.valueTable);
}

ParamEntry* VMNeuronClassCode::copyClassTable() const {
  Param source(classTable);
  return ParamObject::buildTable(source, false, false, 0, -1, true, 0, 0, false, nullptr, false);
}

void VMNeuronClassCode::run(VMLaunchCode& launcher, NI_VMNeuron& neuron, void* values) {
  // A neuron script may build another creature, whose neurons run their own
  // scripts in the middle of this one: each call restores what it found.
  Param& neuroParam = manager.getNeuroParam();
  Param& defParam = manager.getDefParam();
  void* previousNeuro = neuroParam.getSelected();
  void* previousDef = defParam.getSelected();
  void* previousValues = propertiesParam.getSelected();
  neuroParam.select(&neuron);
  defParam.select(neuron.neuro);
  // With null values the current selection of NeuroProperties stays in force during the call.
  if (values) propertiesParam.select(values);
  manager.getVM().invoke(&launcher);
  // When neuron A's script sets off a run of neuron B, B's call saved A's selections and puts them
  // back here, so the rest of A's script sees A again.
  neuroParam.select(previousNeuro);
  defParam.select(previousDef);
  propertiesParam.select(previousValues);
}
