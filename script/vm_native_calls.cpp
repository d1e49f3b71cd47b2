// script/vm_native_calls.cpp - VMachine's calls of native procedures (kept at their sites or looked up) and functions.
//
// Sections: the arguments of a native call; a kept procedure's call; a
// looked-up procedure's call and its argument count; the call instruction
// (execNativeCall, execCall); their instantiations.
#include "script/classes/function_reference_object.h"
#include "script/vm_handler_groups_internal.h"
#include "script/vm_operands_internal.h"
#include "script/vm_position_internal.h"
#include "script/vm_step_internal.h"
#include "foundation/param/procedure_signature.h"
#include "script/vm_code.h"
#include <cstring>
#include <memory>

using namespace vm_step;

template <int Count, typename Invoke>
[[gnu::always_inline]] inline void VMachine::callWithArguments(VMWord word, Invoke invoke) {
  if constexpr (Count == 0) {
    ExtValue* top = stackCell(getStackPointer());
    invoke(top, top);
  } else {
    // Claimed before the operands are read: a getter among them may run a
    // script that makes native calls of its own.
    if (nativeCallDepth == (int)argumentBlocks.size())
      argumentBlocks.push_back(std::make_unique<ExtValue[]>(INLINE_ARGUMENTS));
    ExtValue* arguments = argumentBlocks[nativeCallDepth++].get();
    // The block's cells are null between calls: copied into, not assigned to.
    for (int i = 0; i < Count; i++) {
      ExtValue temp;
      std::construct_at(&arguments[Count - 1 - i], *getOperand(instructionMode(word, 1 + i), false, temp));
    }
    invoke(arguments, stackCell(getStackPointer()));
    // Null again for the next call, and nothing held past this one: the
    // given arguments, then any other cell the procedure wrote, mostly none,
    // which one test of all the types finds (TypeNull is 0).
    for (int i = 0; i < Count; i++) {
      std::destroy_at(&arguments[i]);
      std::construct_at(&arguments[i]);
    }
    int written = TypeNull;
#pragma GCC unroll 16
    for (int i = Count; i < INLINE_ARGUMENTS; i++) written |= arguments[i].getType();
    if (written != TypeNull) [[unlikely]]
      for (int i = Count; i < INLINE_ARGUMENTS; i++) arguments[i].setNull();
    nativeCallDepth--;
  }
}

template <int M, int Count>
[[gnu::always_inline]] inline bool VMachine::callKeptProcedure(VMWord word) {
  const ExtValue* cell = nullptr;
  CellObject site;
  // A read-only object takes callReadOnly's checks.
  const VMWord* cache = writableSite<M>(*this, position.pc, site, &cell);
  if (!cache) return false;
  const ParamEntry* row = keptProcedure(site.describer, site.mark, cache);
  if (!row || (!row->function.classProcedure && !site.target)) return false;
  const VMWord keptRow = cache[1];
  // The object in a cell is held while its procedure runs, which may drop it.
  ExtObject holder;
  if constexpr (M != MODE_MEMBER_NAME) holder = cell->asObject();
  position.pc = const_cast<VMWord*>(cache) + 2;
  callWithArguments<Count>(word, [&](ExtValue* arguments, ExtValue* result) __attribute__((always_inline)) {
    // A getter among the arguments may have run a script that changed the
    // rows or dropped the target: the row is used only while it stands.
    // Cells, numbers and constants run no code.
    bool readMember = false;
    for (int i = 1; i <= Count; i++) readMember |= isMember(instructionMode(word, i));
    void* target = !readMember                 ? site.target
                   : site.mark == BOUND_STAMP ? holder.getObject()
                                              : site.describer->fieldTarget();
    if (!readMember || (stampHit(site.describer, site.mark, keptRow) && (target || row->function.classProcedure)))
        [[likely]] {
      runProcedure(row, target, arguments, result);
      return;
    }
    Param access;
    ParamInterface* object = M == MODE_MEMBER_NAME ? site.describer : holder.getParamInterface(access);
    object->call((int)(keptRow & INDEX_MASK), arguments, result);
  });
  return true;
}

template <int M, int Count>
void VMachine::callFoundProcedure(VMWord word) {
  withMember<M>([this, word](ParamInterface* object, int index, bool readOnly) __attribute__((always_inline)) {
    // A call that carries its argument count gets the arguments its
    // procedure declares, from the left; only a site whose count is the
    // row's keeps the row, so the calls of a kept row need no check.
    const int given = Count == 0 && index >= 0 ? stackArgumentCount(word) : -1;
    const int declared = given < 0 ? -1 : procedureArgumentCount(object->getType(index));
    const bool exact = declared < 0 || declared == given;
    if constexpr (M - (M & 1) == MODE_MEMBER_NAME) {
      // The row is kept once the index is kept with a stamp (the cache words end the operand).
      VMWord* cache = position.pc - 2;
      if (index >= 0 && exact && cache[1] > INDEX_MASK && cache[0] == 0)
        cache[0] = reinterpret_cast<VMWord>(object->getProcedureRow(index));
    }
    callWithArguments<Count>(word, [&](ExtValue* arguments, ExtValue* result) {
      int called = index;
      if (index < 0 || (!exact && (called = boundProcedure(object, index, arguments, given)) < 0))
        result->setInvalid();
      else
        callParamInterface(object, called, arguments, result, readOnly);
    });
  });
}

int VMachine::boundProcedure(ParamInterface* object, int index, ExtValue*& arguments, int given) {
  const char* id = object->getId(index);
  ArgumentRange declared = procedureArguments(object, id);
  if (declared.fewest < 0) return index;
  // The row of the id that declares the most arguments up to those given.
  int best = -1, bestCount = -1;
  for (int i = 0, count = object->getPropCount(); i < count; i++) {
    const char* rowId = object->getId(i);
    int rowCount = rowId && strcmp(rowId, id) == 0 ? procedureArgumentCount(object->getType(i)) : -1;
    if (rowCount <= given && rowCount > bestCount) {
      best = i;
      bestCount = rowCount;
    }
  }
  if (bestCount == given) return best;
  SString mismatch = argumentMismatch(nameOf(object), id, declared, given);
  if (best < 0) {
    logPrintf("VMachine", "call", LOG_ERROR, "%s", mismatch.c_str());
    return -1;
  }
  logPrintf("VMachine", "call", LOG_WARN, "%s: the extra ones are dropped", mismatch.c_str());
  // Cell 0 holds the last argument: the first ones start past the extra ones.
  if (bestCount > 0) arguments += given - bestCount;
  return best;
}

template <int M, int Count>
bool VMachine::execNativeCall(VMWord word, VMWord* instructionEnd) {
  bool kept = false;
  if constexpr (M - (M & 1) == MODE_MEMBER_NAME) kept = callKeptProcedure<M, Count>(word);
  if (!kept) callFoundProcedure<M, Count>(word);
  position.pc = instructionEnd;
  if (callbackStopped) {
    // Going on would call the stopped function again (a sort's next
    // comparison), each call getting a fresh limit window.
    callbackStopped = false;
    stopped = true;
    return false;
  }
  return true;
}

bool VMachine::execCall(VMWord word, VMWord* instructionEnd) {
  int mode = instructionMode(word, 0);
  // A call the compiler bound goes straight in; one with its count is bound first.
  auto enter = [&](JumpTarget target) {
    const int given = stackArgumentCount(word);
    return given < 0 ? pushRecord(instructionEnd) && jumpTo(target) : enterFunction(target, instructionEnd, given);
  };
  if (isMember(mode))
    return forMemberMode(mode, [&](auto m) {
      constexpr int M = decltype(m)::value;
      switch (argumentCount(word)) {
        case 0: return execNativeCall<M, 0>(word, instructionEnd);
        case 1: return execNativeCall<M, 1>(word, instructionEnd);
        case 2: return execNativeCall<M, 2>(word, instructionEnd);
        default: return execNativeCall<M, 3>(word, instructionEnd);
      }
    });
  if (mode == MODE_LOCAL_LABEL) {
    VMWord* target = reinterpret_cast<VMWord*>(*position.pc);
    return pushRecord(instructionEnd) && branch(target);
  }
  if (mode == MODE_FUNCTION) {
    JumpTarget target(position.pc);
    position.pc = instructionEnd;
    if (VMCode::resolveJumpTarget(target, position.code)) return enter(target);
    const SString* targetName = target.getNameConstant()->getStringPtr();
    logPrintf("VMachine", "call", LOG_ERROR, "Unresolved function or label: '%s'",
              targetName ? targetName->c_str() : "");
    stackCell(getStackPointer())->setInvalid();  // the result cell, or a stale value would pass as the result
    return true;
  }
  ExtValue temp;
  JumpTargetObject* reference = JumpTargetObject::fromObject(*getOperand(mode, false, temp));
  position.pc = instructionEnd;
  if (!reference) {
    stackCell(getStackPointer())->setInvalid();
    return true;
  }
  if (reference->isCurrent()) {
    JumpTarget target = reference->getTarget();
    if (VMCode::resolveJumpTarget(target, reference->getCode())) return enter(target);
  }
  const SString* targetName =
      reference->isCurrent() ? reference->getTarget().getNameConstant()->getStringPtr() : nullptr;
  logPrintf("VMachine", "call", LOG_ERROR, "unresolved label '%s'", targetName ? targetName->c_str() : "");
  stackCell(getStackPointer())->setInvalid();
  return true;
}

template bool VMachine::handle<&VMachine::execCall>(VMachine&, VMWord, VMWord*);
#define VM_NATIVE_CALL_INSTANCE(m, count) \
  template bool VMachine::handle<&VMachine::execNativeCall<m, count>>(VMachine&, VMWord, VMWord*);
VM_NATIVE_CALL_HANDLERS(VM_NATIVE_CALL_INSTANCE)
