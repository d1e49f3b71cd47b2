// foundation/param/param_list.h - ParamList, several ParamInterfaces shown as one.
//
// Fields are those of the first member, then those of the second, and so on;
// groups likewise. Every indexed operation goes to the member holding the
// index, made local to it; an index past the last member gives a neutral
// result (null, 0, "", an empty object, the int 0, -9999). Members are not
// owned and must outlive the list.
#pragma once

#include "foundation/param/param_interface.h"
#include "foundation/containers/slist.h"

class ParamList : public ParamInterface {
 public:
  explicit ParamList(const char* name = nullptr, const char* description = nullptr)
      : name(name), description(description) {}

  void append(ParamInterface* member) { members.push(member); }
  int getMemberCount() const { return members.size(); }

  int getGroupCount() override;
  int getPropCount() override;
  const char* getName() override { return name; }
  const char* getDescription() override { return description; }

  const char* getId(int i) override;
  const char* getFieldName(int i) override;
  const char* getType(int i) override;
  const char* getHelp(int i) override;
  int getFlags(int i) override;
  // The member's own group index of the field.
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
  // The member holding field i, with i made local; null past the last member.
  ParamInterface* memberOfField(int& i);
  // The member holding group g, with g made local; first receives the number
  // of fields of the members before it.
  ParamInterface* memberOfGroup(int& g, int& first);

  SListTempl<ParamInterface*> members;
  const char* name;         // not owned
  const char* description;  // not owned
};
