// script/vm_pushed_index_write_internal.h - v[j] = t as a statement of three variables, its pushes and the write as one.
//
// Sections: the run (PUSHED_INDEX_WRITE_CASE); its whole form, out of both loops.
#pragma once

#include "script/vm_pure_sequences_internal.h"
#include "script/vmachine.h"
#include <cstdint>

namespace vm_step {

// push sA; push sB; push sC of the object, the index and the value, then
// the write as a statement (INDEX_WRITE_CASE): move s2,m1; push s1; push s1;
// call [m1].name; add 4,m0; move s-2,s0; inc m0.
#define PART_ITEM(index, word, pure, local) SequencePart{index, word}
inline constexpr int PUSHED_INDEX_WRITE_CASE =
    partsCase({PUSH_CELL(PART_ITEM), PUSH_CELL(PART_ITEM), PUSH_CELL(PART_ITEM), TO_REGISTER(PART_ITEM),
               PUSH_CELL(PART_ITEM), PUSH_CELL(PART_ITEM), CALL_ON_CELL(PART_ITEM), DROP_CELLS(PART_ITEM),
               MOVE_CELL(PART_ITEM), DROP_CELL(PART_ITEM)});
#undef PART_ITEM

// The operands the whole form takes as given, checked as it is decoded.
bool wholePushedIndexWriteFits(const VMWord* pc);
// The ten parts where the object is a script's vector, the index an int
// inside it and the value a number or null, all within the budget: the
// vector's copy the first push would make is never made, as the move at the
// end would drop it; the cells, m1 and m0 as the parts leave them. Else the
// first two pushes as their own run does them. The count of parts run and pc
// past them; none, nothing changed, where neither runs (the first part is
// then handed over).
OutOfLineRun wholePushedIndexWrite(VMachine& vm, VMWord* pc, int64_t budget, const VMachine::CodeRange& code);

}  // namespace vm_step
