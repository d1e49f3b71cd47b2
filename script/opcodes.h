// script/opcodes.h - the VM instruction format: opcodes, operand modes and the instruction word.
//
// Code is a flat array of pointer-sized words. An instruction is one
// instruction word (the value of a 32-bit int: opcode in bits 24 and up, the
// modes of operands 1..4 in bits 18-23, 12-17, 6-11 and 0-5) followed by the
// words of each present operand, in operand order.
#pragma once

#include <cstdint>

using VMWord = intptr_t;

// ORDER OPCODES: the mnemonic table in opcodes.cpp follows this order.
enum VMOpcode : int {
  OP_NOP = 0,     // -
  OP_MOVE = 1,    // A -> B
  OP_JUMP = 2,    // continue at local label A
  OP_CALL = 3,    // call A (member procedure, label, function name or reference), args B..D
  OP_RETURN = 4,  // pop a call record
  OP_CLR = 5,     // null -> A
  OP_INC = 6,     // A + 1 -> A
  OP_DEC = 7,     // A - 1 -> A
  OP_ADD = 8,     // B + A -> B
  OP_SUB = 9,     // B - A -> B
  OP_MUL = 10,    // B * A -> B
  OP_DIV = 11,    // B / A -> B
  OP_CMP = 12,    // compare(A, B) -> C
  OP_IF = 13,     // cond A, value B (against 0), label C; or A cond B C, label D
  OP_AND = 14,    // A & B -> B
  OP_OR = 15,     // A | B -> B
  OP_XOR = 16,    // A ^ B -> B
  OP_SHIFT = 17,  // B shifted by A (left when positive) -> B
  OP_SETIF = 18,  // like if, storing 0 / 1 (null on type mismatch) into the last operand
  OP_TYPE = 19,   // typeof A -> B
  OP_NEG = 20,    // -A -> A
  OP_MOD = 21,    // B % A -> B
  OP_XMOVE = 22,  // A -> B, reading A without the invalid-value message
  OP_UNIQ = 23,   // A replaced by a private copy when shared
  OP_CONV = 24,   // B converted to type A (1 int, 2 float, 3 string) -> B
  OPCODE_COUNT = 25,
};

// The words each mode occupies after the instruction word are given by operandWordCount.
enum OperandMode : int {
  MODE_NONE = 0,
  MODE_IMMEDIATE = 1,      // int
  MODE_CONSTANT = 2,       // ExtValue*
  MODE_REGISTER = 3,       // N: mN
  MODE_INDIRECT = 4,       // N: m[mN]
  MODE_OFFSET = 5,         // N, k: m[mN+k]
  MODE_PUSH = 6,           // N: m[--mN]
  MODE_POP = 7,            // N: m[mN++]
  MODE_MEMBER_INDEX = 8,   // ParamInterface*, read-only, index      (+1: N, index)
  MODE_MEMBER_NAME = 10,   // ParamInterface*, read-only, name, key, index   (+1: N, name, key, index)
  MODE_MEMBER_DYNAMIC = 12,  // ParamInterface*, read-only, K          (+1: N, K)
  MODE_LOCAL_LABEL = 14,   // address of a code word
  MODE_FUNCTION = 15,      // JumpTarget: cached address, cached code, name
  MODE_CONDITION = 16,     // 16..23: condition code mode - 16
  MODE_CELL_REF = 24,      // K: &K, a Ref to m[m0+K]
  MODE_COUNT = 25,
};

struct OpcodeInfo {
  const char* mnemonic;
  int minOperands;
  int maxOperands;
};

// Indexed by opcode. ORDER OPCODES
extern const OpcodeInfo vmOpcodes[OPCODE_COUNT];

// The condition texts of modes 16..23, in condition-code order.
extern const char* const vmConditionTexts[8];

inline constexpr int8_t OPERAND_WORDS_OF_MODE[MODE_COUNT] = {
    0, 1, 1,           // none, immediate, constant
    1, 1, 2, 1, 1,     // cells
    3, 2, 5, 4, 3, 2,  // members: index, name, dynamic (fixed object / register)
    1, 3,              // local label, function
    0, 0, 0, 0, 0, 0, 0, 0,  // conditions
    1,                 // &K
};
// Words after the instruction word for an operand of this mode; -1 for a mode
// that does not exist. Inline: the machine asks for four of them every step.
constexpr int operandWordCount(int mode) {
  return mode >= 0 && mode < MODE_COUNT ? OPERAND_WORDS_OF_MODE[mode] : -1;
}

constexpr VMWord makeInstruction(int opcode, int mode1, int mode2, int mode3, int mode4) {
  return static_cast<int32_t>((opcode << 24) | (mode1 << 18) | (mode2 << 12) | (mode3 << 6) | mode4);
}
constexpr int instructionOpcode(VMWord word) { return static_cast<int32_t>(word) >> 24; }
// Mode of operand n (0..3).
constexpr int instructionMode(VMWord word, int n) { return (static_cast<int32_t>(word) >> (18 - 6 * n)) & 63; }

// A call whose arguments are on the stack may carry their count, written
// "call target,#count": its last mode field holds STACK_COUNT_MARK + count
// (a bit no mode sets) and no operand word follows. The machine checks the
// count against what the procedure declares; a call without it is not checked.
constexpr int STACK_COUNT_MARK = 32;
constexpr int MAX_STACK_COUNT = 31;
// The count a call word carries, or -1.
constexpr int stackArgumentCount(VMWord word) {
  int field = instructionMode(word, 3);
  return instructionOpcode(word) == OP_CALL && instructionMode(word, 1) == MODE_NONE && (field & STACK_COUNT_MARK)
             ? field - STACK_COUNT_MARK
             : -1;
}
// The word without its count: the form of the machine's fused instruction runs.
constexpr VMWord withoutStackCount(VMWord word) { return stackArgumentCount(word) < 0 ? word : word & ~VMWord(63); }
