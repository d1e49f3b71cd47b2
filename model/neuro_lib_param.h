// model/neuro_lib_param.h - NeuroLibParam, one on/off property per class of the neuron class library.
//
// Field i is class i of the library: id prefix + the class name (or, when the
// name is not all letters and digits, prefix + the long name with spaces
// turned into "_"), name "long name (name)", the class summary as help. The
// fields follow the library: adding or removing a class fires onPropAdd /
// onPropRemove with its index. Subclasses choose which flag of the class the
// fields show. Texts returned by getId, getFieldName and getHelp stay valid
// until the next call of the same operation.
#pragma once

#include "foundation/param/mutable_param_interface.h"
#include "foundation/text/sstring.h"

class CallbackNode;
class NeuroClass;
class NeuroClassLibrary;

class NeuroLibParam : public MutableParamInterface {
 public:
  // library: the thread's current one when null.
  NeuroLibParam(const char* groupName, const char* tableName, const char* prefix,
                NeuroClassLibrary* library = nullptr);
  NeuroLibParam(const NeuroLibParam&) = delete;
  NeuroLibParam& operator=(const NeuroLibParam&) = delete;
  ~NeuroLibParam() override;

  int getGroupCount() override { return 1; }
  int getPropCount() override;
  const char* getName() override { return tableName; }
  const char* getLongName() override { return tableName; }
  const char* getDescription() override { return nullptr; }
  const ParamEntry* getParamTable() override { return nullptr; }

  const char* getId(int i) override;
  const char* getFieldName(int i) override;
  const char* getType(int i) override = 0;
  const char* getHelp(int i) override;
  int getFlags(int) override { return 0; }
  int getGroup(int) override { return 0; }
  const char* getGroupName(int g) override { return g == 0 ? groupName : nullptr; }
  int getGroupMember(int g, int n) override;

  void call(int, ExtValue*, ExtValue*) override {}

  SString getString(int) override { return SString(); }
  int32_t getInt(int i) override;
  double getDouble(int) override { return 0; }
  ExtObject getObject(int) override;
  ExtValue getExtValue(int) override;

  // Stores value != 0 in the class's flag; returns the subclass's set result.
  int setInt(int i, int32_t value) override;
  int setDouble(int, double) override { return 0; }
  int setString(int, const SString&) override { return 0; }
  int setObject(int, const ExtObject&) override { return 0; }
  int setExtValue(int, const ExtValue&) override { return 0; }

 protected:
  virtual bool getFlag(const NeuroClass& neuroClass) const = 0;
  // Returns the PSET_ result of the change.
  virtual int setFlag(NeuroClass& neuroClass, bool on) = 0;

 private:
  NeuroClass* classAt(int i) const;
  static void classAdded(void* param, intptr_t index);
  static void classRemoved(void* param, intptr_t index);

  const char* groupName;
  const char* tableName;
  const char* prefix;
  NeuroClassLibrary* library;
  CallbackNode* addListener;
  CallbackNode* removeListener;
  SString idText, nameText, helpText;
};
