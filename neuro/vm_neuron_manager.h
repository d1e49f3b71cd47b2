// neuro/vm_neuron_manager.h - VMNeuronManager, the loader of neuron classes written in script (".neuro" files).
//
// A ".neuro" file holds one "class:" object (the descriptor and the code) and
// any number of "property:" objects (the class's custom fields). Each class
// is compiled under the manager's base code "Neuron definitions", which shows
// the running neuron as "Neuro" and its definition as "n" and supplies an
// empty init(); it is added to the factory's class library and gets an
// NI_VMNeuron prototype in the config's factory.
//
// Failures are logged ("VMNeuronManager") and leave the library and the
// factory as they were. The manager, its machine and its parent code must
// outlive every neuron of its classes; its destructor takes its prototypes out
// of the factory.
#pragma once

#include "foundation/param/param.h"
#include "foundation/text/sstring.h"
#include "script/vm_code.h"

class MutableParam;
class NeuroClass;
class NeuroNetConfig;
class VMachine;

class VMNeuronManager {
 public:
  // The "class:" object of a ".neuro" file.
  struct ClassDefinition {
    SString name;
    SString longname;
    SString description;
    SString code;
    int32_t prefinputs = 0;
    int32_t prefoutput = 0;
    int32_t preflocation = 0;
    int32_t shape_types = 3;
    int32_t joint_shapes = 15;
    SString icon;
    int32_t vhints = 0;
    SString fileName;  // not read: where the definition came from, for messages
  };

  // vm runs the neuron scripts; the base code is a child of parentCode;
  // prototypes go to config's factory.
  VMNeuronManager(VMachine& vm, VMCode* parentCode, NeuroNetConfig& config);
  ~VMNeuronManager();
  VMNeuronManager(const VMNeuronManager&) = delete;
  VMNeuronManager& operator=(const VMNeuronManager&) = delete;

  // Reads one file and adds its class; the class, or null.
  NeuroClass* load(const char* path);
  // Compiles and registers one class; the class in the library, or null.
  NeuroClass* addClass(const ClassDefinition& definition, MutableParam& properties);
  // Loads every file of directory whose name ends with suffix (not hidden,
  // longer than suffix), in name order, and logs the classes added.
  void autoload(const char* directory, const char* suffix);

  VMachine& getVM() const { return vm; }
  VMCode& getBaseCode() { return baseCode; }
  // "Neuro" and "n" of the base code; they show the neuron being run.
  Param& getNeuroParam() { return neuroParam; }
  Param& getDefParam() { return defParam; }
  // The table "class" over a ClassDefinition.
  static const ParamEntry* getClassTable();

 private:
  VMachine& vm;
  NeuroNetConfig& config;
  VMCode baseCode;
  Param neuroParam;
  Param defParam;
};
