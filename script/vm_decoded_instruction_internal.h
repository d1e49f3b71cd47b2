// script/vm_decoded_instruction_internal.h - DecodedInstruction, what a machine learned of one instruction of a VMCode.
//
// One 64-bit word per code word, kept with the code and dropped with its
// words: the instruction word it was decoded from (low 32 bits), 1 + the
// operand words that follow it, checked to lie inside the code (bits 32-39),
// the handler chosen for its opcode and operand modes (bits 40-54), and the
// number of the pure loop's case that runs it inline (bits 55 and up; 0: none).
// 0 means not decoded yet. A different word at the address is decoded anew;
// the operand words themselves are read from the code at every step, so a
// changed operand word is never missed.
#pragma once

#include "script/opcodes.h"
#include <cstdint>

struct DecodedInstruction {
  static constexpr int WORDS_SHIFT = 32;
  static constexpr int HANDLER_SHIFT = 40;
  static constexpr int INLINE_SHIFT = 55;
  static constexpr uint64_t WORDS_MASK = 0xff;
  static constexpr uint64_t HANDLER_MASK = 0x7fff;
  static constexpr int LAST_INLINE_CASE = 511;

  static uint64_t make(VMWord word, int operandWords, int handler, int inlineCase) {
    return static_cast<uint64_t>(inlineCase) << INLINE_SHIFT | static_cast<uint64_t>(handler) << HANDLER_SHIFT |
           static_cast<uint64_t>(operandWords + 1) << WORDS_SHIFT | static_cast<uint32_t>(word);
  }
  // False for 0 and for an entry made from another instruction word.
  static bool matches(uint64_t entry, VMWord word) {
    return (entry >> WORDS_SHIFT) != 0 && static_cast<int32_t>(entry) == word;
  }
  static int operandWords(uint64_t entry) { return (int)((entry >> WORDS_SHIFT) & WORDS_MASK) - 1; }
  static int handler(uint64_t entry) { return (int)((entry >> HANDLER_SHIFT) & HANDLER_MASK); }
  static int inlineCase(uint64_t entry) { return (int)(entry >> INLINE_SHIFT); }
};
