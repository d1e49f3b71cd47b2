// foundation/param/mutable_param.cpp - MutableParam, a property table built, changed and emptied at run time.
#include "foundation/param/mutable_param.h"

#include "foundation/value/ext_value.h"
#include "foundation/log/log.h"
#include <cstdlib>
#include <cstring>

namespace {

MutableParam* self(void* object) { return static_cast<MutableParam*>(object); }

char rowLetter(const ParamEntry* row) { return row->type ? row->type[0] : '\0'; }

char* copyText(const char* text) { return text ? strdup(text) : nullptr; }

// A null or empty text clears the slot; an equal text keeps the old copy.
void replaceText(const char*& slot, const char* text) {
  if (!text || !*text) {
    free(const_cast<char*>(slot));
    slot = nullptr;
    return;
  }
  if (slot && strcmp(slot, text) == 0) return;
  char* copy = strdup(text);
  free(const_cast<char*>(slot));
  slot = copy;
}

void freeRow(ParamEntry* row) {
  free(const_cast<char*>(row->id));
  free(const_cast<char*>(row->name));
  free(const_cast<char*>(row->type));
  free(const_cast<char*>(row->help));
  delete row;
}

// Storage for a value of the type letter, with its initial value; 0 for letters without storage.
intptr_t newStorage(char letter) {
  switch (letter) {
    case 'd': return reinterpret_cast<intptr_t>(new int32_t(0));
    case 'f': return reinterpret_cast<intptr_t>(new double(0.0));
    case 's': return reinterpret_cast<intptr_t>(new SString());
    case 'o': return reinterpret_cast<intptr_t>(new ExtObject());
    case 'x': return reinterpret_cast<intptr_t>(new ExtValue());
    default: return 0;
  }
}

void deleteStorage(char letter, intptr_t storage) {
  switch (letter) {
    case 'd': delete reinterpret_cast<int32_t*>(storage); break;
    case 'f': delete reinterpret_cast<double*>(storage); break;
    case 's': delete reinterpret_cast<SString*>(storage); break;
    case 'o': delete reinterpret_cast<ExtObject*>(storage); break;
    case 'x': delete reinterpret_cast<ExtValue*>(storage); break;
    default: break;
  }
}

// Script arguments arrive last first; a missing text counts as empty.
SString textArgument(const ExtValue* arguments, int k) {
  if (!arguments || arguments[k].isNull()) return SString();
  return arguments[k].getString();
}

const char* nullIfEmpty(const SString& text) { return text.len() ? text.c_str() : nullptr; }

int intArgument(const ExtValue* arguments, int k) {
  if (!arguments || arguments[k].isNull()) return 0;
  return arguments[k].getInt();
}

void setResultInt(ExtValue* result, int value) {
  if (result) result->setInt(value);
}

void p_propertyClear(void* object, ExtValue*, ExtValue*) { self(object)->clear(false); }

// (s id, s type description, s name, d flags, s help text)
void p_propertyAdd(void* object, ExtValue* arguments, ExtValue* result) {
  SString id = textArgument(arguments, 4), type = textArgument(arguments, 3);
  SString name = textArgument(arguments, 2), help = textArgument(arguments, 0);
  setResultInt(result, self(object)->addProperty(nullptr, id.c_str(), type.c_str(), nullIfEmpty(name),
                                                 nullIfEmpty(help), intArgument(arguments, 1), 0, -1));
}

void p_propertyRemove(void* object, ExtValue* arguments, ExtValue*) {
  self(object)->removeProperty(intArgument(arguments, 0));
}

// Only run-time properties can be changed, and not moved to another group.
void p_propertyChange(void* object, ExtValue* arguments, ExtValue* result) {
  MutableParam* param = self(object);
  SString id = textArgument(arguments, 4), type = textArgument(arguments, 3);
  SString name = textArgument(arguments, 2), help = textArgument(arguments, 0);
  int j = param->findId(id.c_str());
  if (j < MutableParam::FIXED_ROWS) {
    if (result) result->setNull();
    return;
  }
  param->changeProperty(j, id.c_str(), type.c_str(), name.c_str(), help.c_str(), intArgument(arguments, 1),
                        param->getEntry(j)->group);
  setResultInt(result, j);
}

void p_propertyAddGroup(void* object, ExtValue* arguments, ExtValue* result) {
  setResultInt(result, self(object)->addGroup(textArgument(arguments, 0).c_str()));
}

void p_propertyRemoveGroup(void* object, ExtValue* arguments, ExtValue*) {
  self(object)->removeGroup(intArgument(arguments, 0));
}

void p_propertyExists(void* object, ExtValue* arguments, ExtValue* result) {
  setResultInt(result, self(object)->findId(textArgument(arguments, 0).c_str()) >= 0 ? 1 : 0);
}

void getChangedIndexField(void* object, ExtValue* result) { result->setInt(self(object)->getChangedIndex()); }

void getChangedIdField(void* object, ExtValue* result) {
  MutableParam* param = self(object);
  int i = param->getChangedIndex();
  const char* id = i >= 0 ? param->getId(i) : nullptr;
  result->setString(SString(id ? id : ""));
}

const char* const restrictedHelp =
    "Using most _property functions is restricted for internal purposes. Use \"property:\" or \"state:\" "
    "definitions in your script files to change object properties.";

const ParamEntry fixedRows[MutableParam::FIXED_ROWS] = {
    {"_propertyClear", 0, PARAM_NOTSAVED | PARAM_UNLISTED, "Remove all properties", "p()", 0, p_propertyClear, nullptr,
     restrictedHelp},
    {"_propertyAdd", 0, PARAM_NOTSAVED | PARAM_UNLISTED, "Add property (id,type,name,help)",
     "p(s id,s type description,s name,d flags,s help text)", 0, p_propertyAdd, nullptr, restrictedHelp},
    {"_propertyRemove", 0, PARAM_NOTSAVED | PARAM_UNLISTED, "Remove property", "p(d index)", 0, p_propertyRemove,
     nullptr, restrictedHelp},
    {"_propertyChange", 0, PARAM_NOTSAVED | PARAM_UNLISTED, "Change property",
     "p(s id,s type description,s name,d flags,s help text)", 0, p_propertyChange, nullptr, restrictedHelp},
    {"_propertyAddGroup", 0, PARAM_NOTSAVED | PARAM_UNLISTED, "Add property group", "p(s name)", 0, p_propertyAddGroup,
     nullptr, restrictedHelp},
    {"_propertyRemoveGroup", 0, PARAM_NOTSAVED | PARAM_UNLISTED, "Remove property group", "p(d index)", 0,
     p_propertyRemoveGroup, nullptr, restrictedHelp},
    {"_propertyExists", 0, PARAM_NOTSAVED | PARAM_UNLISTED, "Check for property existence", "p d(s name)", 0,
     p_propertyExists, nullptr, nullptr},
    {"_property_changed_index", 0, PARAM_READONLY | PARAM_NOTSAVED | PARAM_UNLISTED, "Last changed property index", "d",
     0, getChangedIndexField, nullptr, nullptr},
    {"_property_changed_id", 0, PARAM_READONLY | PARAM_NOTSAVED | PARAM_UNLISTED, "Last changed property id", "s", 0,
     getChangedIdField, nullptr, nullptr},
};

}  // namespace

MutableParam::MutableParam(const char* name, const char* groupName, int firstGroupOption)
    : SimpleAbstractParam(this, name), firstGroupOption(firstGroupOption), groupPrefix(groupName ? groupName : "") {
  if (firstGroupOption) addGroup(groupName, true);
}

MutableParam::~MutableParam() { clear(true); }

// --- Groups ---

int MutableParam::addGroup(const char* name, bool noPrefix) {
  SString* text = new SString();
  if (!noPrefix) {
    *text = groupPrefix;
    if (groupPrefix.len()) *text += ": ";
  }
  *text += name ? name : "";
  int g = groups.push(text);
  if (g < 0) {
    delete text;
    return -1;
  }
  onGroupAdd.action(g);
  return g;
}

int MutableParam::findGroup(const char* name, bool ignorePrefix) {
  if (!name) return -1;
  int skip = (ignorePrefix && groupPrefix.len()) ? groupPrefix.len() + 2 : 0;
  for (int g = 0; g < groups.size(); g++) {
    const SString& text = *groups[g];
    if (text.len() >= skip && strcmp(text.c_str() + skip, name) == 0) return g;
  }
  return -1;
}

void MutableParam::removeGroup(int g) {
  if (g < 0 || g >= groups.size()) return;
  for (int k = entries.size() - 1; k >= 0; k--)
    if (k < entries.size() && entries[k]->group == g) removeProperty(FIXED_ROWS + k);
  if (g >= groups.size()) return;  // a listener removed it meanwhile
  delete groups[g];
  groups.remove(g);
  onGroupRemove.action(g);
}

const char* MutableParam::getGroupName(int g) {
  return (g >= 0 && g < groups.size()) ? groups[g]->c_str() : nullptr;
}

int MutableParam::getGroupMember(int g, int n) {
  if (g == 0 && getGroupCount() <= 1) return (n >= 0 && n < getPropCount()) ? n : -9999;
  if (n < 0) return -9999;
  if (g == 0) {
    if (n < FIXED_ROWS) return n;  // the fixed rows open group 0
    n -= FIXED_ROWS;
  }
  for (int k = 0; k < entries.size(); k++)
    if (entries[k]->group == g && n-- == 0) return FIXED_ROWS + k;
  return -9999;
}

// --- Properties ---

int MutableParam::addProperty(void* storage, const char* id, const char* type, const char* name,
                              const char* help, int flags, int group, int position) {
  if (!isValidTypeDescription(type)) return -1;
  if (!id) {
    logPrintf("MutableParam", "addProperty", LOG_ERROR, "Property of type '%s' without an id", type);
    return -1;
  }
  ParamEntry* row = new ParamEntry{};
  row->group = group;
  row->flags = flags | PARAM_OWNEDTEXTS;
  row->offset = reinterpret_cast<intptr_t>(storage);
  row->id = copyText(id);
  row->type = copyText(type);
  row->name = copyText(name);
  row->help = copyText(help);
  int i = addPropertyEntry(row, position);
  if (i < 0) freeRow(row);
  return i;
}

int MutableParam::addPropertyEntry(ParamEntry* row, int position) {
  if (!row || !row->id || !row->type) {
    logPrintf("MutableParam", "addPropertyEntry", LOG_ERROR, "Property row without %s",
              !row ? "contents" : (!row->id ? "an id" : "a type"));
    return -1;
  }
  if (position >= 0 && position < FIXED_ROWS) {
    logPrintf("MutableParam", "addPropertyEntry", LOG_ERROR,
              "Cannot insert '%s' at %d: positions 0..%d are fixed rows", row->id, position, FIXED_ROWS - 1);
    return -1;
  }
  int k = entries.size();
  if (position >= 0 && position - FIXED_ROWS < k) k = position - FIXED_ROWS;
  bool allocated = false;
  if (row->offset) {
    row->flags &= ~PARAM_OWNEDSTORAGE;
  } else {
    row->offset = newStorage(rowLetter(row));
    allocated = row->offset != 0;
    if (allocated) row->flags |= PARAM_OWNEDSTORAGE;
  }
  if (entries.insert(k, row) < 0) {
    if (allocated) {
      deleteStorage(rowLetter(row), row->offset);
      row->offset = 0;
      row->flags &= ~PARAM_OWNEDSTORAGE;
    }
    return -1;
  }
  // The index reported is where the row really is, also for a position past the end.
  int i = FIXED_ROWS + k;
  renewLayoutStamp();
  onPropAdd.action(i);
  return i;
}

bool MutableParam::checkRunTimeIndex(int i, const char* method) {
  if (i >= FIXED_ROWS && i < getPropCount()) return true;
  if (entries.size() == 0)
    logPrintf("MutableParam", method, LOG_ERROR, "Property index %d: '%s' has no run-time properties", i,
              getName() ? getName() : "");
  else
    logPrintf("MutableParam", method, LOG_ERROR,
              "Property index %d is not a run-time property of '%s' (allowed range is %d..%d)", i,
              getName() ? getName() : "", FIXED_ROWS, getPropCount() - 1);
  return false;
}

ParamEntry* MutableParam::removeProperty(int i) {
  if (!checkRunTimeIndex(i, "removeProperty")) return nullptr;
  ParamEntry* row = entries[i - FIXED_ROWS];
  if (row->offset && (row->flags & PARAM_OWNEDSTORAGE)) {
    deleteStorage(rowLetter(row), row->offset);
    row->offset = 0;
    row->flags &= ~PARAM_OWNEDSTORAGE;
  }
  entries.remove(i - FIXED_ROWS);
  renewLayoutStamp();
  bool owned = (row->flags & PARAM_OWNEDTEXTS) != 0;
  if (owned) freeRow(row);
  onPropRemove.action(i);
  return owned ? nullptr : row;
}

void MutableParam::removeEntry(const ParamEntry* row) {
  int k = entries.find(const_cast<ParamEntry*>(row));
  if (k >= 0) removeProperty(FIXED_ROWS + k);
}

bool MutableParam::changeProperty(int i, const char* id, const char* type, const char* name, const char* help,
                                  int flags, int group) {
  if (!checkRunTimeIndex(i, "changeProperty")) return false;
  if (!isValidTypeDescription(type)) return false;
  ParamEntry* row = entries[i - FIXED_ROWS];
  if (!id || !*id) {
    logPrintf("MutableParam", "changeProperty", LOG_ERROR, "%s cannot lose its id", describeProperty(i).c_str());
    return false;
  }
  if (!(row->flags & PARAM_OWNEDTEXTS)) {
    logPrintf("MutableParam", "changeProperty", LOG_ERROR, "%s is described by a row that is not this table's",
              describeProperty(i).c_str());
    return false;
  }
  char oldLetter = rowLetter(row), newLetter = type[0];
  bool callerStorage = row->offset && !(row->flags & PARAM_OWNEDSTORAGE);
  if (oldLetter != newLetter && callerStorage) {
    logPrintf("MutableParam", "changeProperty", LOG_ERROR,
              "%s keeps storage of type '%c' that cannot hold type '%c'", describeProperty(i).c_str(), oldLetter,
              newLetter);
    return false;
  }
  // Storage allocated here always matches the row's letter, so reads and frees use the right type.
  if (oldLetter != newLetter) {
    if (row->offset) deleteStorage(oldLetter, row->offset);
    row->offset = newStorage(newLetter);
    if (row->offset)
      row->flags |= PARAM_OWNEDSTORAGE;
    else
      row->flags &= ~PARAM_OWNEDSTORAGE;
  }
  const int ownership = PARAM_OWNEDTEXTS | PARAM_OWNEDSTORAGE;
  row->group = group;
  row->flags = (flags & ~ownership) | (row->flags & ownership);
  replaceText(row->id, id);
  replaceText(row->name, name);
  replaceText(row->type, type);
  replaceText(row->help, help);
  renewLayoutStamp();
  onPropChange.action(i);
  return true;
}

void MutableParam::clear(bool destructing) {
  while (entries.size() > 0) removeProperty(FIXED_ROWS + entries.size() - 1);
  int keep = (!destructing && firstGroupOption) ? 1 : 0;
  while (groups.size() > keep) removeGroup(groups.size() - 1);
}

void MutableParam::notifySetOrCall(int i) {
  changedIndex = i;
  onSetOrCall.action(i);
}

// --- Access ---

const ParamEntry* MutableParam::getEntry(int i) {
  if (i >= 0 && i < FIXED_ROWS) return &fixedRows[i];
  return entries.get(i - FIXED_ROWS);
}

void* MutableParam::getTarget(int i) {
  if (i < FIXED_ROWS) return nullptr;
  const ParamEntry* row = entries.get(i - FIXED_ROWS);
  return row ? reinterpret_cast<void*>(row->offset) : nullptr;
}

void MutableParam::call(int i, ExtValue* arguments, ExtValue* result) {
  if (i >= FIXED_ROWS && i < getPropCount() && rowLetter(getEntry(i)) == 'p') {
    notifySetOrCall(i);
    return;
  }
  SimpleAbstractParam::call(i, arguments, result);
}

bool MutableParam::storageHasType(int i, char letter, const char* method) {
  const ParamEntry* row = i >= FIXED_ROWS ? entries.get(i - FIXED_ROWS) : nullptr;
  if (!row || !row->offset || rowLetter(row) == letter) return true;
  logPrintf("MutableParam", method, LOG_ERROR, "%s is of type '%c', not '%c'", describeProperty(i).c_str(),
            rowLetter(row), letter);
  return false;
}

const ParamEntry* MutableParam::plainRow(int i) {
  const ParamEntry* row = i >= FIXED_ROWS ? entries.get(i - FIXED_ROWS) : nullptr;
  return row && row->offset && object && !row->function.getter ? row : nullptr;
}

template <typename T>
const T* MutableParam::plainStorage(int i, char letter) {
  const ParamEntry* row = plainRow(i);
  return row && rowLetter(row) == letter ? reinterpret_cast<const T*>(row->offset) : nullptr;
}

const void* MutableParam::getPlainField(int i, char& letter) {
  const ParamEntry* row = plainRow(i);
  if (!row) return nullptr;
  letter = rowLetter(row);
  return letter == 'd' || letter == 'f' ? reinterpret_cast<const void*>(row->offset) : nullptr;
}

const ExtValue* MutableParam::getPlainValue(int i) { return plainStorage<ExtValue>(i, 'x'); }

int MutableParam::reportIfChanged(int i, int result) {
  if (result & PSET_CHANGED) notifySetOrCall(i);
  return result;
}

SString MutableParam::getStringUnchecked(int i) {
  if (const SString* storage = plainStorage<SString>(i, 's')) return *storage;
  return storageHasType(i, 's', "getString") ? SimpleAbstractParam::getStringUnchecked(i) : SString();
}

int32_t MutableParam::getIntUnchecked(int i) {
  if (const int32_t* storage = plainStorage<int32_t>(i, 'd')) return *storage;
  return storageHasType(i, 'd', "getInt") ? SimpleAbstractParam::getIntUnchecked(i) : 0;
}

double MutableParam::getDoubleUnchecked(int i) {
  if (const double* storage = plainStorage<double>(i, 'f')) return *storage;
  return storageHasType(i, 'f', "getDouble") ? SimpleAbstractParam::getDoubleUnchecked(i) : 0.0;
}

ExtObject MutableParam::getObjectUnchecked(int i) {
  if (const ExtObject* storage = plainStorage<ExtObject>(i, 'o')) return *storage;
  return storageHasType(i, 'o', "getObject") ? SimpleAbstractParam::getObjectUnchecked(i) : ExtObject();
}

ExtValue MutableParam::getExtValueUnchecked(int i) {
  if (const ExtValue* storage = plainStorage<ExtValue>(i, 'x')) return *storage;
  return storageHasType(i, 'x', "getExtValue") ? SimpleAbstractParam::getExtValueUnchecked(i) : ExtValue::invalid();
}

int MutableParam::setIntUnchecked(int i, int32_t value) {
  if (!storageHasType(i, 'd', "setInt")) return 0;
  return reportIfChanged(i, SimpleAbstractParam::setIntUnchecked(i, value));
}

int MutableParam::setDoubleUnchecked(int i, double value) {
  if (!storageHasType(i, 'f', "setDouble")) return 0;
  return reportIfChanged(i, SimpleAbstractParam::setDoubleUnchecked(i, value));
}

int MutableParam::setStringUnchecked(int i, const SString& value) {
  if (!storageHasType(i, 's', "setString")) return 0;
  return reportIfChanged(i, SimpleAbstractParam::setStringUnchecked(i, value));
}

int MutableParam::setObjectUnchecked(int i, const ExtObject& value) {
  if (!storageHasType(i, 'o', "setObject")) return 0;
  return reportIfChanged(i, SimpleAbstractParam::setObjectUnchecked(i, value));
}

int MutableParam::setExtValueUnchecked(int i, const ExtValue& value) {
  if (!storageHasType(i, 'x', "setExtValue")) return 0;
  return reportIfChanged(i, SimpleAbstractParam::setExtValueUnchecked(i, value));
}
