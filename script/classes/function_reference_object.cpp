// script/classes/function_reference_object.cpp - VMachine::JumpTargetObject, the script class FunctionReference.
#include "script/classes/function_reference_object.h"

#include "foundation/value/ext_value.h"
#include "foundation/param/param.h"
#include "script/vm_code.h"

namespace {

constexpr ParamEntry functionReferenceTable[] = {
    {"FunctionReference", 1, 0, "FunctionReference",
     "A reference to a script function, made with the operator function (function abc) "
     "and called with the call operator (call(f)(arguments)).",
     0, nullptr, nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
static_assert(paramFieldCountMatches(functionReferenceTable));

}  // namespace

// A null code leaves codeAlive empty, and an empty weak pointer counts as expired, so isCurrent is
// false for such a reference.
VMachine::JumpTargetObject::JumpTargetObject(VMachine* vm, VMCode* code, VMWord* target)
    : vm(vm),
      code(code),
      codeAlive(code ? code->lifetime() : std::weak_ptr<const void>()),
      target(target),
      generation(code ? code->getGeneration() : 0) {}

// The order matters: code is a plain pointer and may dangle, so its lifetime token is tested
// before getGeneration or contains touches it. The last two tests cover the first and the third
// word of the operand, target and target + 2.
bool VMachine::JumpTargetObject::isCurrent() const {
  return code && !codeAlive.expired() && code->getGeneration() == generation && code->contains(target) && code->contains(target + 2);
}

VMachine::JumpTargetObject* VMachine::JumpTargetObject::fromObject(const ExtValue& value) {
  return static_cast<JumpTargetObject*>(static_cast<DestrBase*>(value.getObjectTarget("FunctionReference", true)));
}

const ParamEntry* VMachine::JumpTargetObject::getParamTable() { return functionReferenceTable; }

// One Param, built on first use, serves all function references, since the table holds just the
// class entry and no fields that would need a bound object.
Param& VMachine::JumpTargetObject::getStaticParam() {
  static Param param(functionReferenceTable);
  return param;
}

ExtObject VMachine::JumpTargetObject::makeDynamicObject(JumpTargetObject* reference) {
  return ExtObject::refCounted(reference, &getStaticParam());
}
