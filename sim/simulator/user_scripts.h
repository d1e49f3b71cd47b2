// sim/simulator/user_scripts.h - UserScripts, the registry that turns ".script" files into procedures of one object.
//
// Each valid `script` object of a file becomes a code under the experiment
// definition's code (so it can call the definition's functions) and, when it
// defines main and/or main_args itself, the procedures "script_<name>" and
// "script_<name>_args" of the script object UserScripts. Calling one runs the
// function on the simulator's machine in the caller's stack context, so it
// gets the caller's arguments and fills the caller's result cell. The
// registry only grows: loading a file again adds its scripts under new ids.
#pragma once

#include "foundation/param/mutable_param.h"
#include "foundation/containers/slist.h"
#include "foundation/text/sstring.h"

class CallbackNode;
class VMachine;
class VMCode;

class UserScripts {
 public:
  // vm and parent are not owned and must outlive the registry.
  UserScripts(VMachine* vm, VMCode* parent);
  ~UserScripts();
  UserScripts(const UserScripts&) = delete;
  UserScripts& operator=(const UserScripts&) = delete;

  // Adds every `script` object of the file; invalid scripts are logged and skipped.
  void loadScript(const char* path);
  // Loads the files of dir ending with suffix, in byte order of their names.
  void autoload(const char* dir, const char* suffix);
  // Runs the script of procedure entry i (an index of the table).
  void callScript(int i);

  // The script object "UserScripts".
  MutableParam& getParam() { return param; }

 private:
  // One compiled script; the code's message name points into id.
  struct Script;

  static void called(void* registry, void* unused, intptr_t index);
  // "script_" + the sanitised name, with "_2", "_3" ... until neither it nor its "_args" form is taken.
  SString makeUniqueId(const SString& name);
  int findOrAddGroup(const SString& group);
  void addScript(const SString& name, const SString& code, const SString& help, const SString& group);

  PtrListTempl<VMCode*> procedureCodes;  // one per procedure entry, in entry order
  PtrListTempl<Script*> scripts;         // every valid script loaded (owned)
  VMachine* vm;
  VMCode* parent;
  MutableParam param;
  CallbackNode* callNode;  // owned by param.onSetOrCall
  const int firstProcedureIndex;
};
