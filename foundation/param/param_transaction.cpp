// foundation/param/param_transaction.cpp - ParamTransaction, a view of a changing table with the numbering it had at begin().
#include "foundation/param/param_transaction.h"

#include "foundation/containers/statrick_callback_node.h"
#include <cstdio>

// --- IndexMap ---

void ParamTransaction::IndexMap::reset(int count) {
  // Both lists start as the identity. They are emptied first because begin() may run again on maps
  // that already hold an older numbering.
  currentToOriginal.clear();
  originalToCurrent.clear();
  for (int i = 0; i < count; i++) {
    currentToOriginal.push(i);
    originalToCurrent.push(i);
  }
}

int ParamTransaction::IndexMap::toOriginal(int current) const {
  // -2 marks an index outside the list, kept apart from a stored -1, which marks an element the
  // other numbering does not have. Callers rely on the difference.
  return (current >= 0 && current < currentToOriginal.size()) ? currentToOriginal[current] : -2;
}

int ParamTransaction::IndexMap::toCurrent(int original) const {
  return (original >= 0 && original < originalToCurrent.size()) ? originalToCurrent[original] : -2;
}

// Takes the new element's position in the current numbering. originalToCurrent never grows here,
// so the frozen count stays the same. From 0,1,2, inserted(1) gives currentToOriginal 0,-1,1,2 and
// originalToCurrent 0,2,3.
void ParamTransaction::IndexMap::inserted(int current) {
  // Positions outside the list are clamped to its ends: with three entries, 7 becomes 3, which
  // appends.
  int k = current < 0 ? 0 : current;
  if (k > currentToOriginal.size()) k = currentToOriginal.size();
  currentToOriginal.insert(k, -1);
  for (int j = k + 1; j < currentToOriginal.size(); j++) {
    int o = currentToOriginal[j];
    if (o >= 0 && o < originalToCurrent.size()) originalToCurrent[o] = j;
  }
}

// Takes the position the element had before its removal. Continuing the example above, removed(2)
// drops original 1, leaving currentToOriginal 0,-1,2 and originalToCurrent 0,-1,2.
void ParamTransaction::IndexMap::removed(int current) {
  if (current < 0 || current >= currentToOriginal.size()) return;  // the wrapped object never reports one
  int o = currentToOriginal[current];
  // Must be read and marked before the entry is removed, as its original number is lost
  // afterwards. An element added since begin() has -1 here and leaves no placeholder.
  if (o >= 0 && o < originalToCurrent.size()) originalToCurrent[o] = -1;
  currentToOriginal.remove(current);
  // Everything behind the gap moved down by one, so its current positions are written anew.
  for (int j = current; j < currentToOriginal.size(); j++) {
    o = currentToOriginal[j];
    if (o >= 0 && o < originalToCurrent.size()) originalToCurrent[o] = j;
  }
}

void ParamTransaction::debugPrint(const IndexMap& map) {
  for (int32_t o : map.currentToOriginal) o < 0 ? fputs("x", stdout) : printf("%d", o);
  fputs("/", stdout);
  for (int32_t c : map.originalToCurrent) c < 0 ? fputs("x", stdout) : printf("%d", c);
}

// --- Registration ---

ParamTransaction::ParamTransaction(MutableParamInterface& wrapped) : wrapped(wrapped) {
  // Each node carries the address of the map it concerns, so the same three static handlers serve
  // both fields and groups.
  onPropAddNode = wrapped.onPropAdd.add(new StatrickCallbackNode(this, elementAdded, &propMap));
  onPropRemoveNode = wrapped.onPropRemove.add(new StatrickCallbackNode(this, elementRemoved, &propMap));
  onPropChangeNode = wrapped.onPropChange.add(new StatrickCallbackNode(this, elementChanged, &propMap));
  onGroupAddNode = wrapped.onGroupAdd.add(new StatrickCallbackNode(this, elementAdded, &groupMap));
  onGroupRemoveNode = wrapped.onGroupRemove.add(new StatrickCallbackNode(this, elementRemoved, &groupMap));
  onGroupChangeNode = wrapped.onGroupChange.add(new StatrickCallbackNode(this, elementChanged, &groupMap));
  // The maps are empty until this call fills them, so a new proxy is usable without a separate
  // begin().
  begin();
}

ParamTransaction::~ParamTransaction() {
  // The nodes hold pointers to this object and its maps, so they have to leave the wrapped
  // object's lists before those die.
  wrapped.onPropAdd.remove(onPropAddNode);
  wrapped.onPropRemove.remove(onPropRemoveNode);
  wrapped.onPropChange.remove(onPropChangeNode);
  wrapped.onGroupAdd.remove(onGroupAddNode);
  wrapped.onGroupRemove.remove(onGroupRemoveNode);
  wrapped.onGroupChange.remove(onGroupChangeNode);
}

void ParamTransaction::begin() {
  propMap.reset(wrapped.getPropCount());
  groupMap.reset(wrapped.getGroupCount());
  propsChanged = groupsChanged = false;
}

void ParamTransaction::markChanged(const IndexMap* map) {
  // The map's address alone tells fields from groups, so it must be one of this object's own two
  // maps.
  if (map == &propMap)
    markPropsChanged();
  else
    markGroupsChanged();
}

void ParamTransaction::elementAdded(void* transaction, void* map, intptr_t index) {
  static_cast<IndexMap*>(map)->inserted((int)index);
  static_cast<ParamTransaction*>(transaction)->markChanged(static_cast<IndexMap*>(map));
}

void ParamTransaction::elementRemoved(void* transaction, void* map, intptr_t index) {
  static_cast<IndexMap*>(map)->removed((int)index);
  static_cast<ParamTransaction*>(transaction)->markChanged(static_cast<IndexMap*>(map));
}

// The index is ignored: a changed element keeps its position, so only the flag is set and the map
// stays as it is.
void ParamTransaction::elementChanged(void* transaction, void* map, intptr_t) {
  static_cast<ParamTransaction*>(transaction)->markChanged(static_cast<IndexMap*>(map));
}

// --- Field access through the frozen numbering ---

int ParamTransaction::current(int i, const char* method) {
  int c = propMap.toCurrent(i);
  // Only an index outside the frozen numbering is reported. A removed element's -1 passes
  // silently, since a user still holding the old numbering may well ask for it.
  if (c == -2) checkIndex(i, "ParamTransaction", method);
  return c;
}

const char* ParamTransaction::text(int i, const char* (ParamInterface::*read)(int)) {
  int c = propMap.toCurrent(i);
  if (c == -2) return nullptr;  // past the end: loops over ids stop here
  // The member pointer refers to a virtual method, so the call reaches the wrapped object's own
  // override.
  return c < 0 ? "?" : (wrapped.*read)(c);
}

const char* ParamTransaction::getId(int i) { return text(i, &ParamInterface::getId); }
const char* ParamTransaction::getFieldName(int i) { return text(i, &ParamInterface::getFieldName); }
const char* ParamTransaction::getType(int i) { return text(i, &ParamInterface::getType); }

const char* ParamTransaction::getHelp(int i) {
  int c = propMap.toCurrent(i);
  // Removed and outside indices both give null here, without an error.
  return c >= 0 ? wrapped.getHelp(c) : nullptr;
}

int ParamTransaction::getFlags(int i) {
  int c = propMap.toCurrent(i);
  return c >= 0 ? wrapped.getFlags(c) : 0;
}

int ParamTransaction::getGroup(int i) {
  int c = propMap.toCurrent(i);
  return c >= 0 ? wrapped.getGroup(c) : 0;
}

const char* ParamTransaction::getGroupName(int g) {
  int c = groupMap.toCurrent(g);
  // Tested before the placeholder case, because -2 is negative too and would otherwise yield "?"
  // past the last group.
  if (c == -2) return nullptr;
  return c < 0 ? "?" : wrapped.getGroupName(c);
}

int ParamTransaction::getGroupMember(int g, int n) {
  int c = groupMap.toCurrent(g);
  if (c < 0 || n < 0) return -9999;
  int count = getPropCount();
  // n is decremented only on a match, as && skips it otherwise. With n = 1 and matches at 2 and 5,
  // the first lowers n to 0 and the second returns 5.
  for (int j = 0; j < count; j++)
    if (getGroup(j) == c && n-- == 0) return j;
  return -9999;
}

void ParamTransaction::call(int i, ExtValue* arguments, ExtValue* result) {
  int c = current(i, "call");
  // A removed procedure is skipped and result keeps what the caller had in it; only an outside
  // index makes it invalid.
  if (c >= 0)
    wrapped.call(c, arguments, result);
  else if (c == -2 && result)
    result->setInvalid();
}

SString ParamTransaction::getString(int i) {
  int c = current(i, "getString");
  // Removed and outside fields read as the same empty value; only the outside one is reported, by
  // current(). The other value getters follow this pattern.
  return c >= 0 ? wrapped.getString(c) : SString();
}

int32_t ParamTransaction::getInt(int i) {
  int c = current(i, "getInt");
  return c >= 0 ? wrapped.getInt(c) : 0;
}

double ParamTransaction::getDouble(int i) {
  int c = current(i, "getDouble");
  return c >= 0 ? wrapped.getDouble(c) : 0.0;
}

ExtObject ParamTransaction::getObject(int i) {
  int c = current(i, "getObject");
  return c >= 0 ? wrapped.getObject(c) : ExtObject();
}

ExtValue ParamTransaction::getExtValue(int i) {
  int c = current(i, "getExtValue");
  return c >= 0 ? wrapped.getExtValue(c) : ExtValue();
}

int ParamTransaction::setInt(int i, int32_t value) {
  int c = current(i, "setInt");
  // The wrapped object's own answer is passed on unchanged. PSET_NOPROPERTY covers both removed
  // and outside fields, so a caller cannot tell them apart by the result.
  return c >= 0 ? wrapped.setInt(c, value) : PSET_NOPROPERTY;
}

int ParamTransaction::setDouble(int i, double value) {
  int c = current(i, "setDouble");
  return c >= 0 ? wrapped.setDouble(c, value) : PSET_NOPROPERTY;
}

int ParamTransaction::setString(int i, const SString& value) {
  int c = current(i, "setString");
  return c >= 0 ? wrapped.setString(c, value) : PSET_NOPROPERTY;
}

int ParamTransaction::setObject(int i, const ExtObject& value) {
  int c = current(i, "setObject");
  return c >= 0 ? wrapped.setObject(c, value) : PSET_NOPROPERTY;
}

int ParamTransaction::setExtValue(int i, const ExtValue& value) {
  int c = current(i, "setExtValue");
  return c >= 0 ? wrapped.setExtValue(c, value) : PSET_NOPROPERTY;
}
