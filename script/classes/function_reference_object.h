// script/classes/function_reference_object.h - VMachine::JumpTargetObject, the script class FunctionReference.
//
// A callable reference to a script function: the call-by-name operand inside
// the code that made it. It owns nothing; it stays callable while that code
// lives and keeps the words it had when the reference was made.
#pragma once

#include "foundation/value/destr_base.h"
#include "foundation/value/ext_object.h"
#include "script/jump_target_internal.h"
#include "script/vmachine.h"
#include <cstdint>
#include <memory>

class ExtValue;
class Param;
struct ParamEntry;

class VMachine::JumpTargetObject : public DestrBase {
 public:
  // target: the three words of a call-by-name operand inside code.
  JumpTargetObject(VMachine* vm, VMCode* code, VMWord* target);

  VMachine* getMachine() const { return vm; }
  VMCode* getCode() const { return code; }
  // False when the code was destroyed or its words discarded since the
  // reference was made.
  bool isCurrent() const;
  JumpTarget getTarget() const { return JumpTarget(target); }

  // The function reference a value holds, or null (with the class warning).
  static JumpTargetObject* fromObject(const ExtValue& value);
  static const ParamEntry* getParamTable();
  static Param& getStaticParam();
  static ExtObject makeDynamicObject(JumpTargetObject* reference);

 private:
  VMachine* vm;
  VMCode* code;
  std::weak_ptr<const void> codeAlive;
  VMWord* target;
  uint32_t generation;  // of code at creation
};
