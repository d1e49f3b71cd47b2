// script/vm_vector_read_test.cpp - the whole form of an index read and the test of its element, out of both pure loops.
//
// Sections: the words and operands of the run; the run as a whole; the read alone.
#include "script/vm_vector_read_test_internal.h"

#include "script/vm_vector_reads_internal.h"
#include "script/vm_whole_forms_internal.h"

namespace vm_step {

#define PART_WORD(index, word, pure, local) word

namespace {

// The test after the read, as wholeTest lays out one after its push.
constexpr int TEST_AT = PUSHED_READ_WORDS;
using ReadTestLayout = TestLayout<false, true, false, false>;
constexpr int READ_TEST_END = TEST_AT + ReadTestLayout::end;

// The test's words, the comparison read from its own: -1 for a run of other words.
int readTestCondition(const VMWord* test) {
  if (test[0] != PUSH_CELL(PART_WORD) || test[ReadTestLayout::drop] != DROP_CELL(PART_WORD) ||
      test[ReadTestLayout::branch] != testBranchWord(false))
    return -1;
  return testCondition<ANY_CONDITION>(test[ReadTestLayout::set], true);
}

// The register holds the very reference the cell holds: a copy changes nothing.
[[gnu::always_inline]] inline bool holdsReference(const ExtValue& reg, const ExtValue& cell) {
  const ExtObject &held = reg.asObject(), &copied = cell.asObject();
  return reg.getType() == TypeObject && held.getObject() == copied.getObject() &&
         held.getParam() == copied.getParam() && held.getFlags() == copied.getFlags();
}

// The loop's step after the test where it holds, push sK; inc sK+1 (or
// dec); inc m0; jump back to the read, as a while loop compiles i++ (j--):
// K, the variable's cell above the stack top as the step finds it (K less
// than room), or -1 for other words.
struct StepBack {
  int64_t k = -1;
  bool down = false;
};
StepBack stepBack(const VMWord* step, const VMWord* read, uint64_t room) {
  constexpr int push = 0, inc = 4, drop = 7, jump = 9;
  const bool down = step[inc] == DEC_CELL(PART_WORD);
  if (step[push] != PUSH_CELL(PART_WORD) || (!down && step[inc] != INC_CELL(PART_WORD)) ||
      step[drop] != DROP_CELL(PART_WORD) || step[jump] != JUMP_PART(PART_WORD) ||
      reinterpret_cast<const VMWord*>(step[jump + 1]) != read)
    return {};
  const uint64_t k = step[push + 2];
  if ((step[push + 1] | step[push + 3] | step[inc + 1] | step[drop + 1]) || k >= room ||
      static_cast<uint64_t>(step[inc + 2]) != k + 1)
    return {};
  return {static_cast<int64_t>(k), down};
}

// The ten parts on an int element and an int variable: the pushed cell
// keeps the variable, the cell below it the test's result, which the
// branch pops; m1 holds the vector and m0 is where it was. The cells the
// read's pushes would use hold nothing to release, as for wholeVectorRead.
// Where the test holds and the loop's step follows, the step too and the
// next turn's read and test, while the budget lasts: the cells as the parts
// leave them at each turn (the step pushes the variable into the result's
// cell, which the next test takes back). The parts run and pc past them;
// none, nothing changed, where the first turn's are not run so.
OutOfLineRun runElementTests(VMachine& vm, VMWord* pc, int64_t budget, const VMachine::CodeRange& code) {
  constexpr int testParts = 10, stepParts = 4;
  const VMWord* test = pc + TEST_AT;
  const int condition = readTestCondition(test);
  if (condition < 0 || !isVectorRead<2>(pc)) return {0, pc};
  ExtValue* pointer = vm.stackCell(0);
  holdsIntAsChecked(*pointer);
  // In bounds as for the read alone; the variable, pushed on the read's
  // result, is that result (s0) or a cell at most s(511-top).
  const int64_t top = pointer->asInt();
  const uint64_t room = VMachine::STACK_SIZE - top, a = pc[2], b = pc[6], p = test[2];
  if (static_cast<uint64_t>(top - 12) >= VMachine::STACK_SIZE - 12 || a >= room || b > room || p > room)
    return {0, pc};
  ExtValue* cells = pointer + top;
  const ExtValue* object = cells + a;
  ExtValue* result = cells - 2;  // the test's pushed cell, then the cell of its result
  if (!holdsNothing(result[0]) || !holdsNothing(result[1])) return {0, pc};
  // As keptVectorElement finds it, once: a step changes an int cell alone,
  // and m1 mostly holds the vector already, from the read before (then
  // nothing to copy, and no call to make).
  const VectorObject* vector = writableVector(*object);
  if (!vector || !holdsReference(*vm.stackCell(1), *object))
    return {0, pc};
  const ExtValue* index = b == 0 ? object : cells + (b - 1);
  VMWord* const end = reinterpret_cast<VMWord*>(pc[READ_TEST_END - 1]);
  StepBack step;  // looked for at the first test that holds
  ExtValue* stepped = nullptr;
  int64_t ran = 0;
  for (;;) {
    const ExtValue* element = index->getType() == TypeInt ? vector->element(index->asInt()) : nullptr;
    if (!element || element->getType() != TypeInt) return {ran, pc};
    const ExtValue& variable = p == 0 ? *element : cells[p - 1];
    if (variable.getType() != TypeInt) return {ran, pc};
    const int32_t y = variable.asInt();
    const int32_t holds = holdsBetween<ANY_CONDITION>(condition, element->asInt(), y);
    if (!holds && !code.contains(end)) return {ran, pc};
    storeInt(result[0], y);
    storeInt(result[1], holds);
    ran += testParts;
    if (!holds) return {ran, end};
    // The step and the next turn's read within the budget, on an int.
    if (!stepped) {
      step = stepBack(pc + READ_TEST_END, pc, room);
      if (step.k < 0) return {ran, pc + READ_TEST_END};
      stepped = cells + step.k;
    }
    if (budget - ran < stepParts + testParts || stepped->getType() != TypeInt) return {ran, pc + READ_TEST_END};
    const int32_t value = stepped->asInt();
    storeInt(result[1], value);
    storeInt(*stepped, step.down ? wrapDecrement(value) : wrapIncrement(value));
    ran += stepParts;
  }
}

}  // namespace

bool wholeVectorReadTestFits(const VMWord* pc) {
  return wholeQuickCallFits<2, false, false>(pc) && wholeTestFits<false, true, false, false>(pc + TEST_AT);
}

namespace {

// Out of the run's form, which then needs no register saved: the read's
// forms call out of line.
[[gnu::noinline]] OutOfLineRun readAlone(VMachine& vm, VMWord* pc, int64_t budget) {
  constexpr int readParts = 6;
  if (budget < readParts) return {0, pc};
  if (const int ran = wholeVectorRead<2>(vm, pc)) return {ran, pc};
  return {wholeQuickCall<2, false, false>(vm, pc), pc};
}

}  // namespace

[[gnu::flatten]] OutOfLineRun wholeVectorReadTest(VMachine& vm, VMWord* pc, int64_t budget,
                                                 const VMachine::CodeRange& code) {
  if (budget >= 10) {
    if (const OutOfLineRun run = runElementTests(vm, pc, budget, code); run.ran) return run;
  }
  // (m1 holding another value, as at a loop's first turn, is left to the read.)
  return readAlone(vm, pc, budget);
}

#undef PART_WORD

}  // namespace vm_step
