// foundation/param/mutable_param_list.h - MutableParamList, an ordered list of property interfaces seen as one.
//
// Fields of the first member come first, then those of the second, and so on;
// groups likewise. The list keeps each member's place in its own numbering
// (firstProp, firstGroup) and counts (propCount, groupCount): they are read from
// the member once, when it joins, and afterwards follow the member's change
// notifications, which the list re-announces with translated indices. So a
// watcher of the list sees one consistent object, and for every member
// firstProp is the sum of propCount of the members before it (groups alike).
//
// Members are not owned and must outlive their membership. Indices outside
// every member give neutral results (0, null, empty, -9999, no set bits),
// without a message.
#pragma once

#include "foundation/containers/callback_list.h"
#include "foundation/param/mutable_param_interface.h"
#include "foundation/containers/slist.h"
#include <cstdint>

class MutableParamList : public MutableParamInterface {
 public:
  // Registrations on a mutable member's lists, in this order.
  enum Notice { PROP_ADD, PROP_REMOVE, GROUP_ADD, GROUP_REMOVE, PROP_CHANGE, GROUP_CHANGE, SET_OR_CALL, NOTICES };

  struct MemberRecord {
    ParamInterface* param = nullptr;                // not owned
    MutableParamInterface* mutableParam = nullptr;  // the same member when mutable, else null
    CallbackNode* nodes[NOTICES] = {};              // owned by the member's lists
    int32_t firstProp = 0;
    int32_t firstGroup = 0;
    int32_t propCount = 0;   // as far as announced
    int32_t groupCount = 0;  // as far as announced
  };

  // Neither text is copied.
  explicit MutableParamList(const char* name = nullptr, const char* description = nullptr)
      : name(name), description(description) {}
  // Removes every member, last first, with its notifications.
  ~MutableParamList() override;
  MutableParamList(const MutableParamList&) = delete;
  MutableParamList& operator=(const MutableParamList&) = delete;

  void add(ParamInterface& member);
  // Also listens to the member's seven lists.
  void addMutable(MutableParamInterface& member);
  // Takes the record (param and mutableParam set) and announces the member's
  // groups, then its fields, one at a time. A position above the count
  // appends; a negative one is refused (logged) and the record freed.
  void insertMember(int position, MemberRecord* record);
  // Announces the removal of the member's fields, then its groups, last first.
  // Positions outside the list are ignored.
  void removeAt(int position);
  // First plain member that is member; nothing when none.
  void remove(ParamInterface& member);
  // First mutable member that is member; nothing when none.
  void removeMutable(MutableParamInterface& member);
  void clear();

  int getMemberCount() const { return members.size(); }
  // Null past the end.
  MemberRecord* getMember(int position) const { return members.get(position); }
  // The member holding field i of the list and the field's index inside it.
  bool findMemberOf(int i, MemberRecord*& member, int& local) const;
  bool findMemberOfGroup(int g, MemberRecord*& member, int& local) const;
  // Positions, or -1 when absent.
  int findRecord(const MemberRecord* record) const { return members.find(const_cast<MemberRecord*>(record)); }
  int findPlain(const ParamInterface* member) const;
  int findMutable(const MutableParamInterface* member) const;
  // Moves firstProp and firstGroup of every member from position on.
  void shiftFrom(int position, int propDelta, int groupDelta);

  int getGroupCount() override;
  int getPropCount() override;
  const char* getName() override { return name; }
  const char* getDescription() override { return description; }

  const char* getId(int i) override;
  const char* getFieldName(int i) override;
  const char* getType(int i) override;
  const char* getHelp(int i) override;
  int getFlags(int i) override;
  int getGroup(int i) override;
  const char* getGroupName(int g) override;
  int getGroupMember(int g, int n) override;

  void call(int i, ExtValue* arguments, ExtValue* result) override;

  SString getString(int i) override;
  int32_t getInt(int i) override;
  double getDouble(int i) override;
  ExtObject getObject(int i) override;
  ExtValue getExtValue(int i) override;

  int setInt(int i, int32_t value) override;
  int setDouble(int i, double value) override;
  int setString(int i, const SString& value) override;
  int setObject(int i, const ExtObject& value) override;
  int setExtValue(int i, const ExtValue& value) override;

 private:
  // The member holding field i and i translated into it, or null.
  ParamInterface* fieldOwner(int i, int& local) const;
  // One field or group of a member appeared or disappeared: counts, later
  // members' places and the list's notification.
  void memberPropAdded(MemberRecord* record, int local);
  void memberPropRemoved(MemberRecord* record, int local);
  void memberGroupAdded(MemberRecord* record, int local);
  void memberGroupRemoved(MemberRecord* record, int local);
  // Registered on a mutable member's list `notice` (object: the list, data: the record).
  template <int notice>
  static void relay(void* list, void* record, intptr_t local);
  void registerOn(MemberRecord* record);
  void unregisterFrom(MemberRecord* record);

  PtrListTempl<MemberRecord*> members;  // owned, in list order
  const char* name;
  const char* description;
};
