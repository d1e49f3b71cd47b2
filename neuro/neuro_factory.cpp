// neuro/neuro_factory.cpp - NeuroFactory, the prototype implementation of each neuron class.
#include "neuro/neuro_factory.h"

#include "foundation/log/log.h"
#include "model/neuro_class.h"
#include "model/neuro_class_library.h"
#include "neuro/neuro_impl.h"
#include "neuro/ni_bend_muscle.h"
#include "neuro/ni_ch_mux.h"
#include "neuro/ni_ch_sel.h"
#include "neuro/ni_channelize.h"
#include "neuro/ni_const.h"
#include "neuro/ni_diff.h"
#include "neuro/ni_energy.h"
#include "neuro/ni_fuzzy_neuro.h"
#include "neuro/ni_gyro.h"
#include "neuro/ni_gyro_p.h"
#include "neuro/ni_linear_muscle.h"
#include "neuro/ni_random.h"
#include "neuro/ni_rot_muscle.h"
#include "neuro/ni_sinus.h"
#include "neuro/ni_smell.h"
#include "neuro/ni_solid_muscle.h"
#include "neuro/ni_std_neuron.h"
#include "neuro/ni_std_u_neuron.h"
#include "neuro/ni_sticky.h"
#include "neuro/ni_touch.h"
#include "neuro/ni_vector_eye.h"
#include "neuro/ni_visual_motor_neuron.h"
#include "neuro/ni_water_detect.h"

namespace {
// Maps neuron classes to prototype objects and creates the working implementations from them.
// registerStandardImplementations fills the map from the table below, createNeuroImpl asks the
// matching prototype for a new object, and the destructor deletes the prototypes that are left.
// Each class also carries an implementation count, which setImplementation updates and
// removeUninmplemented reads, so registration has to come before that cleanup or the standard
// classes still without an implementation are removed.
struct StandardImplementation {
  const char* className;
  NeuroImpl* (*makePrototype)();
};

// Gives the table a plain function pointer per type; each call makes a new object, so factories do
// not share prototypes.
template <class T>
NeuroImpl* make() {
  return new T;
}

// In library order.
const StandardImplementation standardImplementations[] = {
    {"N", make<NI_StdNeuron>},
    {"Nu", make<NI_StdUNeuron>},
    {"G", make<NI_Gyro>},
    {"Gpart", make<NI_GyroP>},
    {"T", make<NI_Touch>},
    {"Tcontact", make<NI_TouchC>},
    {"Tproximity", make<NI_TouchP>},
    {"S", make<NI_Smell>},
    {"*", make<NI_Const>},
    {"|", make<NI_BendMuscle>},
    {"@", make<NI_RotMuscle>},
    {"M", make<NI_SolidMuscle>},
    {"D", make<NI_Diff>},
    {"Fuzzy", make<NI_FuzzyNeuro>},
    {"VEye", make<NI_VectorEye>},
    {"VMotor", make<NI_VisualMotorNeuron>},
    {"Sti", make<NI_Sticky>},
    {"LMu", make<NI_LinearMuscle>},
    {"Water", make<NI_WaterDetect>},
    {"Energy", make<NI_Energy>},
    {"Ch", make<NI_Channelize>},
    {"ChMux", make<NI_ChMux>},
    {"ChSel", make<NI_ChSel>},
    {"Rnd", make<NI_Random>},
    {"Sin", make<NI_Sinus>},
};
}  // namespace

// The library is only referenced, not owned; a null argument selects the current one.
NeuroFactory::NeuroFactory(NeuroClassLibrary* library)
    : library(library ? library : &NeuroClassLibrary::current()) {}

NeuroFactory::~NeuroFactory() {
  for (auto& entry : prototypes) delete entry.second;
}

NeuroImpl* NeuroFactory::getImplementation(NeuroClass* neuroClass) const {
  auto it = prototypes.find(neuroClass);
  return it == prototypes.end() ? nullptr : it->second;
}

// Takes ownership of the prototype. A null prototype removes the entry. With deleteOld false the
// previous prototype is returned and belongs to the caller; with true it is deleted and the result
// is null.
NeuroImpl* NeuroFactory::setImplementation(NeuroClass* neuroClass, NeuroImpl* prototype, bool deleteOld) {
  if (!neuroClass) return nullptr;
  NeuroImpl* old = nullptr;
  auto it = prototypes.find(neuroClass);
  if (it != prototypes.end()) {
    old = it->second;
    if (prototype)
      it->second = prototype;
    else
      prototypes.erase(it);
  } else if (prototype) {
    prototypes[neuroClass] = prototype;
  }
  neuroClass->setImplementationCount(prototype ? 1 : 0);
  if (!deleteOld) return old;
  // Registering the same prototype again must not delete it, as the map still points to it.
  if (old != prototype) delete old;
  return nullptr;
}

NeuroImpl* NeuroFactory::setImplementation(const SString& className, NeuroImpl* prototype, bool deleteOld) {
  NeuroClass* neuroClass = library->findClass(className, true);
  // An unknown name hands the prototype back, so the caller still owns it.
  if (!neuroClass) return prototype;
  return setImplementation(neuroClass, prototype, deleteOld);
}

NeuroImpl* NeuroFactory::createNeuroImpl(NeuroClass* neuroClass, int shapeType) const {
  // A model built on another thread (a master setting up its slave) names the
  // classes of that thread's library: here the class of that name stands for it.
  if (neuroClass && !prototypes.count(neuroClass))
    if (NeuroClass* own = library->findClass(neuroClass->getName(), true)) neuroClass = own;
  if (!neuroClass || !neuroClass->isActive()) return nullptr;
  // The range test comes first because shifting by a negative count or into the sign bit of an int
  // is not valid. Shape type 2 tests the bit with value 4.
  bool supported = shapeType >= 0 && shapeType < 31 && (neuroClass->getSupportedShapeTypes() & (1 << shapeType));
  if (!supported) {
    logPrintf("NeuroFactory", "createNeuroImpl", LOG_WARN, "Neuro class '%s' does not support shape type '%d'",
              neuroClass->getName().c_str(), shapeType);
    return nullptr;
  }
  NeuroImpl* prototype = getImplementation(neuroClass);
  // A class may be known and active and still have no prototype here.
  if (!prototype) return nullptr;
  // The prototype stays in the map and serves later calls; the caller gets the separate object
  // from makeNew.
  NeuroImpl* impl = prototype->makeNew();
  if (impl) impl->setClass(neuroClass);
  return impl;
}

void NeuroFactory::registerStandardImplementations() {
  // The result is non-null only when the library lacks the class, and then it is the new
  // prototype, which the delete frees. Otherwise the delete acts on null and does nothing.
  for (const StandardImplementation& s : standardImplementations)
    delete setImplementation(SString(s.className), s.makePrototype(), true);
}

// Walks the library, so a prototype whose class has left it stays until the destructor. The
// classes walked end with a count of 0, and a following removeUninmplemented would remove them.
void NeuroFactory::removeImplementations() {
  for (int i = 0; i < library->getClassCount(); i++) setImplementation(library->getClass(i), nullptr, true);
}

void NeuroFactory::removeUninmplemented() {
  SString removed;
  // The index advances only past a class that is kept; after a removal the same index is looked at
  // again.
  for (int i = 0; i < library->getClassCount();) {
    NeuroClass* neuroClass = library->getClass(i);
    // The count on the class decides, not this factory's own map.
    if (neuroClass->getImplementationCount() != 0) {
      i++;
      continue;
    }
    // The name is copied before the class is removed and retired.
    removed += neuroClass->getName();
    removed += " ";
    NeuroClass::retire(library->removeClass(i));
  }
  if (removed.len() > 0)
    logPrintf("NeuroFactory", "removeUninmplemented", LOG_INFO, "Removed Neuro classes: %s", removed.c_str());
}
