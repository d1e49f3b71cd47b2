// model/neuro_lib_param.cpp - NeuroLibParam, one on/off property per class of the neuron class library.
#include "model/neuro_lib_param.h"

#include "foundation/containers/function_callback_node.h"
#include "model/neuro_class.h"
#include "model/neuro_class_library.h"
#include <cctype>

// Presents a class library as a list of on/off properties, looking each class up by index at every
// call rather than keeping a list of its own. Calls with an index go through classAt, and the
// value itself is read and written by the subclass's getFlag and setFlag. Listeners on the library
// pass its additions and removals on to this object's own callbacks.
NeuroLibParam::NeuroLibParam(const char* groupName, const char* tableName, const char* prefix,
                             NeuroClassLibrary* library)
    : groupName(groupName),
      tableName(tableName),
      prefix(prefix),
      library(library ? library : &NeuroClassLibrary::current()) {
  // Both nodes hold this as their param, and the returned pointers are kept so that the destructor
  // can remove them.
  addListener = this->library->onAdd.add(new FunctionCallbackNode(classAdded, this));
  removeListener = this->library->onRemove.add(new FunctionCallbackNode(classRemoved, this));
}

NeuroLibParam::~NeuroLibParam() {
  // Without the removal the library would call back into a destroyed object. The library must
  // therefore outlive this one.
  library->onAdd.remove(addListener);
  library->onRemove.remove(removeListener);
}

void NeuroLibParam::classAdded(void* param, intptr_t index) {
  static_cast<NeuroLibParam*>(param)->onPropAdd.action(index);
}

void NeuroLibParam::classRemoved(void* param, intptr_t index) {
  static_cast<NeuroLibParam*>(param)->onPropRemove.action(index);
}

int NeuroLibParam::getPropCount() { return library->getClassCount(); }

NeuroClass* NeuroLibParam::classAt(int i) const {
  return (i >= 0 && i < library->getClassCount()) ? library->getClass(i) : nullptr;
}

// With prefix "ncl_", the name "A1" gives "ncl_A1", while the name "A-1" with long name "My cell"
// gives "ncl_My_cell". An index out of range gives null, unlike getFieldName and getHelp, which
// give an empty text.
const char* NeuroLibParam::getId(int i) {
  NeuroClass* neuroClass = classAt(i);
  if (!neuroClass) return nullptr;
  const char* name = neuroClass->getName().c_str();
  bool plain = true;
  for (const char* c = name; *c; c++)
    if (!isalnum((unsigned char)*c)) plain = false;
  idText = prefix;
  if (plain) {
    idText += name;
  } else {
    // Only spaces are replaced; other characters of the long name reach the id unchanged.
    for (const char* c = neuroClass->getLongName().c_str(); *c; c++) idText += (*c == ' ' ? '_' : *c);
  }
  return idText.c_str();
}

const char* NeuroLibParam::getFieldName(int i) {
  NeuroClass* neuroClass = classAt(i);
  nameText = SString();
  if (neuroClass) nameText.sprintf("%s (%s)", neuroClass->getLongName().c_str(), neuroClass->getName().c_str());
  return nameText.c_str();
}

const char* NeuroLibParam::getHelp(int i) {
  NeuroClass* neuroClass = classAt(i);
  helpText = neuroClass ? neuroClass->getSummary() : SString();
  return helpText.c_str();
}

int NeuroLibParam::getGroupMember(int g, int n) { return (g == 0 && n >= 0 && n < getPropCount()) ? n : -9999; }

int32_t NeuroLibParam::getInt(int i) {
  NeuroClass* neuroClass = classAt(i);
  return (neuroClass && getFlag(*neuroClass)) ? 1 : 0;
}

ExtObject NeuroLibParam::getObject(int) { return ExtObject(); }

ExtValue NeuroLibParam::getExtValue(int) { return ExtValue(); }

int NeuroLibParam::setInt(int i, int32_t value) {
  NeuroClass* neuroClass = classAt(i);
  // Any nonzero value means on, so 5 stores the same as 1. An index out of range changes nothing
  // and returns 0.
  return neuroClass ? setFlag(*neuroClass, value != 0) : 0;
}
