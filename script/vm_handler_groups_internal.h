// script/vm_handler_groups_internal.h - the decoded handlers of VMachine by index, and the lists they are made from.
//
// Sections: the handler groups (an index per opcode and operand modes); the
// lists of the handlers that the handler files instantiate and the table
// holds; the table.
#pragma once

#include "script/opcodes.h"
#include "script/vm_step_internal.h"
#include "script/vmachine.h"
#include <array>

namespace vm_step {

// Each instruction of the hot loops gets a handler built for its operand
// modes; the handler index of an instruction word is its group plus the
// modes' offset.
inline constexpr int SOURCE_MODES = MODE_POP - MODE_IMMEDIATE + 1;  // immediate, constant and the cells
inline constexpr int CELL_MODES = MODE_POP - MODE_REGISTER + 1;
inline constexpr int BINARY_HANDLERS = SOURCE_MODES * CELL_MODES;
inline constexpr int MEMBER_MODES = MODE_MEMBER_DYNAMIC + 1 - MODE_MEMBER_INDEX + 1;
inline constexpr int FROM_MEMBER_HANDLERS = MEMBER_MODES * CELL_MODES;
inline constexpr int TO_MEMBER_HANDLERS = SOURCE_MODES * MEMBER_MODES;
// if and setif get a handler per condition too, the loose ones sharing the
// strict ones' (numbers compare alike): no condition is looked up at run time.
inline constexpr int CONDITION_KINDS = OperatorLooseEqual;
inline constexpr int conditionKind(int mode) { return (mode - MODE_CONDITION) % CONDITION_KINDS; }

enum HandlerGroup : int {
  H_GENERAL = 0,
  H_JUMP,
  H_CALL,
  H_CALL_NAME,  // call of a function by name
  H_RETURN,
  H_MOVE,
  H_XMOVE = H_MOVE + BINARY_HANDLERS,
  H_ADD = H_XMOVE + BINARY_HANDLERS,
  H_SUB = H_ADD + BINARY_HANDLERS,
  H_MUL = H_SUB + BINARY_HANDLERS,
  H_AND = H_MUL + BINARY_HANDLERS,
  H_OR = H_AND + BINARY_HANDLERS,
  H_XOR = H_OR + BINARY_HANDLERS,
  H_SHIFT = H_XOR + BINARY_HANDLERS,
  H_MOD = H_SHIFT + BINARY_HANDLERS,
  H_INC = H_MOD + BINARY_HANDLERS,
  H_DEC = H_INC + CELL_MODES,
  H_UNIQ = H_DEC + CELL_MODES,
  // if A cond B label: + (A * SOURCE_MODES + B) * CONDITION_KINDS + the kind of cond
  H_IF = H_UNIQ + CELL_MODES,
  H_IF_ZERO = H_IF + SOURCE_MODES * SOURCE_MODES * CONDITION_KINDS,  // if cond A label: + A * CONDITION_KINDS + kind
  H_SETIF = H_IF_ZERO + SOURCE_MODES * CONDITION_KINDS,              // the same, storing into a cell
  H_SETIF_ZERO = H_SETIF + SOURCE_MODES * SOURCE_MODES * CONDITION_KINDS,
  H_FROM_MEMBER = H_SETIF_ZERO + SOURCE_MODES * CONDITION_KINDS,  // move or xmove member A to cell B
  H_TO_MEMBER = H_FROM_MEMBER + FROM_MEMBER_HANDLERS,  // move source A to member B
  H_XMOVE_TO_MEMBER = H_TO_MEMBER + TO_MEMBER_HANDLERS,
  // move of a named member of the object in a cell to cell B, at a site whose
  // object read no plain field: not tried inline again (decode never picks it).
  H_HELD_NAMED_READ = H_XMOVE_TO_MEMBER + TO_MEMBER_HANDLERS,
  // move of a named member whose cached field has a getter, of a fixed object
  // (+ B) or of the object in a cell (+ CELL_MODES + B), to cell B (execGetterRead).
  H_HELD_GETTER_READ = H_HELD_NAMED_READ + CELL_MODES,
  // the same for a quick getter, which the pure loop calls itself (pureGetterRead).
  H_QUICK_GETTER_READ = H_HELD_GETTER_READ + 2 * CELL_MODES,
  // call of a native procedure: + (A - MODE_MEMBER_INDEX) * NATIVE_CALL_COUNTS + its argument count
  H_NATIVE_CALL = H_QUICK_GETTER_READ + 2 * CELL_MODES,
  // call by name of a fixed object's procedure (+ 0) or of the object in a
  // cell's (+ HELD_CALL_COUNTS), + its inline argument count, at a site whose
  // callee has no quick form: not tried inline again (decode never picks it).
  H_HELD_NATIVE_CALL = H_NATIVE_CALL + MEMBER_MODES * NATIVE_CALL_COUNTS,
  HANDLER_COUNT = H_HELD_NATIVE_CALL + 2 * HELD_CALL_COUNTS,
};

inline bool isSource(int mode) { return mode >= MODE_IMMEDIATE && mode <= MODE_POP; }
inline bool isCell(int mode) { return mode >= MODE_REGISTER && mode <= MODE_POP; }

// An index of a group of handlers by their modes.
constexpr int binaryHandler(int group, int a, int b) {
  return group + (a - MODE_IMMEDIATE) * CELL_MODES + b - MODE_REGISTER;
}
constexpr int fromMemberHandler(int a, int b) {
  return H_FROM_MEMBER + (a - MODE_MEMBER_INDEX) * CELL_MODES + b - MODE_REGISTER;
}
constexpr int toMemberHandler(int group, int a, int b) {
  return group + (a - MODE_IMMEDIATE) * MEMBER_MODES + b - MODE_MEMBER_INDEX;
}

}  // namespace vm_step

// The handlers made, as lists of F(template arguments...): each handler file
// instantiates its own, and the table holds each at its index; any other index
// of a group holds the general handler, which runs every instruction.
// Each level of modes is a macro of its own (a macro does not expand inside itself).
#define VM_SOURCES_1(F, ...)                                                                                           \
  F(__VA_ARGS__, MODE_IMMEDIATE) F(__VA_ARGS__, MODE_CONSTANT) F(__VA_ARGS__, MODE_REGISTER)                           \
  F(__VA_ARGS__, MODE_INDIRECT) F(__VA_ARGS__, MODE_OFFSET) F(__VA_ARGS__, MODE_PUSH) F(__VA_ARGS__, MODE_POP)
#define VM_SOURCES_2(F, ...)                                                                                           \
  F(__VA_ARGS__, MODE_IMMEDIATE) F(__VA_ARGS__, MODE_CONSTANT) F(__VA_ARGS__, MODE_REGISTER)                           \
  F(__VA_ARGS__, MODE_INDIRECT) F(__VA_ARGS__, MODE_OFFSET) F(__VA_ARGS__, MODE_PUSH) F(__VA_ARGS__, MODE_POP)
#define VM_CELLS_1(F, ...)                                                                                             \
  F(__VA_ARGS__, MODE_REGISTER) F(__VA_ARGS__, MODE_INDIRECT) F(__VA_ARGS__, MODE_OFFSET) F(__VA_ARGS__, MODE_PUSH)    \
  F(__VA_ARGS__, MODE_POP)
#define VM_CELLS_2(F, ...)                                                                                             \
  F(__VA_ARGS__, MODE_REGISTER) F(__VA_ARGS__, MODE_INDIRECT) F(__VA_ARGS__, MODE_OFFSET) F(__VA_ARGS__, MODE_PUSH)    \
  F(__VA_ARGS__, MODE_POP)
#define VM_MEMBERS_1(F, ...)                                                                                           \
  F(__VA_ARGS__, MODE_MEMBER_INDEX) F(__VA_ARGS__, MODE_MEMBER_INDEX + 1) F(__VA_ARGS__, MODE_MEMBER_NAME)             \
  F(__VA_ARGS__, MODE_MEMBER_NAME + 1) F(__VA_ARGS__, MODE_MEMBER_DYNAMIC) F(__VA_ARGS__, MODE_MEMBER_DYNAMIC + 1)
#define VM_MEMBERS_2(F, ...)                                                                                           \
  F(__VA_ARGS__, MODE_MEMBER_INDEX) F(__VA_ARGS__, MODE_MEMBER_INDEX + 1) F(__VA_ARGS__, MODE_MEMBER_NAME)             \
  F(__VA_ARGS__, MODE_MEMBER_NAME + 1) F(__VA_ARGS__, MODE_MEMBER_DYNAMIC) F(__VA_ARGS__, MODE_MEMBER_DYNAMIC + 1)
#define VM_SOURCE_TO_CELLS(F, op, a) VM_CELLS_2(F, op, a)
#define VM_SOURCE_TO_SOURCES(F, op, a) VM_SOURCES_2(F, op, a) F(op, a, MODE_NONE)
#define VM_MEMBER_TO_CELLS(F, a) VM_CELLS_2(F, a)
#define VM_SOURCE_TO_MEMBERS(F, op, a) VM_MEMBERS_2(F, op, a)
#define VM_COUNTS(F, m) F(m, 0) F(m, 1) F(m, 2) F(m, 3)

// execBinary<op, a, b>: move, xmove, add, sub, mul, and, or, xor, shift and mod from a source to a cell.
#define VM_BINARY_HANDLERS(F)                                                                                          \
  VM_SOURCES_1(VM_SOURCE_TO_CELLS, F, OP_MOVE) VM_SOURCES_1(VM_SOURCE_TO_CELLS, F, OP_XMOVE)                           \
  VM_SOURCES_1(VM_SOURCE_TO_CELLS, F, OP_ADD) VM_SOURCES_1(VM_SOURCE_TO_CELLS, F, OP_SUB)                              \
  VM_SOURCES_1(VM_SOURCE_TO_CELLS, F, OP_MUL) VM_SOURCES_1(VM_SOURCE_TO_CELLS, F, OP_AND)                              \
  VM_SOURCES_1(VM_SOURCE_TO_CELLS, F, OP_OR) VM_SOURCES_1(VM_SOURCE_TO_CELLS, F, OP_XOR)                               \
  VM_SOURCES_1(VM_SOURCE_TO_CELLS, F, OP_SHIFT) VM_SOURCES_1(VM_SOURCE_TO_CELLS, F, OP_MOD)
// execUnary<op, a>: inc, dec and uniq of a cell.
#define VM_UNARY_HANDLERS(F) VM_CELLS_1(F, OP_INC) VM_CELLS_1(F, OP_DEC) VM_CELLS_1(F, OP_UNIQ)
// execCondition<op, left, right>: if and setif, right MODE_NONE for a test of left alone.
#define VM_CONDITION_HANDLERS(F)                                                                                       \
  VM_SOURCES_1(VM_SOURCE_TO_SOURCES, F, OP_IF) VM_SOURCES_1(VM_SOURCE_TO_SOURCES, F, OP_SETIF)
// execFromMember<a, b>, execGetterRead<a, b> and execToMember<op, a, b>: a member read into a cell, a source
// written to a member.
#define VM_FROM_MEMBER_HANDLERS(F) VM_MEMBERS_1(VM_MEMBER_TO_CELLS, F)
#define VM_GETTER_READ_HANDLERS(F) VM_CELLS_1(F, MODE_MEMBER_NAME) VM_CELLS_1(F, MODE_MEMBER_NAME + 1)
#define VM_TO_MEMBER_HANDLERS(F)                                                                                       \
  VM_SOURCES_1(VM_SOURCE_TO_MEMBERS, F, OP_MOVE) VM_SOURCES_1(VM_SOURCE_TO_MEMBERS, F, OP_XMOVE)
// execNativeCall<m, count>: a call of a native procedure of member mode m with count inline arguments.
#define VM_NATIVE_CALL_HANDLERS(F) VM_MEMBERS_1(VM_COUNTS, F)

// Built in vm_handler_table.cpp from the lists above.
struct VMachine::HandlerTable {
  static const std::array<Handler, vm_step::HANDLER_COUNT> handlers;
};

inline VMachine::Handler VMachine::handler(int index) { return HandlerTable::handlers[index]; }
