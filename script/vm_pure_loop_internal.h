// script/vm_pure_loop_internal.h - VMachine::pureLoop: pure instructions and fused sequences inline, pc in a register.
//
// Sections: the code range; calls by name and returns inside the running
// code (pureCallByName, pureReturn); the loop (pureLoop). Its two variants,
// counted and not, are each a file's only large function: vm_pure_loop.cpp
// and vm_pure_loop_counted.cpp compile them side by side.
#pragma once

#include "script/vm_decoded_instruction_internal.h"
#include "script/vm_handler_groups_internal.h"
#include "script/vm_local_parts_internal.h"
#include "script/vm_position_internal.h"
#include "script/vm_pure_handlers_internal.h"
#include "script/vm_pure_sequences_internal.h"
#include "script/vm_whole_forms_internal.h"
#include "script/vm_code.h"
#include "script/vmachine.h"
#include <algorithm>
#include <atomic>

inline VMachine::CodeRange::CodeRange(const VMCode& code)
    : begin(reinterpret_cast<uintptr_t>(code.begin())), size(reinterpret_cast<uintptr_t>(code.end()) - begin) {}

namespace vm_step {

// A call by name whose next calls would be looked up or go elsewhere too:
// step makes them from now on. Out of the pure loop's many inline calls.
[[gnu::cold, gnu::noinline]] inline void leaveCallsToStep(VMWord word, std::atomic<uint64_t>& entry) {
  entry.store(decodedEntry(word, DecodedInstruction::operandWords(entry.load(std::memory_order_relaxed)), H_CALL),
              std::memory_order_relaxed);
}

}  // namespace vm_step

// As execCall's resolveJumpTarget, pushRecord and jumpTo, for a target in the
// running code and a record that needs no growing. The position's code and
// generation stay, and the loop keeps its pc: only the record and the name change.
inline VMWord* VMachine::pureCallByName(VMachine& vm, VMWord* operands, VMWord word, const CodeRange& code,
                                 std::atomic<uint64_t>& entry) {
  using namespace vm_step;
  // Only a target already resolved: a lookup may compile the codes it searches.
  JumpTarget target(operands);
  VMWord* address = target.getAddress();
  if (!address) return nullptr;
  VMCode* running = vm.position.code;
  if (target.getCode() != running || running->getImports().size() != 0) {
    leaveCallsToStep(word, entry);
    return nullptr;
  }
  const int depth = vm.callDepth;
  if (!code.contains(address) || depth >= vm.callRoom) return nullptr;
  // A call as compiled has no operands but the target's three words.
  constexpr VMWord plainCall = makeInstruction(OP_CALL, MODE_FUNCTION, MODE_NONE, MODE_NONE, MODE_NONE);
  const int words =
      word == plainCall ? 3 : DecodedInstruction::operandWords(entry.load(std::memory_order_relaxed));
  CallRecord* record = &vm.callStack[depth];
  record->position = {operands + words, running, vm.position.generation};
  vm.callDepth = depth + 1;
  const SString* name = target.getNameConstant()->getStringPtr();
  vm_position::copyName(record[1].functionName, name ? *name : SString::empty());
  return address;
}

// As popCallRecord, when the next step would find the position right.
inline VMWord* VMachine::pureReturn(VMachine& vm, VMWord*, VMWord, const CodeRange&, std::atomic<uint64_t>&) {
  if (!vm.returnsInline()) return nullptr;
  return vm.callStack[--vm.callDepth].position.pc;
}

// Held in memory, not in a register: the pure loop's code range, entry
// distance and code, read at a jump, a dispatch and step's handler, leave the
// registers to the values read everywhere (a run's registers spilled the
// dispatch's values).
namespace vm_step {

template <typename T>
[[gnu::always_inline]] inline void keepInMemory(T& value) {
  asm volatile("" : : "r"(&value));
}

}  // namespace vm_step

// Each variant is a function of its own, with everything it calls inline: in
// one function the two loops' cases would crowd each other out of registers.
template <bool Counted>
[[gnu::flatten, gnu::noinline]] bool VMachine::pureLoop(VMWord* pc, VMCode* code, std::atomic<uint64_t>* decoded) {
  using namespace vm_step;
  CodeRange range(*code);
  keepInMemory(range);
  keepInMemory(code);
  // Under limits each instruction counts a step, as checkLimits does; the step
  // at which it would do more (a warning, the limit, a clock reading) is left to it.
  const int64_t counter = window.counter;
  int64_t budget = 0;  // instructions that may run here
  if constexpr (Counted) {
    int64_t event = INT64_MAX;
    if (window.warnSteps > counter) event = window.warnSteps;
    if (window.stepLimit > counter) event = std::min<int64_t>(event, window.stepLimit);
    if (window.nextClockCheck > 0) event = std::min<int64_t>(event, window.nextClockCheck);
    budget = event - counter - 1;
  }
  const int64_t start = budget;
  // Entries and words are both 8 bytes: a word's entry lies a fixed distance
  // away, one load from pc.
  static_assert(sizeof(VMWord) == sizeof(std::atomic<uint64_t>));
  uintptr_t toEntry = reinterpret_cast<uintptr_t>(decoded) - reinterpret_cast<uintptr_t>(code->begin());
  keepInMemory(toEntry);
  auto slotAt = [&toEntry](VMWord* at) -> std::atomic<uint64_t>& {
    return *reinterpret_cast<std::atomic<uint64_t>*>(reinterpret_cast<uintptr_t>(at) + toEntry);
  };
  for (;;) {
    // The pure instructions in a loop of their own, which calls nothing, so
    // that what it uses stays in registers.
    for (;;) {
      if (stackPointerFails(*this)) goto stop;
    checked:
      if constexpr (Counted)
        if (budget <= 0) goto stop;
      // The entry past the last word is 0, as the end of the code (pc lies in
      // it or just past it: a jump is checked, an instruction's words are).
      auto& slot = slotAt(pc);
      const uint64_t entry = slot.load(std::memory_order_relaxed);
      const VMWord word = static_cast<int32_t>(entry);
      VMWord* next;
      // Entries are made by decode alone: no range check. An entry from
      // another word, or none, is left to step.
      switch (DecodedInstruction::inlineCase(entry)) {
// Runs a pure handler of the word at pc, or hands it over: `handOver;`.
#define PURE_RUN(handler, word, slot, handOver)     \
  next = handler(*this, pc + 1, word, range, slot); \
  if (!next) handOver;                              \
  pc = next;                                        \
  if constexpr (Counted) budget--;
#define PURE_CASE(index, handler)                    \
  case inlineCases[index]:                           \
    if (*pc != word) break;                          \
    PURE_RUN(handler, word, slot, break)             \
    if constexpr (leavesStackPointer(index)) goto checked; \
    continue;
        PURE_INLINE_HANDLERS(PURE_CASE)
#undef PURE_CASE
// A sequence's case: its whole form or its first part (runSequence), the
// loop going on as it ended.
#define PURE_SEQUENCE_LABEL(...) case sequenceCase<__VA_ARGS__>():
#define PURE_SEQUENCE_BODY(...)                                                                   \
  if (*pc != word) break;                                                                         \
  switch (runSequence<Counted, __VA_ARGS__>(*this, pc, budget, word, range, slot)) {              \
    case SequenceEnd::handOver: break;                                                            \
    case SequenceEnd::checked: goto checked;                                                      \
    case SequenceEnd::next: continue;                                                             \
  }                                                                                               \
  break;
#define PURE_SEQUENCE_CASE(...) PURE_SEQUENCE_LABEL(__VA_ARGS__) PURE_SEQUENCE_BODY(__VA_ARGS__)
// In the counted loop the cases of a group share the body of its last,
// which reads the comparison from its word: one body to compile, not six, at
// the cost of a few instructions a test. The loop without limits keeps six.
#define PURE_GROUP_MEMBER(...)                                                                    \
  PURE_SEQUENCE_LABEL(__VA_ARGS__)                                                                \
  if constexpr (!Counted) {                                                                       \
    PURE_SEQUENCE_BODY(__VA_ARGS__)                                                               \
  }                                                                                               \
  [[fallthrough]];
#define PURE_GROUP_CASE(S, Q, SHAPE, ...) \
  EACH_CONDITION_THEN(PURE_GROUP_MEMBER, PURE_SEQUENCE_CASE, Q, SHAPE, __VA_ARGS__)
// A group whose form reads the comparison: the body of its last in both loops.
#define PURE_SHARED_GROUP_CASE(S, Q, SHAPE, ...) \
  EACH_CONDITION_THEN(PURE_SEQUENCE_LABEL, PURE_SEQUENCE_CASE, Q, SHAPE, __VA_ARGS__)
#define PURE_SEQUENCE_PART(index, word, pure, local) PurePart<index, word, pure, local>
        PURE_SEQUENCE_GROUPS(PURE_SEQUENCE_CASE, PURE_SEQUENCE_PART, PURE_GROUP_CASE, PURE_SHARED_GROUP_CASE)
#undef PURE_SEQUENCE_PART
#undef PURE_SHARED_GROUP_CASE
#undef PURE_GROUP_CASE
#undef PURE_GROUP_MEMBER
#undef PURE_SEQUENCE_CASE
#undef PURE_SEQUENCE_BODY
#undef PURE_SEQUENCE_LABEL
#undef PURE_RUN
        case 0: break;
        // Never made: it makes the case table span every number, so the
        // switch needs no range check.
        case DecodedInstruction::LAST_INLINE_CASE: goto stop;
        default: __builtin_unreachable();
      }
      break;
    }
    if constexpr (Counted) {
      break;
    } else {
      // As runSteps would run it, with what runSteps checks after it: a native
      // call, or a call into another code and the return, stays in the loop.
      // The entry read again (held across the switch, it took a stack slot at
      // every dispatch): as step finds it, after a pure handler that handed over.
      const uint64_t entry = slotAt(pc).load(std::memory_order_relaxed);
      const VMWord word = static_cast<int32_t>(entry);
      if (!(entry >> DecodedInstruction::WORDS_SHIFT) || *pc != word) break;  // not decoded yet, or the end
      position.pc = pc + 1;
      if (!handler(DecodedInstruction::handler(entry))(*this, word, pc + 1 + DecodedInstruction::operandWords(entry)))
        return false;
      pc = position.pc;
      if (trace || window.tooManyErrors || window.counter) return true;
      if (position.code != code) {
        code = position.code;
        decoded = code ? code->decodedInstruction(code->begin()) : nullptr;
        if (!decoded) return true;
        range = CodeRange(*code);
        toEntry = reinterpret_cast<uintptr_t>(decoded) - reinterpret_cast<uintptr_t>(code->begin());
      }
      if (code->getGeneration() != position.generation || !code->contains(pc)) return true;
    }
  }
stop:
  position.pc = pc;
  if constexpr (Counted) window.counter = counter + (start - budget);
  return true;
}
