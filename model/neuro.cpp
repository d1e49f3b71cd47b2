// model/neuro.cpp - Neuro, a neuron definition of a Model: class, class properties, inputs, attachment.
#include "model/neuro.h"

#include "model/model.h"
#include "model/neuro_class_library.h"

Neuro::Neuro() : ModelElement(getDefaultStyle()) {}

// Only the info strings belong to the neuron; the sources that the inputs point to do not and are
// left alone.
Neuro::~Neuro() {
  for (NeuroInput& in : inputs) delete in.info;
}

// Copies the definition (class, properties, state, position and rotation) but no links: attachment
// and child data are cleared, and neither inputs nor owner is copied. Whoever copies a neuron has
// to connect and attach it afterwards.
Neuro& Neuro::operator=(const Neuro& other) {
  if (this == &other) return *this;
  myClassName = other.myClassName;
  myClassParams = other.myClassParams;
  myClass = other.myClass;
  knownClass = other.knownClass;
  // The count goes along with the cached class, so getClass can still tell when the copied pointer
  // is out of date.
  classChangeCount = other.classChangeCount;
  refno = other.refno;
  state = other.state;
  pos = other.pos;
  rot = other.rot;
  part_refno = joint_refno = -1;
  childCount = 0;
  child = nullptr;
  part = nullptr;
  joint = nullptr;
  flags = 0;
  return *this;
}

// Inverse of setDetails. Without properties the colon is left out; with properties but no class
// name, "N" is written in its place, so an empty name with "x=1" gives "N:x=1".
SString Neuro::getDetails() const {
  if (myClassParams.len() == 0) return myClassName;
  SString details = myClassName.len() ? myClassName : SString("N");
  details += ':';
  details += myClassParams;
  return details;
}

// Text after the colon becomes the properties, and text without a colon clears them. Both branches
// replace the class name, so the cached class has to be dropped as well.
void Neuro::setDetails(const SString& details) {
  int colon = details.indexOf(':');
  if (colon < 0) {
    myClassName = details;
    myClassParams = SString();
  } else {
    myClassName = details.substr(0, colon);
    myClassParams = details.substr(colon + 1);
  }
  knownClass = false;
  myClass = nullptr;
}

void Neuro::setClassName(const SString& name) {
  myClassName = name;
  knownClass = false;
  myClass = nullptr;
}

NeuroClass* Neuro::getClass() {
  // A class added to or removed from the library since the lookup may change
  // the answer, and a removed class must not be used at all.
  NeuroClassLibrary& library = NeuroClassLibrary::current();
  if (!knownClass || classChangeCount != library.getChangeCount()) {
    myClass = library.findClass(myClassName, true);
    // Set even when findClass returned null, so an unknown name is not searched for again until
    // the name or the library changes.
    knownClass = true;
    classChangeCount = library.getChangeCount();
  }
  return myClass;
}

int Neuro::getClassCount() { return NeuroClassLibrary::current().getClassCount(); }

NeuroClass* Neuro::getClass(int index) { return NeuroClassLibrary::current().getClass(index); }

NeuroClass* Neuro::getClass(const SString& name) { return NeuroClassLibrary::current().findClass(name, true); }

int Neuro::getClassIndex(const NeuroClass* cls) {
  return NeuroClassLibrary::current().find(const_cast<NeuroClass*>(cls));
}

SString Neuro::getClassName(int index) { return NeuroClassLibrary::current().getClassName(index); }

namespace {
// A table with no fields, so that a neuron of unknown class still gets a usable, empty set of
// properties.
constexpr ParamEntry undefinedNeuroTable[] = {
    {"Undefined Neuro", 1, 0, "?", nullptr, 0, nullptr, nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
static_assert(paramFieldCountMatches(undefinedNeuroTable));
}  // namespace

// The result is given the address of myClassParams, so the neuron should outlive it.
SyntParam Neuro::getClassPropertiesParam(bool handleDefaults) {
  NeuroClass* cls = getClass();
  const ParamEntry* table = (cls && cls->getProperties()) ? cls->getProperties() : undefinedNeuroTable;
  return SyntParam(table, &myClassParams, handleDefaults);
}

// Stores the class as an already known answer, stamped with the library's current count. With null
// the old name stays, and getClass returns null until the library changes or the name is set
// again.
void Neuro::setClass(NeuroClass* cls) {
  myClass = cls;
  knownClass = true;
  classChangeCount = NeuroClassLibrary::current().getChangeCount();
  if (cls) myClassName = cls->getName();
}

// A neuron sits on a Part or on a Joint, not both, so each attach call clears the other pointer. A
// negative index, or a neuron without an owner, detaches it.
void Neuro::attachToPart(int index) {
  part = (owner && index >= 0) ? owner->getPart(index) : nullptr;
  joint = nullptr;
}

void Neuro::attachToJoint(int index) {
  joint = (owner && index >= 0) ? owner->getJoint(index) : nullptr;
  part = nullptr;
}

int Neuro::addInput(Neuro* source, double weight, const SString* info) {
  // The neuron keeps its own copy of info; null or empty text is stored as null, which saves an
  // allocation.
  NeuroInput in{source, weight, (info && info->len() > 0) ? new SString(*info) : nullptr};
  int index = inputs.push(in);
  // The source is touched only after the push succeeded, so a failure leaves its child data
  // unchanged.
  if (index < 0) {
    delete in.info;
    return -1;
  }
  if (source) {
    // child is set by the first connection only; later ones just raise the count.
    if (source->childCount == 0) source->child = this;
    source->childCount++;
  }
  return index;
}

// weight is left unchanged when i is out of range. A null result can also mean an existing input
// without a source.
Neuro* Neuro::getInput(int i, double& weight) const {
  if (i < 0 || i >= inputs.size()) return nullptr;
  weight = inputs[i].weight;
  return inputs[i].source;
}

Neuro* Neuro::getInput(int i) const { return (i >= 0 && i < inputs.size()) ? inputs[i].source : nullptr; }

void Neuro::setInput(int i, Neuro* source, double weight) {
  inputs[i].source = source;
  inputs[i].weight = weight;
}

SString Neuro::getInputInfo(int i) const {
  if (i < 0 || i >= inputs.size() || !inputs[i].info) return SString();
  return *inputs[i].info;
}

SString Neuro::getInputInfo(int i, const SString& key) const { return getInputInfo(i).getKeyValue(key); }

void Neuro::setInputInfo(int i, const SString& key, const SString& value) {
  if (i < 0 || i >= inputs.size()) return;
  // The string is made when its first key is set; inputs without info have none.
  if (!inputs[i].info) inputs[i].info = new SString;
  inputs[i].info->setKeyValue(key, value);
}

void Neuro::setInputInfo(int i, const SString& key, int value) { setInputInfo(i, key, SString::valueOf(value)); }

void Neuro::setInputInfo(int i, const SString& key, double value) {
  setInputInfo(i, key, SString::valueOf(value));
}

void Neuro::removeInput(int i) {
  if (i < 0 || i >= inputs.size()) return;
  // This refers to an element inside the list, so it must not be used once inputs.remove has run.
  // The info string is deleted first for the same reason.
  NeuroInput& in = inputs[i];
  if (Neuro* source = in.source) {
    source->childCount--;
    if (source->child == this) source->child = nullptr;
  }
  delete in.info;
  inputs.remove(i);
}

// Removes the first matching input only and returns the index it had, or -1 when there was none.
int Neuro::removeInput(Neuro* source) {
  int i = findInput(source);
  if (i >= 0) removeInput(i);
  return i;
}

int Neuro::findInput(Neuro* source) const {
  for (int i = 0; i < inputs.size(); i++)
    if (inputs[i].source == source) return i;
  return -1;
}

// Counts connections and not neurons: one that takes this neuron in two inputs adds 2, and a
// connection to itself counts too.
int Neuro::getOutputsCount() const {
  if (!owner) return 0;
  int count = 0;
  for (int n = 0; n < owner->getNeuroCount(); n++) {
    const Neuro* other = owner->getNeuro(n);
    for (int i = 0; i < other->getInputCount(); i++)
      if (other->inputs[i].source == this) count++;
  }
  return count;
}

// A null argument places no condition, so matches(nullptr, nullptr, nullptr) is true for every
// neuron.
bool Neuro::matches(const char* className, const Part* onPart, const Joint* onJoint) const {
  if (className && myClassName != className) return false;
  if (onPart && part != onPart) return false;
  if (onJoint && joint != onJoint) return false;
  return true;
}

// Appends to found without clearing it. A source connected twice is added twice, and inputs
// without a source are passed over.
int Neuro::findInputs(SListTempl<Neuro*>& found, const char* className, const Part* onPart,
                      const Joint* onJoint) const {
  int added = 0;
  for (const NeuroInput& in : inputs)
    if (in.source && in.source->matches(className, onPart, onJoint)) {
      found.push(in.source);
      added++;
    }
  return added;
}

// Unlike getOutputsCount, lists each receiving neuron once, however many of its inputs come from
// here.
int Neuro::findOutputs(SListTempl<Neuro*>& found, const char* className, const Part* onPart,
                       const Joint* onJoint) const {
  if (!owner) return 0;
  int added = 0;
  for (int n = 0; n < owner->getNeuroCount(); n++) {
    Neuro* other = owner->getNeuro(n);
    if (other->matches(className, onPart, onJoint) && other->findInput(const_cast<Neuro*>(this)) >= 0) {
      found.push(other);
      added++;
    }
  }
  return added;
}
