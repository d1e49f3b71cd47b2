// neuro/vm_neuron_class_code.h - VMNeuronClassCode, the compiled code and property tables of one script-defined neuron class.
//
// Shared by the class's prototype and every neuron made from it, each of which
// holds it (hold/release); the last release deletes it. So a class replaced by
// a new definition leaves its running neurons on the old code and tables
// until their networks are rebuilt. The manager must outlive its class codes.
#pragma once

#include "foundation/param/param.h"
#include "foundation/text/sstring.h"
#include "script/vm_code.h"
#include "script/vm_launch_code.h"

class MutableParam;
class NI_VMNeuron;
class VMNeuronManager;

class VMNeuronClassCode {
 public:
  // Builds the tables from the property definitions, named after the class
  // with the long name as their first group, and sets up the code under the
  // manager's base code; compile() compiles it. Nobody holds it yet.
  VMNeuronClassCode(VMNeuronManager& manager, MutableParam& properties, const SString& className,
                    const SString& longName, const SString& source, const SString& fileName);
  VMNeuronClassCode(const VMNeuronClassCode&) = delete;
  VMNeuronClassCode& operator=(const VMNeuronClassCode&) = delete;

  void hold() { holders++; }
  void release();

  // True when the code compiled.
  bool compile();
  // True when the function is defined in this code or in the codes it inherits from.
  bool definesFunction(const char* name);
  // The same source text and equal property tables.
  bool sameDefinition(const VMNeuronClassCode& other) const;

  // Runs one of the launchers for neuron: "Neuro" and "n" of the base code and
  // this class's "NeuroProperties" show that neuron during the call.
  void run(VMLaunchCode& launcher, NI_VMNeuron& neuron, void* values);

  // A copy of the class property table, for the class descriptor (the caller frees it).
  ParamEntry* copyClassTable() const;
  const ParamEntry* getValueTable() const { return valueTable; }
  VMNeuronManager& getManager() const { return manager; }

 private:
  ~VMNeuronClassCode();

  VMNeuronManager& manager;
  SString sourceName;  // the code's name in messages
  VMCode code;
  ParamEntry* classTable;  // owned, as read by the class descriptor
  ParamEntry* valueTable;  // owned; the neurons' value objects are instances of it
  Param propertiesParam;   // "NeuroProperties", over the running neuron's values

 public:
  // Children of code, so declared after it.
  VMLaunchCode initLauncher;
  VMLaunchCode goLauncher;
  VMLaunchCode physicsLauncher;

 private:
  int holders = 0;
};
