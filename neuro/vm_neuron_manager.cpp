// neuro/vm_neuron_manager.cpp - VMNeuronManager, the loader of neuron classes written in script (".neuro" files).
#include "neuro/vm_neuron_manager.h"

#include "foundation/files/virt_dir.h"
#include "foundation/files/virt_file_system.h"
#include "foundation/log/log.h"
#include "foundation/param/member_offset.h"
#include "foundation/param/mutable_param.h"
#include "foundation/param/param_object.h"
#include "foundation/param/property_loader.h"
#include "foundation/value/ext_object.h"
#include "model/f0_tables.h"
#include "model/neuro_class.h"
#include "model/neuro_class_lib_object.h"
#include "model/neuro_class_library.h"
#include "neuro/neuro_factory.h"
#include "neuro/neuro_net_config.h"
#include "neuro/neuro_object.h"
#include "neuro/ni_vm_neuron.h"
#include "neuro/vm_neuron_class_code.h"
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Definition = VMNeuronManager::ClassDefinition;

// Maps the keys of a "class:" object onto Definition. The 11 in the first row is the number of
// field rows and must change with them. The limits and defaults repeat those of the struct:
// shape_types runs from 0 to 3 with default 3, joint_shapes from 0 to 15 with default 15. fileName
// has no row, so a file cannot set it.
constexpr ParamEntry classTable[] = {
    {"Class", 1, 11, "class", nullptr, 0, nullptr, nullptr, nullptr},
    {"name", 0, 0, "Class name", "s", MEMBER_OFFSET(Definition, name), nullptr, nullptr, nullptr},
    {"longname", 0, 0, "Long, human readable name", "s", MEMBER_OFFSET(Definition, longname), nullptr, nullptr,
     nullptr},
    {"description", 0, 0, "Long description", "s", MEMBER_OFFSET(Definition, description), nullptr, nullptr,
     nullptr},
    {"code", 0, PARAM_SCRIPTTEXT, "source code", "s 1", MEMBER_OFFSET(Definition, code), nullptr, nullptr, nullptr},
    {"prefinputs", 0, 0, "Preferred number of inputs", "d", MEMBER_OFFSET(Definition, prefinputs), nullptr, nullptr,
     nullptr},
    {"prefoutput", 0, 0, "Provides output", "d 0 1", MEMBER_OFFSET(Definition, prefoutput), nullptr, nullptr,
     nullptr},
    {"preflocation", 0, 0, "Preferred location", "d 0 2 0 ~Unattached~Part~Joint",
     MEMBER_OFFSET(Definition, preflocation), nullptr, nullptr, nullptr},
    {"shape_types", 0, 0, "Supported model shape types", "d 0 3 3 ~None~Ball and stick~Solid~Both",
     MEMBER_OFFSET(Definition, shape_types), nullptr, nullptr, nullptr},
    {"joint_shapes", 0, 0, "Supported joint shapes", "d 0 15 15", MEMBER_OFFSET(Definition, joint_shapes), nullptr,
     nullptr, nullptr},
    {"icon", 0, 0, "Vector icon", "s", MEMBER_OFFSET(Definition, icon), nullptr, nullptr, nullptr},
    {"vhints", 0, 0, "Visual hints", "d", MEMBER_OFFSET(Definition, vhints), nullptr, nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
static_assert(paramFieldCountMatches(classTable));

// Parent source of each class script, so a class without its own init() still has one to launch.
const char* const baseSource = "function init() {}";

// The NI_VMNeuron prototype the factory holds for a class, or null.
NI_VMNeuron* scriptPrototype(NeuroFactory& factory, NeuroClass* neuroClass) {
  // The cast also yields null when the class has an implementation of another kind, so callers can
  // pass any library class.
  return dynamic_cast<NI_VMNeuron*>(factory.getImplementation(neuroClass));
}

}  // namespace

const ParamEntry* VMNeuronManager::getClassTable() { return classTable; }

// Both Params start with no object selected; VMNeuronClassCode::run() points them at a neuron for
// the length of a call.
VMNeuronManager::VMNeuronManager(VMachine& vm, VMCode* parentCode, NeuroNetConfig& config)
    : vm(vm),
      config(config),
      baseCode(parentCode, SString(baseSource)),
      neuroParam(NeuroObject::getStaticParam().getParamTable(), nullptr, "Neuro"),
      defParam(f0NeuroTable, nullptr, "n") {
  baseCode.name = "Neuron definitions";
  baseCode.addObject(&neuroParam);
  baseCode.addObject(&defParam);
}

VMNeuronManager::~VMNeuronManager() {
  NeuroFactory* factory = config.factory;
  if (!factory) return;
  NeuroClassLibrary& library = factory->getLibrary();
  for (int i = 0; i < library.getClassCount(); i++) {
    NI_VMNeuron* prototype = scriptPrototype(*factory, library.getClass(i));
    // The library may also hold classes of another manager, so only prototypes whose code belongs
    // to this one are removed. The classes themselves stay in the library, without an
    // implementation.
    if (prototype && &prototype->getClassCode()->getManager() == this)
      factory->setImplementation(library.getClass(i), nullptr, true);
  }
}

// Reads the file into a local definition and property set, checks them, and leaves compiling and
// registering to addClass(). Both locals end with this call, so nothing registered may keep
// pointing at them.
NeuroClass* VMNeuronManager::load(const char* path) {
  Definition definition;
  definition.fileName = path;
  Param definitionParam(classTable, &definition);
  MutableParam properties(nullptr, "", 1);
  PropertyLoader loader;
  // Uncounted, because the definition lives on the stack and must not be deleted through a
  // reference.
  loader.addObject(ExtObject::uncounted(&definition, &definitionParam));
  loader.addTarget("property", properties);
  if (!loader.openFile(path) || !loader.run()) {
    logPrintf("VMNeuronManager", "load", LOG_WARN, "invalid file %s", path);
    return nullptr;
  }
  // An empty name means that the file had no "class:" object or one without a name.
  if (definition.name.len() == 0) {
    logPrintf("VMNeuronManager", "load", LOG_WARN, "no class in file %s", path);
    return nullptr;
  }
  // Done before addClass(), which uses the name for the tables, the messages and the library
  // lookup alike.
  definition.name = SString::sanitizeWithWarning(definition.name, "VMNeuronManager", "load", "Invalid class name");
  return addClass(definition, properties);
}

// Compiles first and touches the library and factory only once the code is known to be usable.
// From then on it either keeps the existing class, replaces it or adds a new one, and installs a
// fresh prototype in each case.
NeuroClass* VMNeuronManager::addClass(const ClassDefinition& definition, MutableParam& properties) {
  NeuroFactory* factory = config.factory;
  if (!factory) return nullptr;
  auto* classCode = new VMNeuronClassCode(*this, properties, definition.name, definition.longname, definition.code,
                                          definition.fileName);
  classCode->hold();  // released at the end: the prototype holds its own
  NeuroClass* result = nullptr;
  // Compiling has to come before the search for go(), since labels enter the code only as it is
  // assembled.
  if (!classCode->compile()) {
    logPrintf("VMNeuronManager", "addClass", LOG_WARN, "Invalid code in neuron class '%s'.", definition.name.c_str());
  } else if (!classCode->definesFunction("go")) {
    logPrintf("VMNeuronManager", "addClass", LOG_WARN, "Missing required function go() in neuron class '%s'.",
              definition.name.c_str());
  } else {
    SString context = SString("(in neuron class '") + definition.name + "')";
    int32_t* icon = NeuroClassLibObject::convertVectorData(definition.icon, context.c_str());
    auto* neuroClass = new NeuroClass(classCode->copyClassTable(), definition.description, definition.prefinputs,
                                      definition.prefoutput, definition.preflocation, icon, true, definition.vhints,
                                      definition.shape_types, definition.joint_shapes);
    // The table is a copy made for this descriptor, so the descriptor has to free it.
    neuroClass->setOwnsProperties(true);

    NeuroClassLibrary& library = factory->getLibrary();
    NeuroClass* existing = library.findClass(definition.name, true);
    // Equal property tables keep the existing descriptor, so pointers to it stay good and only its
    // prototype is exchanged below. The new descriptor is then surplus and is deleted with its
    // table.
    if (existing && ParamObject::tablesEqual(existing->getProperties(), neuroClass->getProperties())) {
      delete neuroClass;
      neuroClass = existing;
    } else if (existing) {
      logPrintf("VMNeuronManager", "addClass", LOG_INFO, "Replacing class '%s'", definition.name.c_str());
      // The old prototype is taken out while its class is still the one in the library. The
      // replaced class is then passed to retire() and not deleted here.
      factory->setImplementation(existing, nullptr, true);
      NeuroClass::retire(library.addClass(neuroClass, true));
    } else {
      library.addClass(neuroClass, false);
    }
    factory->setImplementation(neuroClass, new NI_VMNeuron(classCode), true);
    result = neuroClass;
  }
  // After a failure this is the last hold and deletes the class code; after a success the
  // prototype's hold keeps it alive.
  classCode->release();
  return result;
}

void VMNeuronManager::autoload(const char* directory, const char* suffix) {
  // A merged listing of the home and resources directories opens even when neither has it.
  VirtDIR* listing = Vdirexists(directory, false) ? Vopendir(directory) : nullptr;
  if (!listing) {
    logPrintf("VMNeuronManager", "autoload", LOG_WARN, "Can't open directory '%s'.", directory);
    return;
  }
  std::vector<std::string> names;
  while (dirent* entry = readdir(listing)) names.push_back(entry->d_name);
  closedir(listing);
  // Directory order is not fixed, so sorting makes the result repeatable: if two files define the
  // same class, the one with the later name is loaded last and its code is used. The order is by
  // byte, so "B.neuro" comes before "a.neuro".
  std::sort(names.begin(), names.end());
  size_t suffixLength = strlen(suffix);
  SString added;
  for (const std::string& name : names) {
    // The length test also protects the subtraction below: for "a" and a suffix of 6 characters, 1
    // - 6 would wrap around to a huge position.
    if (name[0] == '.' || name.size() <= suffixLength) continue;
    if (name.compare(name.size() - suffixLength, suffixLength, suffix) != 0) continue;
    // A file that fails has been logged by load() and is passed over; the remaining ones are still
    // tried.
    if (NeuroClass* neuroClass = load((std::string(directory) + "/" + name).c_str())) {
      added += neuroClass->getName();
      added += " ";
    }
  }
  if (added.len() > 0) logPrintf("VMNeuronManager", "autoload", LOG_INFO, "Neuro classes added: %s", added.c_str());
}
