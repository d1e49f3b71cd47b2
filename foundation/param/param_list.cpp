// foundation/param/param_list.cpp - forwarding of ParamList's operations to its members.
#include "foundation/param/param_list.h"

// Walks the members, taking each one's field count off i until i falls inside a member. With
// members of 3 and 2 fields, i = 4 becomes 1 in the second member. i = 5 gives null and leaves i
// at 0, so i means something only when the result is not null.
ParamInterface* ParamList::memberOfField(int& i) {
  // A negative i is below every count, so without this test the first member would receive it.
  if (i < 0) return nullptr;
  for (ParamInterface* member : members) {
    int count = member->getPropCount();
    if (i < count) return member;
    i -= count;
  }
  return nullptr;
}

// Groups are counted off like fields, while first adds up the field counts of the members passed
// over, since getGroupMember has to answer with a field index.
ParamInterface* ParamList::memberOfGroup(int& g, int& first) {
  first = 0;
  if (g < 0) return nullptr;
  for (ParamInterface* member : members) {
    int count = member->getGroupCount();
    if (g < count) return member;
    g -= count;
    first += member->getPropCount();
  }
  return nullptr;
}

int ParamList::getGroupCount() {
  int sum = 0;
  for (ParamInterface* member : members) sum += member->getGroupCount();
  return sum;
}

int ParamList::getPropCount() {
  int sum = 0;
  for (ParamInterface* member : members) sum += member->getPropCount();
  return sum;
}

const char* ParamList::getGroupName(int g) {
  int first;
  ParamInterface* member = memberOfGroup(g, first);
  return member ? member->getGroupName(g) : nullptr;
}

int ParamList::getGroupMember(int g, int n) {
  int first;
  ParamInterface* member = memberOfGroup(g, first);
  if (!member) return -9999;
  int local = member->getGroupMember(g, n);
  // The -9999 is tested before the shift, as adding first would turn it into some other negative
  // number. With first = 3, local field 1 becomes field 4 of the list.
  return local == -9999 ? -9999 : first + local;
}

// Forwards field operation `call` to the member holding i, or gives `none`.
#define FORWARD_FIELD(call, none)                   \
  ParamInterface* member = memberOfField(i);        \
  return member ? member->call : none

// In each forwarder memberOfField changes the parameter i itself, so the forwarded call already
// passes the member's local index.
const char* ParamList::getId(int i) { FORWARD_FIELD(getId(i), nullptr); }
const char* ParamList::getFieldName(int i) { FORWARD_FIELD(getFieldName(i), nullptr); }
const char* ParamList::getType(int i) { FORWARD_FIELD(getType(i), nullptr); }
const char* ParamList::getHelp(int i) { FORWARD_FIELD(getHelp(i), nullptr); }
int ParamList::getFlags(int i) { FORWARD_FIELD(getFlags(i), 0); }
int ParamList::getGroup(int i) { FORWARD_FIELD(getGroup(i), 0); }
SString ParamList::getString(int i) { FORWARD_FIELD(getString(i), SString()); }
int32_t ParamList::getInt(int i) { FORWARD_FIELD(getInt(i), 0); }
double ParamList::getDouble(int i) { FORWARD_FIELD(getDouble(i), 0.0); }
ExtObject ParamList::getObject(int i) { FORWARD_FIELD(getObject(i), ExtObject()); }
ExtValue ParamList::getExtValue(int i) { FORWARD_FIELD(getExtValue(i), ExtValue(0)); }
int ParamList::setInt(int i, int32_t value) { FORWARD_FIELD(setInt(i, value), 0); }
int ParamList::setDouble(int i, double value) { FORWARD_FIELD(setDouble(i, value), 0); }
int ParamList::setString(int i, const SString& value) { FORWARD_FIELD(setString(i, value), 0); }
int ParamList::setObject(int i, const ExtObject& value) { FORWARD_FIELD(setObject(i, value), 0); }
int ParamList::setExtValue(int i, const ExtValue& value) { FORWARD_FIELD(setExtValue(i, value), 0); }

#undef FORWARD_FIELD

// When no member holds i, nothing runs and result stays as the caller left it.
void ParamList::call(int i, ExtValue* arguments, ExtValue* result) {
  if (ParamInterface* member = memberOfField(i)) member->call(i, arguments, result);
}
