// script/vm_vector_read_test_internal.h - an index read v[i] and the test of the element after it, v[i] < p.
//
// Sections: the runs (VECTOR_READ_TEST); their whole form, out of both loops.
#pragma once

#include "script/vm_pure_sequences_internal.h"
#include "script/vmachine.h"
#include <cstdint>

namespace vm_step {

// The runs of VECTOR_READ_TEST (vm_pure_sequences_internal.h): a loop's
// test on an element, as in while (v[i] < p), one case for the ten parts.
constexpr bool isVectorReadTest(int sequence) {
#define PART_ITEM(index, word, pure, local) SequencePart{index, word}
#define READ_TEST_ITEM(S, Q, condition, BRANCH) VECTOR_READ_TEST(S, Q, condition, BRANCH),
#define READ_TEST_CASE(...) partsCase({__VA_ARGS__})
  constexpr int cases[] = {EACH_CONDITION(READ_TEST_CASE, PART_ITEM, READ_TEST_ITEM, IF_POPPED_FALSE)};
#undef READ_TEST_CASE
#undef READ_TEST_ITEM
#undef PART_ITEM
  for (int each : cases)
    if (each && each == sequence) return true;
  return false;
}

// The operands the whole form takes as given, checked as it is decoded.
bool wholeVectorReadTestFits(const VMWord* pc);
// The run as a whole where the element and the variable are ints and all
// ten parts are within the budget: the cells, m1 and m0 as the parts leave
// them, pc at the branch's end or its target; where the test holds and a
// while loop's step back to the read follows, that step and the next turn's
// run too, as long as they run so within the budget. Else the read alone,
// as the read's own case runs it, where its six parts are within the
// budget. The count of parts run and pc past them: none, nothing changed,
// where neither runs (the first part is then handed over: a read that is
// not of a vector nor a quick procedure's).
OutOfLineRun wholeVectorReadTest(VMachine& vm, VMWord* pc, int64_t budget, const VMachine::CodeRange& code);

}  // namespace vm_step
