// script/vm_whole_forms_internal.h - the fused sequences computed as a whole, and the run of a sequence.
//
// Sections: number fields of cached sites; a field read and a field write; a
// quick call of a variable's procedure; a member of a fetched object; a test
// and its branch; a computed test; a loop's step; the local forms run in a
// row; the checks decoding makes (wholeFormFits); a sequence's run (runSequence).
// The forms of the runs that copy cells (two pushes, an index write) are in
// vm_whole_copies_internal.h, those of a vector literal and of a read at a
// constant index in vm_vector_forms_internal.h, a Vector's index read as a
// quick call in vm_vector_reads_internal.h (and with the test of its element
// in vm_vector_read_test_internal.h), s += x * y in vm_product_sum_internal.h, v[j] = t with its pushes
// in vm_pushed_index_write_internal.h.
#pragma once

#include "script/vm_local_parts_internal.h"
#include "script/vm_member_cache_internal.h"
#include "script/vm_pure_handlers_internal.h"
#include "script/vm_pure_sequences_internal.h"
#include "script/vm_product_sum_internal.h"
#include "script/vm_pushed_index_write_internal.h"
#include "script/vm_vector_reads_internal.h"
#include "script/vm_whole_copies_internal.h"
#include "script/vm_vector_forms_internal.h"
#include "script/vm_vector_index_internal.h"
#include "script/vm_vector_read_test_internal.h"
#include "script/vmachine.h"
#include <atomic>
#include <type_traits>

namespace vm_step {

#define PART_WORD(index, word, pure, local) word

// The runs below computed as a whole, in the common case: the cells
// through the stack pointer alone, the stack well inside its bounds, the
// variables above the stack top and the cells written holding no reference
// that could be the last. They leave what the parts would and refuse (null,
// nothing changed) wherever one part would not run; the parts then run one by one.

// As numberFieldPlace, for the object of a cell.
[[gnu::always_inline]] inline char* cachedNumberField(const ExtObject& object, const VMWord* cache) {
  const ParamInterface* describer = object.getParam();
  if (!describer) return nullptr;
  const bool bound = object.getFlags() & ExtObject::FlagBoundObject;
  return numberFieldPlace(describer, bound ? object.getObject() : describer->fieldTarget(),
                          bound ? BOUND_STAMP : OWN_STAMP, cache);
}

// The number at a place numberFieldPlace gave, as an int or a float by its direct word.
[[gnu::always_inline]] inline void readNumberField(const char* storage, VMWord direct, ExtValue& out) {
  static_assert((DIRECT_INT & 1) && !(DIRECT_FLOAT & 1));
  if (direct & 1)
    out.setInt(*reinterpret_cast<const int32_t*>(storage));
  else
    out.setDouble(*reinterpret_cast<const double*>(storage));
}

// The whole forms below check their parts' words, which a decoded entry
// is checked against too; the operands that never change after assembling
// (registers, offsets, constants) their Fits function checks once, as the
// first part is decoded.

// push sA; push sB; move s0,m1; move [m1].x,s0; uniq s0: the object sA
// (kept for the assignment) and its field read from the object sB.
inline bool wholeFieldReadFits(const VMWord* pc) {
  return !(pc[1] | pc[3] | pc[5] | pc[7] | pc[9] | pc[10] | pc[17] | pc[18] | pc[20] | pc[21]) && pc[11] == 1 &&
         pc[13] == 1;
}
[[gnu::always_inline]] inline VMWord* wholeFieldRead(VMachine& vm, VMWord* pc) {
  if (pc[4] != PUSH_CELL(PART_WORD) || pc[8] != TO_REGISTER(PART_WORD) || pc[12] != READ_FIELD(PART_WORD) ||
      pc[19] != UNIQ_CELL(PART_WORD))
    return nullptr;
  ExtValue* pointer = vm.stackCell(0);
  holdsIntAsChecked(*pointer);
  // The cells from the stack top, in bounds: a stack top of 12..511, sA and s(B-1) at most s(511-top).
  const int64_t top = pointer->asInt();
  const uint64_t a = pc[2], b = pc[6], room = VMachine::STACK_SIZE - top;
  if (static_cast<uint64_t>(top - 12) >= VMachine::STACK_SIZE - 12 || a >= room || b > room) return nullptr;
  ExtValue* cells = pointer + top;
  ExtValue* kept = cells + a;
  ExtValue* source = b == 0 ? kept : cells + (b - 1);
  ExtValue* first = cells - 1;
  ExtValue* second = cells - 2;
  if (kept->getType() != TypeObject || source->getType() != TypeObject || !holdsNothing(*first) ||
      !holdsNothing(*second))
    return nullptr;
  const char* storage = cachedNumberField(source->asObject(), pc + 15);
  if (!storage || !vm.stackCell(1)->assignUnlessLast(*source)) return nullptr;
  first->assignUnlessLast(*kept);
  readNumberField(storage, pc[15], *second);
  pointer->setInt(static_cast<int32_t>(top - 2));
  return pc + 22;
}

// move sK,m1; move m[m0++],s0; move s0,[m1].x; inc m0: the number on the
// stack top stored in the field of the object sK, the object kept in m1.
inline bool wholeFieldWriteFits(const VMWord* pc) {
  return !(pc[1] | pc[5] | pc[6] | pc[7] | pc[9] | pc[10] | pc[16]) && pc[3] == 1 && pc[11] == 1;
}
[[gnu::always_inline]] inline VMWord* wholeFieldWrite(VMachine& vm, VMWord* pc) {
  if (pc[4] != POP_CELL(PART_WORD) || pc[8] != WRITE_FIELD(PART_WORD) || pc[15] != DROP_CELL(PART_WORD))
    return nullptr;
  ExtValue* pointer = vm.stackCell(0);
  holdsIntAsChecked(*pointer);
  // In bounds: a stack top below 510 (the loop made it 10 or more), sK at most s(511-top).
  const int64_t top = pointer->asInt();
  const uint64_t k = pc[2];
  if (top >= VMachine::STACK_SIZE - 2 || k - 1 >= static_cast<uint64_t>(VMachine::STACK_SIZE - 1 - top))
    return nullptr;
  ExtValue* value = pointer + top;
  const ExtValue* object = value + k;
  ExtValue* popped = value + 1;
  // The object sK itself, once in m1, is not released last from s1.
  if (object->getType() != TypeObject || object->asObject().isReadOnly() || (k != 1 && !holdsNothing(*popped)))
    return nullptr;
  const VMWord direct = pc[13];
  char* place = direct & DIRECT_WRITE ? cachedNumberField(object->asObject(), pc + 13) : nullptr;
  const ExtValueType type = value->getType();
  const bool intField = direct & 1;
  if (!place || !(type == TypeInt || (type == TypeFloat && !intField))) return nullptr;
  if (!vm.stackCell(1)->assignUnlessLast(*object)) return nullptr;
  popped->assignUnlessLast(*value);
  if (type == TypeFloat) {
    *reinterpret_cast<double*>(place) = value->asDouble();
  } else {
    if (intField)
      *reinterpret_cast<int32_t*>(place) = value->asInt();
    else
      *reinterpret_cast<double*>(place) = value->asInt();
  }
  pointer->setInt(static_cast<int32_t>(top + 2));
  return pc + 17;
}

// A variable's quick call, its result left on the stack top: with Pushes 2,
// push sA; push sB; move s1,m1; call [m1].name; inc m0; move s-1,s0 (in an
// expression; as a statement, with a Remainder the argument: push sA; push
// sB; mod n,s0; move s1,m1; call [m1].name; add 1,m0; xmove s-1,s0); with
// Pushes 1, the argument pushed on the object last computed (b[k][c]): push
// sB; move s1,m1; ...; else from the move on, ending either way. The object
// stays in m1 (mostly already there: no count changes) and its pushed copy
// (Pushes 2) is not made. The
// count of parts run (0: none, nothing changed), pc past them: where the
// quick form refuses, or the move is left a result it reports, the loop
// goes on from that part.
template <int Pushes, bool Remainder, bool Statement>
struct QuickCallLayout {
  static constexpr int before = Pushes + Remainder;  // the parts before the move into m1
  static constexpr int at = 4 * before;              // its word
  static constexpr int end = at + (Statement ? 17 : 16);
};
// The words of the parts after the first, which decoding found there.
template <int Pushes, bool Remainder, bool Statement>
[[gnu::always_inline]] inline bool quickCallWordsFit(const VMWord* pc) {
  constexpr int at = QuickCallLayout<Pushes, Remainder, Statement>::at;
  return (Pushes < 2 || pc[4] == PUSH_CELL(PART_WORD)) && (!Pushes || pc[at] == TO_REGISTER(PART_WORD)) &&
         (!Remainder || pc[8] == MOD_CELL(PART_WORD)) && isCallWord(pc[at + 4], CALL_ON_CELL(PART_WORD)) &&
         (Statement ? pc[at + 9] == DROP_CELLS(PART_WORD) && pc[at + 12] == XMOVE_CELL(PART_WORD)
                    : pc[at + 9] == DROP_CELL(PART_WORD) && pc[at + 11] == MOVE_CELL(PART_WORD));
}
// add s0,sK; move sK,s0; inc m0: the value on the stack top, an int, added
// to the variable sK, also left above the stack top (s += v[i]). Null,
// nothing changed, where a part would not run so.
inline bool wholeResultSumFits(const VMWord* pc) {
  const VMWord k = pc[4];
  return !(pc[1] | pc[2] | pc[3] | pc[6] | pc[8] | pc[9] | pc[11]) && pc[7] == k && k >= 1 &&
         k < VMachine::STACK_SIZE - REGISTER_CELLS;
}
[[gnu::always_inline]] inline VMWord* wholeResultSum(VMachine& vm, VMWord* pc) {
  if (pc[0] != ADD_CELL(PART_WORD) || pc[5] != MOVE_CELL(PART_WORD) || pc[10] != DROP_CELL(PART_WORD)) return nullptr;
  ExtValue* pointer = vm.stackCell(0);
  holdsIntAsChecked(*pointer);
  const int64_t top = pointer->asInt();
  ExtValue* value = localCell(vm, top);
  ExtValue* sum = localCell(vm, top + static_cast<int64_t>(pc[4]));  // in the stack: so is the top below it
  if (!value || !sum || value->getType() != TypeInt || sum->getType() != TypeInt) return nullptr;
  const int32_t total = wrapAdd(sum->asInt(), value->asInt());
  sum->setInt(total);
  value->setInt(total);
  pointer->setInt(static_cast<int32_t>(top + 1));
  return pc + 12;
}

template <int Pushes, bool Remainder, bool Statement, bool Sum = false>
bool wholeQuickCallFits(const VMWord* pc) {
  using Layout = QuickCallLayout<Pushes, Remainder, Statement>;
  constexpr int at = Layout::at, end = Layout::end;
  if ((Pushes && (pc[1] | pc[3])) || (Pushes == 2 && (pc[5] | pc[7]))) return false;
  const auto* divisor = reinterpret_cast<const ExtValue*>(pc[9]);
  if (Remainder && ((pc[10] | pc[11]) || divisor->getType() != TypeInt || divisor->asInt() == 0)) return false;
  if (pc[at + 1] || pc[at + 2] != 1 || pc[at + 3] != 1 || pc[at + 5] != 1 || pc[end - 4] ||
      pc[end - 3] != static_cast<VMWord>(-1) || pc[end - 2] || pc[end - 1])
    return false;
  if constexpr (Statement) {
    const auto* one = reinterpret_cast<const ExtValue*>(pc[at + 10]);
    return !pc[at + 11] && one->getType() == TypeInt && one->asInt() == 1;
  } else {
    return !pc[at + 10] && (!Sum || wholeResultSumFits(pc + end));
  }
}
template <int Pushes, bool Remainder, bool Statement>
[[gnu::always_inline]] inline int wholeQuickCall(VMachine& vm, VMWord*& pc) {
  using Layout = QuickCallLayout<Pushes, Remainder, Statement>;
  constexpr int before = Layout::before, at = Layout::at, end = Layout::end;
  if (!quickCallWordsFit<Pushes, Remainder, Statement>(pc)) return 0;
  // Native code may have changed the divisor since decoding: a 0 is left to the part, which reports it.
  const auto* divisor = reinterpret_cast<const ExtValue*>(pc[9]);
  if (Remainder && (divisor->getType() != TypeInt || divisor->asInt() == 0)) return 0;
  ExtValue* pointer = vm.stackCell(0);
  holdsIntAsChecked(*pointer);
  // In bounds: with two pushes a stack top of 12..511, sA at most s(511-top)
  // and s(B-1) at most s(511-top); with one a top of 11..511, sB at most
  // s(511-top); else a top below 511, the object s1 in the stack.
  const int64_t top = pointer->asInt();
  const uint64_t room = VMachine::STACK_SIZE - top;
  ExtValue* cells = pointer + top;
  ExtValue *object, *argument, *result;
  if constexpr (Pushes == 1) {
    const uint64_t b = pc[2];
    if (static_cast<uint64_t>(top - 11) >= VMachine::STACK_SIZE - 11 || b >= room) return 0;
    object = cells;
    argument = cells + b;
    result = cells - 1;
    // The pushed cell mostly still holds a copy of the object, the result of the read before.
    if (object->getType() != TypeObject || result->getType() == TypeString ||
        !dropsNoLastReference(*result, object) || !holdsNothing(*argument) || argument->isInvalid())
      return 0;
  } else if constexpr (Pushes) {
    const uint64_t a = pc[2], b = pc[6];
    if (static_cast<uint64_t>(top - 12) >= VMachine::STACK_SIZE - 12 || a >= room || b > room) return 0;
    object = cells + a;
    argument = b == 0 ? object : cells + (b - 1);
    result = cells - 2;
    // The pushed cells hold nothing to release; a number or null is pushed as it is.
    if (!holdsNothing(cells[-1]) || !holdsNothing(*result) || !holdsNothing(*argument) || argument->isInvalid() ||
        (Remainder && argument->getType() != TypeInt))
      return 0;
  } else {
    if (top >= VMachine::STACK_SIZE - 1) return 0;
    object = cells + 1;
    argument = result = cells;
    if (argument->getType() == TypeObject) return 0;
  }
  if (object->getType() != TypeObject || object->asObject().isReadOnly()) return 0;
  const CellObject site = cellObject(object->asObject());
  const ParamEntry* row = site.describer ? keptProcedure(site.describer, site.mark, pc + at + 7) : nullptr;
  // A procedure without a quick form is left to the call part, which holds it at the site.
  if (!row || !row->function.quick || !site.target || !vm.stackCell(1)->assignUnlessLast(*object)) return 0;
  if constexpr (Remainder)
    result->setInt(wrapRemainder(argument->asInt(), divisor->asInt()));
  else if constexpr (Pushes)
    result->assignUnlessLast(*argument);
  const bool called = runQuick<Statement>(row, site.target, result, result);
  // The move reads its source with the message: an invalid result is left to it.
  if (called && (Statement || !result->isInvalid()) && result[1].assignUnlessLast(*result)) {
    pointer->setInt(static_cast<int32_t>(top + 1 - Pushes));
    pc += end;
    return before + 4;
  }
  // As far as the parts ran: the object's copy pushed, the call and the stack pointer's inc.
  if constexpr (Pushes == 2) result[1].assignUnlessLast(*object);
  pointer->setInt(static_cast<int32_t>(top - Pushes + called));
  pc += called ? end - 5 : at + 4;
  return before + (called ? 3 : 1);
}

// dec m0; call Obj.name,K; move s0,m1; move [m1].x,s0: a member of the
// object that a fixed object's quick procedure gives for an int K
// (Populations[0].size), where the read's site keeps a quick getter or a
// number field. The object stays in m1 (mostly already there: no count
// changes). The count of parts run (0: none, nothing changed), pc past them:
// the loop goes on from the first part refused.
struct FetchedMemberLayout {
  static constexpr int call = 2, move = 9, read = 13, end = 20;  // the words of each instruction
};
inline bool wholeFetchedMemberFits(const VMWord* pc) {
  constexpr int call = FetchedMemberLayout::call, move = FetchedMemberLayout::move, read = FetchedMemberLayout::read;
  const auto* argument = reinterpret_cast<const ExtValue*>(pc[call + 6]);
  return !pc[1] && !(pc[move + 1] | pc[move + 2]) && pc[move + 3] == 1 && pc[read + 1] == 1 &&
         !(pc[read + 5] | pc[read + 6]) && argument->getType() == TypeInt;
}
[[gnu::always_inline]] inline int wholeFetchedMember(VMachine& vm, VMWord*& pc) {
  constexpr int call = FetchedMemberLayout::call, move = FetchedMemberLayout::move, read = FetchedMemberLayout::read,
                end = FetchedMemberLayout::end;
  if (pc[call] != CALL_FIXED_WITH_NUMBER(PART_WORD) || pc[move] != TO_REGISTER(PART_WORD) ||
      pc[read] != READ_MEMBER(PART_WORD))
    return 0;
  const auto* argument = reinterpret_cast<const ExtValue*>(pc[call + 6]);
  ExtValue* pointer = vm.stackCell(0);
  holdsIntAsChecked(*pointer);
  // The reserved cell inside the stack, where the stack pointer check after the dec passes.
  const int64_t top = int64_t{pointer->asInt()} - 1;
  if (static_cast<uint64_t>(top - REGISTER_CELLS) >= VMachine::STACK_SIZE - REGISTER_CELLS) return 0;
  ExtValue* result = pointer + top;
  auto* describer = reinterpret_cast<ParamInterface*>(pc[call + 1]);
  if (!describer || pc[call + 2] || result->getType() == TypeObject) return 0;
  void* target = describer->fieldTarget();
  // A procedure without a quick form is left to the call part, which holds it at the site.
  const ParamEntry* row = keptProcedure(describer, OWN_STAMP, pc + call + 4);
  if (!row || !row->function.quick || !target) return 0;
  ExtValue copy = *argument;  // an int: the quick form writes the result cell alone
  if (!row->function.quick(target, &copy, result)) return 0;
  pointer->setInt(static_cast<int32_t>(top));
  ExtValue* held = vm.stackCell(1);
  if (!held->assignUnlessLast(*result)) {
    pc += move;
    return 2;
  }
  const CellObject site = result->getType() == TypeObject ? cellObject(result->asObject()) : CellObject{};
  const VMWord* cache = pc + read + 3;
  const ParamEntry* getter = site.describer ? keptGetter(site.describer, site.mark, site.target, cache) : nullptr;
  const char* storage = site.describer && !getter ? numberFieldPlace(site.describer, site.target, site.mark, cache)
                                                  : nullptr;
  if (getter ? !getter->function.quickGetter : !storage) {
    pc += read;
    return 3;
  }
  // Not the object's last reference: m1 holds it too.
  const bool readOnly = result->asObject().isReadOnly();
  result->releaseUnlessLast();
  if (getter) {
    ParamInterface::readGetterRow(getter, site.target, *result);
    if (readOnly) setReadOnly(*result);
  } else {
    readNumberField(storage, cache[0], *result);
  }
  pc += end;
  return 4;
}

// The instructions of a test after its push (TEST_BRANCHES): the comparison,
// against a constant or (rightCell) the cell below the pushed one, and the branch.
constexpr VMWord testSetWord(int condition, bool rightCell) {
  return makeInstruction(OP_SETIF, MODE_OFFSET, MODE_CONDITION + condition, rightCell ? MODE_OFFSET : MODE_CONSTANT,
                         MODE_OFFSET);
}
constexpr VMWord testBranchWord(bool branchIs) {
  return branchIs ? conditionWord(MODE_POP, OperatorEqual, MODE_CONSTANT)
                  : zeroConditionWord(OperatorLooseEqual, MODE_POP);
}
inline constexpr int ANY_CONDITION = -1;
// The comparison of a test's setif word: Condition, or (ANY_CONDITION) any
// of the six; -1 for another word.
template <int Condition>
[[gnu::always_inline]] inline int testCondition(VMWord word, bool rightCell) {
  if constexpr (Condition != ANY_CONDITION) return word == testSetWord(Condition, rightCell) ? Condition : -1;
  const int condition = instructionMode(word, 1) - MODE_CONDITION;
  return static_cast<unsigned>(condition) <= OperatorLess && word == testSetWord(condition, rightCell) ? condition
                                                                                                     : -1;
}
// x condition y, where condition is Condition, or (ANY_CONDITION) one of the
// six read at run time: which of less, equal and greater each holds for,
// three bits a condition, without a branch.
template <int Condition>
[[gnu::always_inline]] inline bool holdsBetween(int condition, int32_t x, int32_t y) {
  if constexpr (Condition != ANY_CONDITION) return holds(Condition, x, y);
  constexpr uint32_t outcomes = [] {
    uint32_t bits = 0;
    for (int c = 0; c <= OperatorLess; c++)
      for (int outcome = 0; outcome < 3; outcome++)
        if (holds(c, outcome - 1, 0)) bits |= 1u << (3 * c + outcome);
    return bits;
  }();
  const int outcome = (x > y) - (x < y) + 1;
  return (outcomes >> (3 * condition + outcome)) & 1;
}
struct TestShape {
  int condition = -1;  // none: the parts are not a test after its push
  bool field = false, rightCell = false, branchIs = false, pair = false;
};
template <typename... Parts>
constexpr TestShape testShape() {
  constexpr VMWord words[] = {Parts::word..., 0};  // a third word for the shortest runs, a part of none
  constexpr int n = sizeof...(Parts);
  for (int condition : {OperatorEqual, OperatorNotEqual, OperatorGreaterEq, OperatorLessEq, OperatorGreater, OperatorLess})
    for (bool field : {false, true})
      for (bool rightCell : {false, true})
        for (bool branchIs : {false, true})
          for (bool pair : {false, true}) {
            const VMWord* test = words + pair;  // after the left side's push (pair) the test as without
            if (n == (rightCell ? 4 : 3) + pair && (!pair || (rightCell && !field && words[0] == PUSH_CELL(PART_WORD))) &&
                test[0] == (field ? PUSHED_FIELD(PART_WORD) : PUSH_CELL(PART_WORD)) &&
                test[1] == testSetWord(condition, rightCell) && words[n - 1] == testBranchWord(branchIs) &&
                (!rightCell || test[2] == DROP_CELL(PART_WORD)))
              return {condition, field, rightCell, branchIs, pair};
          }
  return {};
}

// A test on ints as a whole: push sA, or a fixed object's int field pushed;
// setif s0,c,K,s0, or setif s1,c,s0,s1; inc m0 (rightCell: against the cell
// below, which Pair pushes first: push sL; push sA; ...); the branch on the
// popped result, if m[m0++],==,K,:end (branchIs) or if ~=,m[m0++],:else. The
// cells and m0 end as the parts leave them: the pushed cell holds the result
// (rightCell: the value, the cell below the result). Null, nothing changed, wherever a part would not run so. The
// comparison c is Condition, or (ANY_CONDITION) read from its word, so that
// the six tests of a group can share one form.
template <bool Field, bool RightCell, bool BranchIs, bool Pair>
struct TestLayout {
  static constexpr int set = (Field ? 7 : 4) + (Pair ? 4 : 0);  // the words of each instruction
  static constexpr int drop = set + (RightCell ? 7 : 6);
  static constexpr int branch = drop + (RightCell ? 2 : 0);
  static constexpr int end = branch + (BranchIs ? 4 : 3);
};
template <bool Field, bool RightCell, bool BranchIs, bool Pair>
bool wholeTestFits(const VMWord* pc) {
  static_assert(!Pair || (RightCell && !Field));
  using Layout = TestLayout<Field, RightCell, BranchIs, Pair>;
  constexpr int set = Layout::set, drop = Layout::drop, branch = Layout::branch;
  // Every register m0; the comparison's cells s0, s0 (rightCell: s1, s0, s1).
  VMWord registers = pc[Field ? 6 : 1] | pc[set + 1] | pc[branch + 1];
  if constexpr (!Field) registers |= pc[3];
  if constexpr (Pair) registers |= pc[5] | pc[7];
  if constexpr (RightCell)
    registers |= pc[set + 3] | pc[set + 5] | pc[drop + 1] | (pc[set + 2] - 1) | pc[set + 4] | (pc[set + 6] - 1);
  else
    registers |= pc[set + 4] | pc[set + 2] | pc[set + 5];
  if (registers) return false;
  if (!RightCell && reinterpret_cast<const ExtValue*>(pc[set + 3])->getType() != TypeInt) return false;
  return !BranchIs || reinterpret_cast<const ExtValue*>(pc[branch + 2])->getType() == TypeInt;
}
template <bool Field, int Condition, bool RightCell, bool BranchIs, bool Pair>
[[gnu::always_inline]] inline VMWord* wholeTest(VMachine& vm, VMWord* pc, const VMachine::CodeRange& code) {
  using Layout = TestLayout<Field, RightCell, BranchIs, Pair>;
  constexpr int set = Layout::set, drop = Layout::drop, branch = Layout::branch, end = Layout::end;
  const int condition = testCondition<Condition>(pc[set], RightCell);
  if (condition < 0 || pc[branch] != testBranchWord(BranchIs) || (RightCell && pc[drop] != DROP_CELL(PART_WORD)) ||
      (Pair && pc[4] != PUSH_CELL(PART_WORD)))
    return nullptr;
  ExtValue* pointer = vm.stackCell(0);
  holdsIntAsChecked(*pointer);
  if constexpr (Pair) {
    // Both pushed cells above the registers, the two sources in the stack.
    const int64_t top = pointer->asInt();
    if (static_cast<uint64_t>(top - 2 - REGISTER_CELLS) >= VMachine::STACK_SIZE - REGISTER_CELLS) return nullptr;
    ExtValue* below = pointer + top - 1;
    ExtValue* pushed = below - 1;
    const ExtValue* left = localCell(vm, top + static_cast<int64_t>(pc[2]));
    const ExtValue* right = pc[6] ? localCell(vm, top - 1 + static_cast<int64_t>(pc[6])) : left;  // s0: the left
    if (!left || !right || left->getType() != TypeInt || right->getType() != TypeInt || !takesInt(*below) ||
        !takesInt(*pushed))
      return nullptr;
    const int32_t x = left->asInt(), y = right->asInt();
    const int32_t result = holdsBetween<Condition>(condition, x, y);
    const int32_t jumpsAt = BranchIs ? reinterpret_cast<const ExtValue*>(pc[branch + 2])->asInt() : 0;
    VMWord* next = pc + end;
    if (result == jumpsAt) {
      next = reinterpret_cast<VMWord*>(pc[end - 1]);
      if (!code.contains(next)) return nullptr;
    }
    pushed->setInt(y);
    below->setInt(result);
    return next;
  }
  const int64_t top = pointer->asInt();
  // The pushed cell above the registers; the cell below it in the stack.
  if (static_cast<uint64_t>(top - 1 - REGISTER_CELLS) >= VMachine::STACK_SIZE - REGISTER_CELLS ||
      (RightCell && top >= VMachine::STACK_SIZE))
    return nullptr;
  ExtValue* below = pointer + top;
  ExtValue* pushed = below - 1;
  int32_t value;
  if constexpr (Field) {
    const auto* describer = reinterpret_cast<const ParamInterface*>(pc[1]);
    const char* storage =
        describer ? numberFieldPlace(describer, describer->fieldTarget(), OWN_STAMP, pc + 4) : nullptr;
    if (!storage || !(pc[4] & DIRECT_INT)) return nullptr;
    value = *reinterpret_cast<const int32_t*>(storage);
  } else {
    const ExtValue* source = localCell(vm, top + static_cast<int64_t>(pc[2]));
    if (!source || source->getType() != TypeInt) return nullptr;
    value = source->asInt();
  }
  if (!takesInt(*pushed)) return nullptr;
  int32_t result;
  if constexpr (RightCell) {
    if (below->getType() != TypeInt) return nullptr;
    result = holdsBetween<Condition>(condition, below->asInt(), value);
  } else {
    result = holdsBetween<Condition>(condition, value, reinterpret_cast<const ExtValue*>(pc[set + 3])->asInt());
  }
  const int32_t jumpsAt = BranchIs ? reinterpret_cast<const ExtValue*>(pc[branch + 2])->asInt() : 0;
  VMWord* next = pc + end;
  if (result == jumpsAt) {
    next = reinterpret_cast<VMWord*>(pc[end - 1]);
    if (!code.contains(next)) return nullptr;
  }
  if constexpr (RightCell) {
    pushed->setInt(value);
    below->setInt(result);
    pointer->setInt(static_cast<int32_t>(top + 1));
  } else {
    pushed->setInt(result);
  }
  return next;
}

// The runs of COMPUTED_TEST: sub s0,s1 or mod s0,s1; inc m0, then an if's
// test of the result against a fixed object's int field pushed (Field:
// push O.f; setif s1,c,s0,s1; inc m0, as wholeTest computes it) or against
// a value (setif s0,c,K,s0), and the branch if ~=,m[m0++],:else.
struct ComputedTestShape {
  int op = -1, condition = -1;  // none: the parts are not such a run
  bool field = false;
};
template <typename... Parts>
constexpr ComputedTestShape computedTestShape() {
  constexpr VMWord words[] = {Parts::word..., 0, 0, 0, 0};  // any run's words, parts of none after
  constexpr int n = sizeof...(Parts);
  for (int op : {OP_SUB, OP_MOD})
    for (int condition : {OperatorEqual, OperatorNotEqual, OperatorGreaterEq, OperatorLessEq, OperatorGreater, OperatorLess})
      for (bool field : {false, true})
        if (n == (field ? 6 : 4) && words[0] == (op == OP_SUB ? SUB_CELL(PART_WORD) : MOD_BY_CELL(PART_WORD)) &&
            words[1] == DROP_CELL(PART_WORD) && words[n - 1] == testBranchWord(false) &&
            (field ? words[2] == PUSHED_FIELD(PART_WORD) && words[3] == testSetWord(condition, true) &&
                         words[4] == DROP_CELL(PART_WORD)
                   : words[2] == testSetWord(condition, false)))
          return {op, condition, field};
  return {};
}

// Such a run as a whole, on ints: the cells and m0 end as the parts leave
// them (the operation's result, then the test's, in the cell below the
// pushed one). Null, nothing changed, wherever a part would not run so.
inline constexpr int COMPUTED_TEST_AT = 7;  // the words of the operation and of the drop
template <bool Field>
bool wholeComputedTestFits(const VMWord* pc) {
  constexpr int test = COMPUTED_TEST_AT, branch = test + 6;
  if ((pc[1] | pc[2] | pc[3] | pc[6]) || pc[4] != 1) return false;
  if constexpr (Field) {
    return wholeTestFits<true, true, false, false>(pc + test);
  } else {
    return !(pc[test + 1] | pc[test + 2] | pc[test + 4] | pc[test + 5] | pc[branch + 1]) &&
           reinterpret_cast<const ExtValue*>(pc[test + 3])->getType() == TypeInt;
  }
}
template <int Op, int Condition, bool Field>
[[gnu::always_inline]] inline VMWord* wholeComputedTest(VMachine& vm, VMWord* pc, const VMachine::CodeRange& code) {
  constexpr int test = COMPUTED_TEST_AT;
  if (pc[5] != DROP_CELL(PART_WORD)) return nullptr;
  ExtValue* pointer = vm.stackCell(0);
  holdsIntAsChecked(*pointer);
  const int64_t top = pointer->asInt();
  // Both operands in the stack, above the registers.
  if (static_cast<uint64_t>(top - REGISTER_CELLS) >= VMachine::STACK_SIZE - 1 - REGISTER_CELLS) return nullptr;
  ExtValue* right = pointer + top;
  ExtValue* left = right + 1;
  int32_t value;
  if (right->getType() != TypeInt || left->getType() != TypeInt ||
      !intOperation(Op, left->asInt(), right->asInt(), value))
    return nullptr;
  if constexpr (Field) {
    if (pc[test] != PUSHED_FIELD(PART_WORD)) return nullptr;
    const int32_t before = left->asInt();
    left->setInt(value);
    pointer->setInt(static_cast<int32_t>(top + 1));
    if (VMWord* next = wholeTest<true, Condition, true, false, false>(vm, pc + test, code)) return next;
    left->setInt(before);
    pointer->setInt(static_cast<int32_t>(top));
    return nullptr;
  } else {
    constexpr int branch = test + 6, end = branch + 3;
    const int condition = testCondition<Condition>(pc[test], false);
    if (condition < 0 || pc[branch] != testBranchWord(false)) return nullptr;
    const int32_t right = reinterpret_cast<const ExtValue*>(pc[test + 3])->asInt();
    const int32_t result = holdsBetween<Condition>(condition, value, right);
    VMWord* next = pc + end;
    if (!result) {
      next = reinterpret_cast<VMWord*>(pc[end - 1]);
      if (!code.contains(next)) return nullptr;
    }
    left->setInt(result);
    pointer->setInt(static_cast<int32_t>(top + 2));
    return next;
  }
}

// i++ as a loop's statement and its jump back, push s0; inc s1; inc m0;
// jump :top, on an int (Dropped: after inc m0, a call statement's dropped
// result; Down: i-- of any variable sK, push sK; dec sK+1, as a while
// loop's in a function; without Jump: i++ or i-- of any variable as a
// statement, its jump or the next instruction left to the loop): the pushed
// cell keeps i, the variable holds i + 1 (i - 1). Null, nothing changed,
// wherever a part would not run so.
template <bool Dropped>
struct LoopStepLayout {
  static constexpr int push = Dropped ? 2 : 0;  // the words of each instruction
  static constexpr int inc = push + 4, drop = inc + 3, jump = drop + 2;
};
template <bool Dropped, bool Down, bool Jump = true>
bool wholeLoopStepFits(const VMWord* pc) {
  using Layout = LoopStepLayout<Dropped>;
  constexpr int push = Layout::push, inc = Layout::inc, drop = Layout::drop;
  // Every register m0; the variable sK before the push and sK+1 after it, K 0 or (Down, a statement) less
  // than the cells above the registers.
  const VMWord k = pc[push + 2];
  return !(pc[push + 1] | pc[push + 3] | pc[inc + 1] | pc[drop + 1] | (Dropped ? pc[1] : 0)) &&
         (Down || !Jump ? k >= 0 && k < VMachine::STACK_SIZE - 1 - REGISTER_CELLS : k == 0) && pc[inc + 2] == k + 1;
}
template <bool Dropped, bool Down, bool Jump = true>
[[gnu::always_inline]] inline VMWord* wholeLoopStep(VMachine& vm, VMWord* pc, const VMachine::CodeRange& code) {
  using Layout = LoopStepLayout<Dropped>;
  constexpr int push = Layout::push, inc = Layout::inc, drop = Layout::drop, jump = Layout::jump;
  if (pc[inc] != (Down ? DEC_CELL(PART_WORD) : INC_CELL(PART_WORD)) || pc[drop] != DROP_CELL(PART_WORD) ||
      (Jump && pc[jump] != JUMP_PART(PART_WORD)) || (Dropped && pc[push] != PUSH_CELL(PART_WORD)))
    return nullptr;
  ExtValue* pointer = vm.stackCell(0);
  holdsIntAsChecked(*pointer);
  const int64_t top = int64_t{pointer->asInt()} + Dropped;  // m0 may be the largest int
  // The pushed cell above the registers, the variable in the stack: one test of both.
  const uint64_t k = Down || !Jump ? pc[push + 2] : 0;
  if (static_cast<uint64_t>(top - 1 - REGISTER_CELLS) >= VMachine::STACK_SIZE - 1 - REGISTER_CELLS - k) return nullptr;
  ExtValue* pushed = pointer + top - 1;
  ExtValue* variable = pushed + 1 + k;
  auto* target = Jump ? reinterpret_cast<VMWord*>(pc[jump + 1]) : pc + jump;
  if (variable->getType() != TypeInt || !takesInt(*pushed) || (Jump && !code.contains(target))) return nullptr;
  const int32_t value = variable->asInt();
  pushed->setInt(value);
  holdsIntAsChecked(*variable);  // a cell apart from the pushed one
  variable->setInt(Down ? wrapDecrement(value) : wrapIncrement(value));
  if constexpr (Dropped) pointer->setInt(static_cast<int32_t>(top));
  return target;
}
inline constexpr VMWord STEP_JUMP_WORD = JUMP_PART(PART_WORD);
#undef PART_WORD

// The first of two reads in a row (ROW_ELEMENT_CASE) as the read alone,
// where they cannot run as one: out of both loops, which the case would
// make slower to compile, for a run that is mostly not a Vector's.
[[gnu::noinline]] inline int rowReadAlone(VMachine& vm, VMWord*& pc) {
  const int ran = wholeVectorRead<2>(vm, pc);
  return ran ? ran : wholeQuickCall<2, false, false>(vm, pc);
}

// Runs Part and those after it in their local forms, each while the one
// before ran and its word is the part's (the first's checked by the caller);
// the count of those run.
template <bool CheckWord, typename Part, typename... Rest>
[[gnu::always_inline]] inline int64_t runLocally(VMachine& vm, VMWord*& pc, int32_t& sp,
                                                 const VMachine::CodeRange& range) {
  if (CheckWord && *pc != Part::word) return 0;
  VMWord* next = pc + 1;
  if (!Part::runLocal(vm, next, sp, range)) return 0;
  pc = next;
  if constexpr (sizeof...(Rest) > 0)
    return 1 + runLocally<true, Rest...>(vm, pc, sp, range);
  else
    return 1;
}

template <typename... Parts>
inline constexpr bool runsLocally = (Parts::runsLocally && ...);

// Runs a whole form in place of its parts where the budget covers them all:
// true, pc past them, where the form could be computed so.
template <bool Counted, int64_t Parts, auto Whole>
[[gnu::always_inline]] inline bool ranWhole(VMachine& vm, VMWord*& pc, int64_t& budget,
                                            const VMachine::CodeRange& range) {
  if (Counted && budget < Parts) return false;
  VMWord* next;
  if constexpr (std::is_invocable_v<decltype(Whole), VMachine&, VMWord*, const VMachine::CodeRange&>)
    next = Whole(vm, pc, range);
  else
    next = Whole(vm, pc);  // jumps nowhere
  if (!next) return false;
  pc = next;
  if constexpr (Counted) budget -= Parts;
  return true;
}

// After a loop's step, the loop's test where it jumps (slot: that word's
// entry) as decoded, when it is a for loop's: the dispatch saved at every turn.
template <bool Counted>
[[gnu::always_inline]] inline void runLoopTest(VMachine& vm, VMWord*& pc, int64_t& budget,
                                               const std::atomic<uint64_t>& slot, const VMachine::CodeRange& range) {
  const uint64_t entry = slot.load(std::memory_order_relaxed);
  if (*pc != static_cast<int32_t>(entry)) return;
  const int sequence = DecodedInstruction::inlineCase(entry);
  if (sequence == LOOP_TEST_CASE)
    ranWhole<Counted, 3, wholeTest<false, OperatorLess, false, true, false>>(vm, pc, budget, range);
  else if (sequence == PAIR_LOOP_TEST_CASE)
    ranWhole<Counted, 5, wholeTest<false, OperatorLess, true, true, true>>(vm, pc, budget, range);
}

// The operands a sequence's whole form takes as given, checked as it is
// decoded (null: a sequence without one); runSequence runs the same form.
using WholeFits = bool (*)(const VMWord*);
template <typename First, typename... Rest>
constexpr WholeFits wholeFormFits() {
  constexpr int thisCase = sequenceCase<First, Rest...>();
  constexpr TestShape test = testShape<First, Rest...>();
  constexpr ComputedTestShape computed = computedTestShape<First, Rest...>();
  if constexpr (thisCase == LOOP_STEP_CASE || thisCase == DROPPED_LOOP_STEP_CASE || thisCase == LOOP_DOWN_STEP_CASE)
    return wholeLoopStepFits<thisCase == DROPPED_LOOP_STEP_CASE, thisCase == LOOP_DOWN_STEP_CASE>;
  else if constexpr (thisCase == STEP_STATEMENT_CASE || thisCase == STEP_DOWN_STATEMENT_CASE)
    return wholeLoopStepFits<false, thisCase == STEP_DOWN_STATEMENT_CASE, false>;
  else if constexpr (test.condition >= 0)
    return wholeTestFits<test.field, test.rightCell, test.branchIs, test.pair>;
  else if constexpr (computed.condition >= 0)
    return wholeComputedTestFits<computed.field>;
  else if constexpr (thisCase == PRODUCT_SUM_CASE)
    return wholeProductSumFits;
  else if constexpr (thisCase == FIELD_READ_CASE)
    return wholeFieldReadFits;
  else if constexpr (thisCase == FIELD_WRITE_CASE)
    return wholeFieldWriteFits;
  else if constexpr (constexpr QuickCallShape call = quickCallShape(thisCase); call.pushes >= 0)
    return wholeQuickCallFits<call.pushes, call.remainder, call.statement, call.sum>;
  else if constexpr (thisCase == ROW_ELEMENT_CASE)
    return [](const VMWord* pc) { return wholeQuickCallFits<2, false, false>(pc) && wholeQuickCallFits<1, false, false>(pc + 24); };
  else if constexpr (isVectorReadTest(thisCase))
    return wholeVectorReadTestFits;
  else if constexpr (thisCase == PUSHED_INDEX_WRITE_CASE)
    return wholePushedIndexWriteFits;
  else if constexpr (thisCase == FETCHED_MEMBER_CASE)
    return wholeFetchedMemberFits;
  else if constexpr (thisCase == PUSH_PAIR_CASE)
    return wholePushPairFits;
  else if constexpr (thisCase == INDEX_WRITE_CASE)
    return wholeIndexWriteFits;
  else if constexpr (thisCase == VECTOR_START_CASE)
    return wholeVectorStartFits;
  else if constexpr (thisCase == CONSTANT_ELEMENT_CASE)
    return wholeConstantElementFits;
  else if constexpr (thisCase == PUSHED_ELEMENT_CASE)
    return wholePushedElementFits;
  else if constexpr (thisCase == NULL_TEST_CASE || thisCase == CONSTANT_READ_CASE)
    return wholeConstantReadFits<thisCase == NULL_TEST_CASE>;
  else
    return nullptr;
}

// Runs a sequence (its first word checked by the caller) as a whole where its
// form can be computed so, a run without a whole form in its local forms while
// the budget lasts for all (then no part stops); else the first part alone,
// the loop dispatching the rest. A run with a whole form is not tried in its
// local forms too: where the whole form refuses, its parts run as dispatched.
template <bool Counted, typename First, typename... Rest>
[[gnu::always_inline]] inline SequenceEnd runSequence(VMachine& vm, VMWord*& pc, int64_t& budget, VMWord word,
                                                      const VMachine::CodeRange& range,
                                                      std::atomic<uint64_t>& slot) {
  constexpr int thisCase = sequenceCase<First, Rest...>();
  constexpr int64_t parts = 1 + sizeof...(Rest);
  // Each form below runs only where decoding found its operands fit it.
  constexpr WholeFits fits = wholeFormFits<First, Rest...>();
  if constexpr (thisCase == LOOP_STEP_CASE || thisCase == DROPPED_LOOP_STEP_CASE || thisCase == LOOP_DOWN_STEP_CASE) {
    static_assert(fits == wholeLoopStepFits<thisCase == DROPPED_LOOP_STEP_CASE, thisCase == LOOP_DOWN_STEP_CASE>);
    const VMWord* step = pc;
    if (ranWhole<Counted, parts,
                 wholeLoopStep<thisCase == DROPPED_LOOP_STEP_CASE, thisCase == LOOP_DOWN_STEP_CASE>>(vm, pc, budget,
                                                                                                       range)) {
      runLoopTest<Counted>(vm, pc, budget, (&slot)[pc - step], range);  // entries lie as the words do
      return SequenceEnd::checked;                                      // as for a test
    }
  } else if constexpr (thisCase == STEP_STATEMENT_CASE || thisCase == STEP_DOWN_STATEMENT_CASE) {
    static_assert(fits == wholeLoopStepFits<false, thisCase == STEP_DOWN_STATEMENT_CASE, false>);
    const VMWord* step = pc;
    if (ranWhole<Counted, parts, wholeLoopStep<false, thisCase == STEP_DOWN_STATEMENT_CASE, false>>(vm, pc, budget,
                                                                                                     range)) {
      // A while loop's jump back after it, decoded (its target inside the code), as its part runs it: the
      // dispatch saved at every turn.
      const uint64_t entry = (&slot)[pc - step].load(std::memory_order_relaxed);
      if (*pc == STEP_JUMP_WORD && DecodedInstruction::matches(entry, STEP_JUMP_WORD) && (!Counted || budget > 0)) {
        if (auto* target = reinterpret_cast<VMWord*>(pc[1]); range.contains(target)) {
          pc = target;
          if constexpr (Counted) budget--;
        }
      }
      return SequenceEnd::checked;  // m0 left as it was
    }
  } else if constexpr (constexpr TestShape test = testShape<First, Rest...>(); test.condition >= 0) {
    static_assert(fits == wholeTestFits<test.field, test.rightCell, test.branchIs, test.pair>);
    constexpr int condition = Counted ? ANY_CONDITION : test.condition;  // see PURE_GROUP_CASE
    if (ranWhole<Counted, parts, wholeTest<test.field, condition, test.rightCell, test.branchIs, test.pair>>(
            vm, pc, budget, range))
      return SequenceEnd::checked;  // m0 left where the stack pointer check passed
  } else if constexpr (constexpr ComputedTestShape test = computedTestShape<First, Rest...>(); test.condition >= 0) {
    static_assert(fits == wholeComputedTestFits<test.field>);
    constexpr int condition = Counted ? ANY_CONDITION : test.condition;
    if (ranWhole<Counted, parts, wholeComputedTest<test.op, condition, test.field>>(vm, pc, budget, range))
      return SequenceEnd::checked;  // as for a test
  } else if constexpr (thisCase == PRODUCT_SUM_CASE && !Counted) {  // under limits in the local forms
    static_assert(fits == wholeProductSumFits);
    if (ranWhole<Counted, parts, wholeProductSum>(vm, pc, budget, range)) return SequenceEnd::checked;
  } else if constexpr (thisCase == FIELD_READ_CASE || thisCase == FIELD_WRITE_CASE) {
    static_assert(fits == (thisCase == FIELD_READ_CASE ? wholeFieldReadFits : wholeFieldWriteFits));
    if (ranWhole<Counted, parts, thisCase == FIELD_READ_CASE ? wholeFieldRead : wholeFieldWrite>(vm, pc, budget, range))
      return SequenceEnd::checked;  // the stack pointer left well inside the stack
  } else if constexpr (constexpr QuickCallShape call = quickCallShape(thisCase); call.pushes >= 0) {
    static_assert(fits == wholeQuickCallFits<call.pushes, call.remainder, call.statement, call.sum>);
    if (!Counted || budget > (int64_t)sizeof...(Rest)) {
      int ran = 0;
      if constexpr (!Counted && call.pushes == 2 && !call.remainder && !call.statement && !call.sum) {
        // A read followed by an element of a row, decoded there (its case read first: the entry past the
        // code's end is 0), run at this dispatch.
        const uint64_t entry = (&slot)[PUSHED_READ_WORDS].load(std::memory_order_relaxed);
        if (DecodedInstruction::inlineCase(entry) == ROW_ELEMENT_CASE &&
            pc[PUSHED_READ_WORDS] == static_cast<int32_t>(entry)) {
          if (VMWord* next = wholeReadThenRowElement(vm, pc)) {
            pc = next;
            return SequenceEnd::checked;
          }
        }
      }
      // (Under limits the general form alone: the loop took a fifth longer to compile with both.)
      if constexpr (!Counted && !call.remainder && !call.statement) ran = wholeVectorRead<call.pushes>(vm, pc);
      if (ran || (ran = wholeQuickCall<call.pushes, call.remainder, call.statement>(vm, pc))) {
        // The sum after the call where the call ran whole; else its parts run as dispatched.
        if constexpr (call.sum) {
          if (VMWord* next = ran == call.pushes + 4 ? wholeResultSum(vm, pc) : nullptr) {
            pc = next;
            ran += 3;
          }
        }
        if constexpr (Counted) budget -= ran;
        return SequenceEnd::checked;  // as for a field read
      }
    }
  } else if constexpr (thisCase == ROW_ELEMENT_CASE) {
    // Else (and under limits, as for a quick call) the row's read alone, as the run of its six
    // parts; the loop dispatches the element's.
    if constexpr (!Counted) {
      if (wholeRowElement(vm, pc)) return SequenceEnd::checked;  // as for a quick call
    }
    if (!Counted || budget >= 6) {
      int ran;
      if constexpr (Counted) {
        ran = rowReadAlone(vm, pc);
      } else {
        ran = wholeVectorRead<2>(vm, pc);
        if (!ran) ran = wholeQuickCall<2, false, false>(vm, pc);
      }
      if (ran) {
        if constexpr (Counted) budget -= ran;
        return SequenceEnd::checked;
      }
    }
  } else if constexpr (isVectorReadTest(thisCase)) {
    static_assert(fits == wholeVectorReadTestFits);
    // Else its first part by step: the case makes one call.
    const OutOfLineRun run = wholeVectorReadTest(vm, pc, Counted ? budget : INT64_MAX, range);
    if (!run.ran) return SequenceEnd::handOver;
    pc = run.pc;
    if constexpr (Counted) budget -= run.ran;
    return SequenceEnd::checked;  // as for a test
  } else if constexpr (thisCase == PUSHED_INDEX_WRITE_CASE) {
    static_assert(fits == wholePushedIndexWriteFits);
    // Else its first part by step, as for the element test.
    const OutOfLineRun run = wholePushedIndexWrite(vm, pc, Counted ? budget : INT64_MAX, range);
    if (!run.ran) return SequenceEnd::handOver;
    pc = run.pc;
    if constexpr (Counted) budget -= run.ran;
    return SequenceEnd::checked;  // as for a quick call
  } else if constexpr (thisCase == FETCHED_MEMBER_CASE) {
    static_assert(fits == wholeFetchedMemberFits);
    if (!Counted || budget > (int64_t)sizeof...(Rest)) {
      if (const int ran = wholeFetchedMember(vm, pc)) {
        if constexpr (Counted) budget -= ran;
        return SequenceEnd::checked;  // as for a quick call
      }
    }
  } else if constexpr (thisCase == PUSH_PAIR_CASE || thisCase == INDEX_WRITE_CASE) {
    static_assert(fits == (thisCase == PUSH_PAIR_CASE ? wholePushPairFits : wholeIndexWriteFits));
    if (!Counted || budget > (int64_t)sizeof...(Rest)) {
      int ran;
      if constexpr (thisCase == PUSH_PAIR_CASE)
        ran = wholePushPair(vm, pc, range);
      else
        ran = wholeIndexWrite(vm, pc);
      if (ran) {
        if constexpr (Counted) budget -= ran;
        return SequenceEnd::checked;  // as for a quick call
      }
    }
  } else if constexpr (isVectorForm(thisCase)) {
    if (!Counted || budget > (int64_t)sizeof...(Rest)) {
      if (const int ran = wholeVectorForm<thisCase>(vm, pc, range)) {
        if constexpr (Counted) budget -= ran;
        return SequenceEnd::checked;  // as for a quick call
      }
    }
  } else if constexpr (runsLocally<First, Rest...>) {
    if (!Counted || budget > (int64_t)sizeof...(Rest)) {
      ExtValue* pointer = vm.stackCell(0);
      holdsIntAsChecked(*pointer);
      int32_t sp = pointer->asInt();
      if (const int64_t ran = runLocally<false, First, Rest...>(vm, pc, sp, range)) {
        holdsIntAsChecked(*pointer);  // no part wrote it
        pointer->setInt(sp);
        if constexpr (Counted) budget -= ran;
        return SequenceEnd::checked;
      }
    }
  }
  VMWord* next = First::run(vm, pc + 1, word, range, slot);
  if (!next) return SequenceEnd::handOver;
  pc = next;
  if constexpr (Counted) budget--;
  // The rest as dispatched, each part by its own case: run inline here too,
  // the parts made the loop twice as long to compile and slower to run.
  return SequenceEnd::next;
}

}  // namespace vm_step
