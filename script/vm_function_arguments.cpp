// script/vm_function_arguments.cpp - VMachine binding a call's pushed arguments to a script function's parameters.
//
// A function reads its parameters counted from the stack top, the last one
// on top, and leaves its result in the top cell it started with. A call that
// pushed another count than the function declares is bound from the left
// here: the declared ones of too many move up to the top cell; missing ones
// are pushed as nulls above the given ones, and the function then returns
// through a lift that moves its result down into the caller's cell. Either
// way the caller's cleanup finds the stack as it left it.
#include "script/vmachine.h"

#include "foundation/log/log.h"
#include "script/callee_arguments_internal.h"
#include "script/vm_code.h"
#include "script/vm_position_internal.h"
#include <algorithm>

int VMachine::argumentsBound(JumpTarget target, int declared, int given) {
  if (given <= declared) return given;
  const SString* name = target.getNameConstant()->getStringPtr();
  logPrintf("VMachine", "call", LOG_WARN, "%s",
            droppedArgumentsWarning(name ? name->c_str() : "", declared, given).c_str());
  return declared;
}

bool VMachine::enterFunction(JumpTarget target, VMWord* instructionEnd, int given) {
  const int declared = given < 0 ? -1 : target.getCode()->parameterCount(target.getAddress());
  if (declared < 0 || declared == given) return pushRecord(instructionEnd) && jumpTo(target);
  const int32_t sp = getStackPointer();
  const int bound = argumentsBound(target, declared, given);
  if (bound < given) {
    for (int i = 0; i < bound; i++) *stackCell(sp + i) = *stackCell(sp + i + given - bound);
    return pushRecord(instructionEnd) && jumpTo(target);
  }
  if (sp - (declared - std::max(given, 1)) <= 9) {
    reportStackOverflow();
    stopped = true;
    return false;
  }
  // A call of no arguments pushed an empty cell for the result: the function may read it as its first parameter.
  const int lift = sp - nullParameters(sp, declared, given, given == 0);
  if (lift == 0) return pushRecord(instructionEnd) && jumpTo(target);
  if (!pushRecord(instructionEnd)) return false;
  // The lift's record, between the caller's and the function: a return goes through it.
  positionName() = SString::empty();
  VMCode* code = resultLift(lift);
  if (!pushRecord(nullptr)) return false;
  callStack[callDepth - 1].position = {code->begin(), code, code->getGeneration()};
  return jumpTo(target);
}

VMCode* VMachine::resultLift(int cells) {
  if ((int)resultLifts.size() <= cells) resultLifts.resize(cells + 1);
  std::unique_ptr<VMCode>& lift = resultLifts[cells];
  if (lift) return lift.get();
  lift = std::make_unique<VMCode>();
  // xmove s0,s<cells>; add <cells>,m0; return
  for (VMWord word : {makeInstruction(OP_XMOVE, MODE_OFFSET, MODE_OFFSET, 0, 0), VMWord(0), VMWord(0), VMWord(0),
                      VMWord(cells), makeInstruction(OP_ADD, MODE_IMMEDIATE, MODE_REGISTER, 0, 0), VMWord(cells),
                      VMWord(0), makeInstruction(OP_RETURN, 0, 0, 0, 0)})
    lift->push(word);
  lift->hidePosition = true;
  lift->hideName = true;
  lift->setStatus(VMCode::COMPILED);
  return lift.get();
}
