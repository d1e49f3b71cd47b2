// foundation/param/mutable_param_list.cpp - MutableParamList, an ordered list of property interfaces seen as one.
#include "foundation/param/mutable_param_list.h"

#include "foundation/log/log.h"
#include "foundation/containers/statrick_callback_node.h"

namespace {

// The member's list for each MutableParamList::Notice, in that order.
CallbackList MutableParamInterface::* const memberLists[MutableParamList::NOTICES] = {
    &MutableParamInterface::onPropAdd,    &MutableParamInterface::onPropRemove,
    &MutableParamInterface::onGroupAdd,   &MutableParamInterface::onGroupRemove,
    &MutableParamInterface::onPropChange, &MutableParamInterface::onGroupChange,
    &MutableParamInterface::onSetOrCall,
};

}  // namespace

MutableParamList::~MutableParamList() { clear(); }

void MutableParamList::add(ParamInterface& member) {
  MemberRecord* record = new MemberRecord;
  record->param = &member;
  insertMember(members.size(), record);
}

void MutableParamList::addMutable(MutableParamInterface& member) {
  MemberRecord* record = new MemberRecord;
  record->param = &member;
  record->mutableParam = &member;
  insertMember(members.size(), record);
}

void MutableParamList::insertMember(int position, MemberRecord* record) {
  if (!record) return;
  if (position < 0) {
    logPrintf("MutableParamList", "insertMember", LOG_ERROR, "Invalid position %d", position);
    delete record;
    return;
  }
  if (position > members.size()) position = members.size();
  MemberRecord* before = members.get(position - 1);
  record->firstProp = before ? before->firstProp + before->propCount : 0;
  record->firstGroup = before ? before->firstGroup + before->groupCount : 0;
  if (members.insert(position, record) < 0) {
    delete record;
    return;
  }
  int props = record->param->getPropCount();
  int groups = record->param->getGroupCount();
  record->propCount = 0;
  record->groupCount = 0;
  for (int d = 0; d < groups; d++) {
    record->groupCount = d + 1;
    shiftFrom(position + 1, 0, 1);
    onGroupAdd.action(record->firstGroup + d);
  }
  for (int k = 0; k < props; k++) {
    record->propCount = k + 1;
    shiftFrom(position + 1, 1, 0);
    onPropAdd.action(record->firstProp + k);
  }
  if (record->mutableParam) registerOn(record);
}

void MutableParamList::removeAt(int position) {
  MemberRecord* record = members.get(position);
  if (!record) return;
  while (record->propCount > 0) {
    int k = --record->propCount;
    shiftFrom(position + 1, -1, 0);
    onPropRemove.action(record->firstProp + k);
  }
  while (record->groupCount > 0) {
    int d = --record->groupCount;
    shiftFrom(position + 1, 0, -1);
    onGroupRemove.action(record->firstGroup + d);
  }
  // A watcher may have moved members meanwhile: take this record out wherever it is now.
  members.remove(findRecord(record));
  if (record->mutableParam) unregisterFrom(record);
  delete record;
}

void MutableParamList::remove(ParamInterface& member) { removeAt(findPlain(&member)); }

void MutableParamList::removeMutable(MutableParamInterface& member) { removeAt(findMutable(&member)); }

void MutableParamList::clear() {
  for (int i = members.size() - 1; i >= 0; i--) removeAt(i);
}

bool MutableParamList::findMemberOf(int i, MemberRecord*& member, int& local) const {
  if (i < 0) return false;
  for (MemberRecord* record : members) {
    if (i < record->propCount) {
      member = record;
      local = i;
      return true;
    }
    i -= record->propCount;
  }
  return false;
}

bool MutableParamList::findMemberOfGroup(int g, MemberRecord*& member, int& local) const {
  if (g < 0) return false;
  for (MemberRecord* record : members) {
    if (g < record->groupCount) {
      member = record;
      local = g;
      return true;
    }
    g -= record->groupCount;
  }
  return false;
}

int MutableParamList::findPlain(const ParamInterface* member) const {
  for (int p = 0; p < members.size(); p++)
    if (!members[p]->mutableParam && members[p]->param == member) return p;
  return -1;
}

int MutableParamList::findMutable(const MutableParamInterface* member) const {
  for (int p = 0; p < members.size(); p++)
    if (members[p]->mutableParam && members[p]->mutableParam == member) return p;
  return -1;
}

void MutableParamList::shiftFrom(int position, int propDelta, int groupDelta) {
  for (int p = position < 0 ? 0 : position; p < members.size(); p++) {
    members[p]->firstProp += propDelta;
    members[p]->firstGroup += groupDelta;
  }
}

ParamInterface* MutableParamList::fieldOwner(int i, int& local) const {
  MemberRecord* record = nullptr;
  return findMemberOf(i, record, local) ? record->param : nullptr;
}

// --- Re-announcing a mutable member's changes ---

void MutableParamList::memberPropAdded(MemberRecord* record, int local) {
  record->propCount++;
  shiftFrom(findRecord(record) + 1, 1, 0);
  onPropAdd.action(record->firstProp + local);
}

void MutableParamList::memberPropRemoved(MemberRecord* record, int local) {
  if (record->propCount <= 0) return;  // nothing announced to take back
  record->propCount--;
  shiftFrom(findRecord(record) + 1, -1, 0);
  onPropRemove.action(record->firstProp + local);
}

void MutableParamList::memberGroupAdded(MemberRecord* record, int local) {
  record->groupCount++;
  shiftFrom(findRecord(record) + 1, 0, 1);
  onGroupAdd.action(record->firstGroup + local);
}

void MutableParamList::memberGroupRemoved(MemberRecord* record, int local) {
  if (record->groupCount <= 0) return;
  record->groupCount--;
  shiftFrom(findRecord(record) + 1, 0, -1);
  onGroupRemove.action(record->firstGroup + local);
}

template <int notice>
void MutableParamList::relay(void* listObject, void* recordData, intptr_t argument) {
  MutableParamList* list = static_cast<MutableParamList*>(listObject);
  MemberRecord* record = static_cast<MemberRecord*>(recordData);
  int local = (int)argument;
  switch (notice) {
    case PROP_ADD: list->memberPropAdded(record, local); break;
    case PROP_REMOVE: list->memberPropRemoved(record, local); break;
    case GROUP_ADD: list->memberGroupAdded(record, local); break;
    case GROUP_REMOVE: list->memberGroupRemoved(record, local); break;
    case PROP_CHANGE: list->onPropChange.action(record->firstProp + local); break;
    case GROUP_CHANGE: list->onGroupChange.action(record->firstGroup + local); break;
    case SET_OR_CALL: list->onSetOrCall.action(record->firstProp + local); break;
  }
}

void MutableParamList::registerOn(MemberRecord* record) {
  static const StatrickCallbackNode::Function relays[NOTICES] = {
      relay<PROP_ADD>,    relay<PROP_REMOVE>,   relay<GROUP_ADD>,  relay<GROUP_REMOVE>,
      relay<PROP_CHANGE>, relay<GROUP_CHANGE>, relay<SET_OR_CALL>,
  };
  for (int n = 0; n < NOTICES; n++)
    record->nodes[n] = (record->mutableParam->*memberLists[n]).add(new StatrickCallbackNode(this, relays[n], record));
}

void MutableParamList::unregisterFrom(MemberRecord* record) {
  for (int n = 0; n < NOTICES; n++) {
    if (record->nodes[n]) (record->mutableParam->*memberLists[n]).remove(record->nodes[n]);
    record->nodes[n] = nullptr;
  }
}

// --- ParamInterface, forwarded to the member holding the index ---

int MutableParamList::getGroupCount() {
  int count = 0;
  for (MemberRecord* record : members) count += record->groupCount;
  return count;
}

int MutableParamList::getPropCount() {
  int count = 0;
  for (MemberRecord* record : members) count += record->propCount;
  return count;
}

const char* MutableParamList::getId(int i) {
  int local = 0;
  ParamInterface* member = fieldOwner(i, local);
  return member ? member->getId(local) : nullptr;
}

const char* MutableParamList::getFieldName(int i) {
  int local = 0;
  ParamInterface* member = fieldOwner(i, local);
  return member ? member->getFieldName(local) : nullptr;
}

const char* MutableParamList::getType(int i) {
  int local = 0;
  ParamInterface* member = fieldOwner(i, local);
  return member ? member->getType(local) : nullptr;
}

const char* MutableParamList::getHelp(int i) {
  int local = 0;
  ParamInterface* member = fieldOwner(i, local);
  return member ? member->getHelp(local) : nullptr;
}

int MutableParamList::getFlags(int i) {
  int local = 0;
  ParamInterface* member = fieldOwner(i, local);
  return member ? member->getFlags(local) : 0;
}

int MutableParamList::getGroup(int i) {
  MemberRecord* record = nullptr;
  int local = 0;
  if (!findMemberOf(i, record, local)) return 0;
  return record->param->getGroup(local) + record->firstGroup;
}

const char* MutableParamList::getGroupName(int g) {
  MemberRecord* record = nullptr;
  int local = 0;
  return findMemberOfGroup(g, record, local) ? record->param->getGroupName(local) : nullptr;
}

int MutableParamList::getGroupMember(int g, int n) {
  MemberRecord* record = nullptr;
  int local = 0;
  if (!findMemberOfGroup(g, record, local)) return -9999;
  int e = record->param->getGroupMember(local, n);
  return (e >= 0 && e < record->propCount) ? e + record->firstProp : -9999;
}

void MutableParamList::call(int i, ExtValue* arguments, ExtValue* result) {
  int local = 0;
  if (ParamInterface* member = fieldOwner(i, local)) member->call(local, arguments, result);
}

SString MutableParamList::getString(int i) {
  int local = 0;
  ParamInterface* member = fieldOwner(i, local);
  return member ? member->getString(local) : SString();
}

int32_t MutableParamList::getInt(int i) {
  int local = 0;
  ParamInterface* member = fieldOwner(i, local);
  return member ? member->getInt(local) : 0;
}

double MutableParamList::getDouble(int i) {
  int local = 0;
  ParamInterface* member = fieldOwner(i, local);
  return member ? member->getDouble(local) : 0.0;
}

ExtObject MutableParamList::getObject(int i) {
  int local = 0;
  ParamInterface* member = fieldOwner(i, local);
  return member ? member->getObject(local) : ExtObject();
}

ExtValue MutableParamList::getExtValue(int i) {
  int local = 0;
  ParamInterface* member = fieldOwner(i, local);
  return member ? member->getExtValue(local) : ExtValue(0);
}

int MutableParamList::setInt(int i, int32_t value) {
  int local = 0;
  ParamInterface* member = fieldOwner(i, local);
  return member ? member->setInt(local, value) : 0;
}

int MutableParamList::setDouble(int i, double value) {
  int local = 0;
  ParamInterface* member = fieldOwner(i, local);
  return member ? member->setDouble(local, value) : 0;
}

int MutableParamList::setString(int i, const SString& value) {
  int local = 0;
  ParamInterface* member = fieldOwner(i, local);
  return member ? member->setString(local, value) : 0;
}

int MutableParamList::setObject(int i, const ExtObject& value) {
  int local = 0;
  ParamInterface* member = fieldOwner(i, local);
  return member ? member->setObject(local, value) : 0;
}

int MutableParamList::setExtValue(int i, const ExtValue& value) {
  int local = 0;
  ParamInterface* member = fieldOwner(i, local);
  return member ? member->setExtValue(local, value) : 0;
}
