// script/vm_pure_sequences_internal.h - the fused sequences: runs of pure instructions run as one case of the pure loop.
//
// Sections: the parts, as Q(handler index, word, pure handler, local form);
// the sequences, as S(parts...); their table, cases and starts; a part as a
// type; how a run ends; the sequences that have a whole form.
#pragma once

#include "script/vm_decoded_instruction_internal.h"
#include "script/vm_handler_groups_internal.h"
#include "script/vm_local_parts_internal.h"
#include "script/vm_pure_handlers_internal.h"
#include "script/vmachine.h"
#include <algorithm>
#include <array>
#include <initializer_list>
#include <type_traits>
#include <utility>

namespace vm_step {

// What a form run out of the loops ran: the count of parts and pc past them.
// pc goes in and out by value: a loop's pc taken by address is kept in
// memory at every instruction.
struct OutOfLineRun {
  int64_t ran;
  VMWord* pc;
};

// The parts of the runs of instructions that loops and functions make at
// every turn, as Q(handler index, instruction word, pure handler, its form
// with the stack pointer in a local or nullptr).
#define PURE_PART(Q, group, op, a, b)                                                                                 \
  Q(group + (a - MODE_IMMEDIATE) * CELL_MODES + b - MODE_REGISTER, makeInstruction(op, a, b, MODE_NONE, MODE_NONE),   \
    (pureBinary<op, a, b>), (localBinary<op, a, b>))
#define PURE_UNARY_PART(Q, group, op, a)                                                                              \
  Q((int)group + a - MODE_REGISTER, makeInstruction(op, a, MODE_NONE, MODE_NONE, MODE_NONE), (pureUnary<op, a>),      \
    (localUnary<op, a>))
#define PUSH_CELL(Q) PURE_PART(Q, H_MOVE, OP_MOVE, MODE_OFFSET, MODE_PUSH)     /* push s0 */
#define MOVE_CELL(Q) PURE_PART(Q, H_MOVE, OP_MOVE, MODE_OFFSET, MODE_OFFSET)   /* move s0,s1 */
#define ADD_CELL(Q) PURE_PART(Q, H_ADD, OP_ADD, MODE_OFFSET, MODE_OFFSET)      /* add s0,s1 */
#define SUB_CELL(Q) PURE_PART(Q, H_SUB, OP_SUB, MODE_OFFSET, MODE_OFFSET)      /* sub s0,s1 */
#define MUL_CELL(Q) PURE_PART(Q, H_MUL, OP_MUL, MODE_OFFSET, MODE_OFFSET)      /* mul s0,s1 */
#define MOD_BY_CELL(Q) PURE_PART(Q, H_MOD, OP_MOD, MODE_OFFSET, MODE_OFFSET)   /* mod s0,s1 */
#define DROP_CELLS(Q) PURE_PART(Q, H_ADD, OP_ADD, MODE_CONSTANT, MODE_REGISTER) /* add 1,m0 */
#define DROP_CELL(Q) PURE_UNARY_PART(Q, H_INC, OP_INC, MODE_REGISTER)          /* inc m0 */
/* a comparison, of the six that are their own kinds: setif s0,<,value,s0 (right MODE_CONSTANT), setif s1,<,s0,s1 */
#define SET_IF(Q, condition, right)                                                                                   \
  Q(conditionHandler(H_SETIF, MODE_OFFSET, right, condition),                                                         \
    makeInstruction(OP_SETIF, MODE_OFFSET, (int)MODE_CONDITION + condition, right, MODE_OFFSET),                      \
    (pureCondition<OP_SETIF, MODE_OFFSET, right, condition>), (localCondition<OP_SETIF, MODE_OFFSET, right, condition>))
#define IF_POPPED_IS(Q) /* if m[m0++],==,0,:end */                                                                    \
  Q(conditionHandler(H_IF, MODE_POP, MODE_CONSTANT, OperatorEqual), conditionWord(MODE_POP, OperatorEqual, MODE_CONSTANT), \
    (pureCondition<OP_IF, MODE_POP, MODE_CONSTANT, OperatorEqual>),                                                \
    (localCondition<OP_IF, MODE_POP, MODE_CONSTANT, OperatorEqual>))
#define IF_POPPED_FALSE(Q) /* if ~=,m[m0++],:else (~= compares numbers as ==) */                                     \
  Q(zeroConditionHandler(MODE_POP, OperatorLooseEqual), zeroConditionWord(OperatorLooseEqual, MODE_POP),              \
    (pureCondition<OP_IF, MODE_POP, MODE_NONE, OperatorEqual>), (localCondition<OP_IF, MODE_POP, MODE_NONE, OperatorEqual>))
#define PUSHED_FIELD(Q) /* move Obj."x",m[--m0] */                                                                     \
  Q(H_FROM_MEMBER + (MODE_MEMBER_NAME - MODE_MEMBER_INDEX) * CELL_MODES + MODE_PUSH - MODE_REGISTER,                   \
    makeInstruction(OP_MOVE, MODE_MEMBER_NAME, MODE_PUSH, MODE_NONE, MODE_NONE),                                      \
    (pureNamedRead<MODE_MEMBER_NAME, MODE_PUSH>), localPushedField)
#define RETURN_PART(Q)                                                                                                \
  Q(H_RETURN, makeInstruction(OP_RETURN, MODE_NONE, MODE_NONE, MODE_NONE, MODE_NONE), pureReturn, nullptr)
#define CALL_PART(Q) /* call :f */                                                                                    \
  Q(H_CALL_NAME, makeInstruction(OP_CALL, MODE_FUNCTION, MODE_NONE, MODE_NONE, MODE_NONE), pureCallByName, nullptr)
#define JUMP_PART(Q)                                                                                                  \
  Q(H_JUMP, makeInstruction(OP_JUMP, MODE_LOCAL_LABEL, MODE_NONE, MODE_NONE, MODE_NONE), pureJump, localJump)
#define TO_REGISTER(Q) PURE_PART(Q, H_MOVE, OP_MOVE, MODE_OFFSET, MODE_REGISTER) /* move s1,m1 */
#define POP_CELL(Q) PURE_PART(Q, H_MOVE, OP_MOVE, MODE_POP, MODE_OFFSET)         /* move m[m0++],s0 */
#define UNIQ_CELL(Q) PURE_UNARY_PART(Q, H_UNIQ, OP_UNIQ, MODE_OFFSET)            /* uniq s0 */
#define READ_FIELD(Q) /* move [m1].x,s0 */                                                                            \
  Q(H_FROM_MEMBER + (MODE_MEMBER_NAME + 1 - MODE_MEMBER_INDEX) * CELL_MODES + MODE_OFFSET - MODE_REGISTER,             \
    makeInstruction(OP_MOVE, MODE_MEMBER_NAME + 1, MODE_OFFSET, MODE_NONE, MODE_NONE),                               \
    (pureNamedRead<MODE_MEMBER_NAME + 1, MODE_OFFSET>), nullptr)
#define WRITE_FIELD(Q) /* move s0,[m1].x */                                                                           \
  Q(H_TO_MEMBER + (MODE_OFFSET - MODE_IMMEDIATE) * MEMBER_MODES + MODE_MEMBER_NAME + 1 - MODE_MEMBER_INDEX,            \
    makeInstruction(OP_MOVE, MODE_OFFSET, MODE_MEMBER_NAME + 1, MODE_NONE, MODE_NONE),                               \
    (pureNamedWrite<MODE_OFFSET, MODE_MEMBER_NAME + 1>), nullptr)
/* move [m1].x,s0 of an object just fetched, where x is mostly a quick getter (a population's size) */
#define READ_MEMBER(Q)                                                                                                \
  Q(H_FROM_MEMBER + (MODE_MEMBER_NAME + 1 - MODE_MEMBER_INDEX) * CELL_MODES + MODE_OFFSET - MODE_REGISTER,             \
    makeInstruction(OP_MOVE, MODE_MEMBER_NAME + 1, MODE_OFFSET, MODE_NONE, MODE_NONE),                               \
    (pureMemberRead<MODE_MEMBER_NAME + 1, MODE_OFFSET>), nullptr)
#define XMOVE_CELL(Q) PURE_PART(Q, H_XMOVE, OP_XMOVE, MODE_OFFSET, MODE_OFFSET)        /* xmove s-1,s0 */
#define MOD_CELL(Q) PURE_PART(Q, H_MOD, OP_MOD, MODE_CONSTANT, MODE_OFFSET)             /* mod 1000,s0 */
#define RESERVE_CELL(Q) PURE_UNARY_PART(Q, H_DEC, OP_DEC, MODE_REGISTER) /* dec m0 */
#define CALL_FIXED_WITH_NUMBER(Q) /* call Obj.name,0: one constant argument */                                         \
  Q(H_NATIVE_CALL + (MODE_MEMBER_NAME - MODE_MEMBER_INDEX) * NATIVE_CALL_COUNTS + 1,                                   \
    makeInstruction(OP_CALL, MODE_MEMBER_NAME, MODE_CONSTANT, MODE_NONE, MODE_NONE),                                 \
    (VMachine::pureNativeCall<MODE_MEMBER_NAME, 1>), nullptr)
#define CALL_ON_CELL(Q) /* call [m1].name, its arguments on the stack */                                              \
  Q(H_NATIVE_CALL + (MODE_MEMBER_NAME + 1 - MODE_MEMBER_INDEX) * NATIVE_CALL_COUNTS,                                   \
    makeInstruction(OP_CALL, MODE_MEMBER_NAME + 1, MODE_NONE, MODE_NONE, MODE_NONE),                                   \
    (VMachine::pureNativeCall<MODE_MEMBER_NAME + 1, 0>), nullptr)
#define CALL_FIXED(Q) /* call Obj.name, its arguments on the stack */                                                \
  Q(H_NATIVE_CALL + (MODE_MEMBER_NAME - MODE_MEMBER_INDEX) * NATIVE_CALL_COUNTS,                                       \
    makeInstruction(OP_CALL, MODE_MEMBER_NAME, MODE_NONE, MODE_NONE, MODE_NONE),                                       \
    (VMachine::pureNativeCall<MODE_MEMBER_NAME, 0>), nullptr)
#define CALL_ON_CELL_WITH_NUMBER(Q) /* call [m1].name,0: one constant argument */                                     \
  Q(H_NATIVE_CALL + (MODE_MEMBER_NAME + 1 - MODE_MEMBER_INDEX) * NATIVE_CALL_COUNTS + 1,                               \
    makeInstruction(OP_CALL, MODE_MEMBER_NAME + 1, MODE_CONSTANT, MODE_NONE, MODE_NONE),                             \
    (VMachine::pureNativeCall<MODE_MEMBER_NAME + 1, 1>), nullptr)
/* call [m1].Class:name of a class's row, its arguments on the stack or one constant: no pure handler (alone, step's) */
#define CALL_ROW_ON_CELL(Q)                                                                                           \
  Q(H_NATIVE_CALL + NATIVE_CALL_COUNTS,                                                                               \
    makeInstruction(OP_CALL, MODE_MEMBER_INDEX + 1, MODE_NONE, MODE_NONE, MODE_NONE), nullptr, nullptr)
#define CALL_ROW_WITH_NUMBER(Q)                                                                                       \
  Q(H_NATIVE_CALL + NATIVE_CALL_COUNTS + 1,                                                                           \
    makeInstruction(OP_CALL, MODE_MEMBER_INDEX + 1, MODE_CONSTANT, MODE_NONE, MODE_NONE), nullptr, nullptr)

// A compiled test of a condition and its branch (a loop's, an if's), with
// a value or a pushed cell as its right side: after the push of its left
// side, of its right side (v[i] < p) or of a field of a fixed object, or
// alone (reached by a jump).
#define PUSHED_TEST(S, Q, condition, FIRST, BRANCH) S(FIRST(Q), SET_IF(Q, condition, MODE_CONSTANT), BRANCH(Q))
#define PUSHED_CELL_TEST(S, Q, condition, FIRST, BRANCH)                                                              \
  S(FIRST(Q), SET_IF(Q, condition, MODE_OFFSET), DROP_CELL(Q), BRANCH(Q))
/* both sides pushed, as a loop's i < n: push s0; push s5; setif s1,<,s0,s1; inc m0; if ... */                      \
#define PUSHED_PAIR_TEST(S, Q, condition, FIRST, BRANCH)                                                              \
  S(FIRST(Q), PUSH_CELL(Q), SET_IF(Q, condition, MODE_OFFSET), DROP_CELL(Q), BRANCH(Q))
#define TEST_GROUPS(S, Q, G, BRANCH)                                                                                  \
  G(S, Q, PUSHED_PAIR_TEST, PUSH_CELL, BRANCH)                                                                        \
  G(S, Q, PUSHED_TEST, PUSH_CELL, BRANCH) G(S, Q, PUSHED_CELL_TEST, PUSH_CELL, BRANCH)                                \
  G(S, Q, PUSHED_TEST, PUSHED_FIELD, BRANCH) G(S, Q, PUSHED_CELL_TEST, PUSHED_FIELD, BRANCH)
#define ALONE_TESTS(S, Q, condition, BRANCH)                                                                          \
  S(SET_IF(Q, condition, MODE_CONSTANT), BRANCH(Q)) S(SET_IF(Q, condition, MODE_OFFSET), DROP_CELL(Q), BRANCH(Q))
#define ALONE_BRANCHES(S, Q, condition)                                                                               \
  ALONE_TESTS(S, Q, condition, IF_POPPED_IS) ALONE_TESTS(S, Q, condition, IF_POPPED_FALSE)
static_assert(OperatorLess < CONDITION_KINDS, "each comparison its own kind");

#define COMPUTED_FIELD_TEST(S, Q, condition, OPERATION)                                                               \
  S(OPERATION(Q), DROP_CELL(Q), PUSHED_FIELD(Q), SET_IF(Q, condition, MODE_OFFSET), DROP_CELL(Q), IF_POPPED_FALSE(Q))
#define COMPUTED_VALUE_TEST(S, Q, condition, OPERATION)                                                               \
  S(OPERATION(Q), DROP_CELL(Q), SET_IF(Q, condition, MODE_CONSTANT), IF_POPPED_FALSE(Q))
#define COMPUTED_TEST_GROUPS(S, Q, G)                                                                                 \
  G(S, Q, COMPUTED_FIELD_TEST, SUB_CELL) G(S, Q, COMPUTED_VALUE_TEST, SUB_CELL)                                       \
  G(S, Q, COMPUTED_FIELD_TEST, MOD_BY_CELL) G(S, Q, COMPUTED_VALUE_TEST, MOD_BY_CELL)

// A vector literal's start, add -2,m0; call Vector.new; move s0,s1, and its
// elements, a constant as move s1,m1; call [m1].Vector:add,K and a computed
// one as move s2,m1; call [m1].Vector:add; inc m0; a read at a constant
// index, push sK; move s0,m1; call [m1]."get",J, and its test against null
// by an if, then setif s0,==,null,s0; if ~=,m[m0++],:else.
#define VECTOR_SEQUENCES(S, Q)                                                                                        \
  S(DROP_CELLS(Q), CALL_FIXED(Q), MOVE_CELL(Q))                                                                       \
  S(TO_REGISTER(Q), CALL_ROW_WITH_NUMBER(Q))                                                                          \
  S(TO_REGISTER(Q), CALL_ROW_ON_CELL(Q), DROP_CELL(Q))                                                                \
  S(PUSH_CELL(Q), TO_REGISTER(Q), CALL_ON_CELL_WITH_NUMBER(Q), SET_IF(Q, OperatorEqual, MODE_CONSTANT),               \
    IF_POPPED_FALSE(Q))                                                                                               \
  S(PUSH_CELL(Q), TO_REGISTER(Q), CALL_ON_CELL_WITH_NUMBER(Q))

// A Vector's get as a quick call, push sA; push sB; move s1,m1; call
// [m1].name; inc m0; move s-1,s0, and the element's test against a
// variable with its branch, push sP; setif s1,c,s0,s1; inc m0; if
// ~=,m[m0++],:end (while (v[i] < p)).
#define VECTOR_READ_TEST(S, Q, condition, BRANCH)                                                                    \
  S(PUSH_CELL(Q), PUSH_CELL(Q), TO_REGISTER(Q), CALL_ON_CELL(Q), DROP_CELL(Q), MOVE_CELL(Q), PUSH_CELL(Q),           \
    SET_IF(Q, condition, MODE_OFFSET), DROP_CELL(Q), BRANCH(Q))

// A group of tests, SHAPE(S, Q, condition, args...) for each of the six
// comparisons. Their whole forms can read the comparison from its word, so
// the counted loop runs a group with one case body (PURE_GROUP_CASE).
#define EACH_CONDITION(S, Q, SHAPE, ...) EACH_CONDITION_THEN(S, S, Q, SHAPE, __VA_ARGS__)
// The same, the last of the six as LAST(parts...).
#define EACH_CONDITION_THEN(S, LAST, Q, SHAPE, ...)                                                                   \
  SHAPE(S, Q, OperatorLess, __VA_ARGS__) SHAPE(S, Q, OperatorLessEq, __VA_ARGS__)                                     \
  SHAPE(S, Q, OperatorGreater, __VA_ARGS__) SHAPE(S, Q, OperatorGreaterEq, __VA_ARGS__)                               \
  SHAPE(S, Q, OperatorEqual, __VA_ARGS__) SHAPE(LAST, Q, OperatorNotEqual, __VA_ARGS__)

// Runs of instructions as S(parts...), and groups of them as G(S, Q, SHAPE,
// args...), a longer one before its start: a first instruction followed by
// the words of the other parts is run with them as one case. Each part keeps
// its own entry, for a jump to it and a stop between two. Only the last part
// may jump.
// A group as W(S, Q, SHAPE, args...) has a whole form that reads the
// comparison from its word in both loops: one case body in each.
#define PURE_SEQUENCES(S, Q) PURE_SEQUENCE_GROUPS(S, Q, EACH_CONDITION, EACH_CONDITION)
#define PURE_SEQUENCE_GROUPS(S, Q, G, W)                                                                              \
  /* inc mN; if mN,<,limit,:loop (of a register, not m0: no local form) */                                            \
  S(PURE_UNARY_PART(Q, H_INC, OP_INC, MODE_REGISTER),                                                                 \
    Q(conditionHandler(H_IF, MODE_REGISTER, MODE_CONSTANT, OperatorLess),                                             \
      conditionWord(MODE_REGISTER, OperatorLess, MODE_CONSTANT),                                                      \
      (pureCondition<OP_IF, MODE_REGISTER, MODE_CONSTANT, OperatorLess>), nullptr))                                   \
  TEST_GROUPS(S, Q, G, IF_POPPED_IS) TEST_GROUPS(S, Q, G, IF_POPPED_FALSE)                                           \
  ALONE_BRANCHES(S, Q, OperatorLess) ALONE_BRANCHES(S, Q, OperatorLessEq) ALONE_BRANCHES(S, Q, OperatorGreater)       \
  ALONE_BRANCHES(S, Q, OperatorGreaterEq) ALONE_BRANCHES(S, Q, OperatorEqual) ALONE_BRANCHES(S, Q, OperatorNotEqual) \
  /* i++ as a statement and a loop's jump back: push s0; inc s1; inc m0; jump :top */                                 \
  S(PUSH_CELL(Q), PURE_UNARY_PART(Q, H_INC, OP_INC, MODE_OFFSET), DROP_CELL(Q), JUMP_PART(Q))                       \
  /* the same after a call statement, whose result it drops first */                                                  \
  S(DROP_CELL(Q), PUSH_CELL(Q), PURE_UNARY_PART(Q, H_INC, OP_INC, MODE_OFFSET), DROP_CELL(Q), JUMP_PART(Q))         \
  /* j-- as a loop's statement: push s1; dec s2; inc m0; jump :top */                                                 \
  S(PUSH_CELL(Q), PURE_UNARY_PART(Q, H_DEC, OP_DEC, MODE_OFFSET), DROP_CELL(Q), JUMP_PART(Q))                       \
  /* i++ and j-- as statements elsewhere: push s3; inc s4; inc m0 */                                                  \
  S(PUSH_CELL(Q), PURE_UNARY_PART(Q, H_INC, OP_INC, MODE_OFFSET), DROP_CELL(Q))                                      \
  S(PUSH_CELL(Q), PURE_UNARY_PART(Q, H_DEC, OP_DEC, MODE_OFFSET), DROP_CELL(Q))                                      \
  /* s += i & mask: push s0; and mask,s0; add s0,s2; move s2,s0; inc m0 */                                           \
  S(PUSH_CELL(Q), PURE_PART(Q, H_AND, OP_AND, MODE_CONSTANT, MODE_OFFSET), ADD_CELL(Q), MOVE_CELL(Q), DROP_CELL(Q))  \
  /* s += x * y: uniq s1; mul s0,s1; inc m0; add s0,s2; move s2,s0; inc m0 */                                        \
  S(UNIQ_CELL(Q), MUL_CELL(Q), DROP_CELL(Q), ADD_CELL(Q), MOVE_CELL(Q), DROP_CELL(Q))                                 \
  /* s += expression: add s0,s2; move s2,s0; inc m0 */                                                                \
  S(ADD_CELL(Q), MOVE_CELL(Q), DROP_CELL(Q))                                                                          \
  /* an argument: push s0; sub 1,s0; call :f */                                                                       \
  S(PUSH_CELL(Q), PURE_PART(Q, H_SUB, OP_SUB, MODE_CONSTANT, MODE_OFFSET), CALL_PART(Q))                             \
  S(PUSH_CELL(Q), CALL_PART(Q))                                                                                       \
  /* a call of a variable's procedure, the object pushed before its arguments: in an expression, */                   \
  /* push s2; push s1; move s1,m1; call [m1].name; inc m0; move s-1,s0; as a statement, */                            \
  /* move s1,m1; call [m1].name; add 1,m0; xmove s-1,s0, after the pushes and a remainder as the argument */      \
  /* the result added to a variable, s += v[i]: then add s0,s2; move s2,s0; inc m0 */                              \
  S(PUSH_CELL(Q), PUSH_CELL(Q), TO_REGISTER(Q), CALL_ON_CELL(Q), DROP_CELL(Q), MOVE_CELL(Q), ADD_CELL(Q),           \
    MOVE_CELL(Q), DROP_CELL(Q))                                                                                       \
  /* the read tested against a variable, v[i] < p (taken before the read alone) */                                 \
  W(S, Q, VECTOR_READ_TEST, IF_POPPED_FALSE)                                                                          \
  /* two such reads in a row (taken before the read alone), b[k][c]: the row's, then its element's, push sC; ... */ \
  S(PUSH_CELL(Q), PUSH_CELL(Q), TO_REGISTER(Q), CALL_ON_CELL(Q), DROP_CELL(Q), MOVE_CELL(Q), PUSH_CELL(Q),          \
    TO_REGISTER(Q), CALL_ON_CELL(Q), DROP_CELL(Q), MOVE_CELL(Q))                                                      \
  S(PUSH_CELL(Q), PUSH_CELL(Q), TO_REGISTER(Q), CALL_ON_CELL(Q), DROP_CELL(Q), MOVE_CELL(Q))                     \
  /* the same on the last result, b[k][c]: push s4; move s1,m1; call [m1].name; inc m0; move s-1,s0 */               \
  S(PUSH_CELL(Q), TO_REGISTER(Q), CALL_ON_CELL(Q), DROP_CELL(Q), MOVE_CELL(Q))                                        \
  S(PUSH_CELL(Q), PUSH_CELL(Q), MOD_CELL(Q), TO_REGISTER(Q), CALL_ON_CELL(Q), DROP_CELLS(Q), XMOVE_CELL(Q))       \
  S(TO_REGISTER(Q), CALL_ON_CELL(Q), DROP_CELL(Q), MOVE_CELL(Q))                                                 \
  S(TO_REGISTER(Q), CALL_ON_CELL(Q), DROP_CELLS(Q), XMOVE_CELL(Q))                                               \
  /* an assignment through an index as a statement, v[i] = x, the object, index and value pushed: */                \
  /* move s2,m1; push s1; push s1; call [m1]."set"; add 4,m0; move s-2,s0; inc m0 */                                 \
  S(TO_REGISTER(Q), PUSH_CELL(Q), PUSH_CELL(Q), CALL_ON_CELL(Q), DROP_CELLS(Q), MOVE_CELL(Q), DROP_CELL(Q))          \
  /* the same with the pushes of three variables, v[j] = t: push sA; push sB; push sC; move s2,m1; ... */           \
  S(PUSH_CELL(Q), PUSH_CELL(Q), PUSH_CELL(Q), TO_REGISTER(Q), PUSH_CELL(Q), PUSH_CELL(Q), CALL_ON_CELL(Q),          \
    DROP_CELLS(Q), MOVE_CELL(Q), DROP_CELL(Q))                                                                        \
  /* the end of a function without a value, after a statement: inc m0; move invalid,s0; return */                    \
  S(DROP_CELL(Q), PURE_PART(Q, H_MOVE, OP_MOVE, MODE_CONSTANT, MODE_OFFSET), RETURN_PART(Q))                         \
  /* return of a sum of calls: uniq s1; add s0,s1; inc m0; move s0,s1; add 1,m0; return */                           \
  S(PURE_UNARY_PART(Q, H_UNIQ, OP_UNIQ, MODE_OFFSET), ADD_CELL(Q), DROP_CELL(Q), MOVE_CELL(Q), DROP_CELLS(Q),         \
    RETURN_PART(Q))                                                                                                   \
  /* return of an argument, of a result: push s0; move s0,s1; add 1,m0; return */                                     \
  S(PUSH_CELL(Q), MOVE_CELL(Q), DROP_CELLS(Q), RETURN_PART(Q))                                                        \
  S(MOVE_CELL(Q), DROP_CELLS(Q), RETURN_PART(Q))                                                                     \
  /* a field of a variable read, for an assignment to a field of it, as the left of an operation:                   \
     push s1; push s2; move s0,m1; move [m1].x,s0; uniq s0 */                                                         \
  S(PUSH_CELL(Q), PUSH_CELL(Q), TO_REGISTER(Q), READ_FIELD(Q), UNIQ_CELL(Q))                                          \
  S(PUSH_CELL(Q), TO_REGISTER(Q), READ_FIELD(Q), UNIQ_CELL(Q))                                                        \
  S(PUSH_CELL(Q), TO_REGISTER(Q), READ_FIELD(Q))                                                                      \
  /* a member of an element of a fixed object, Populations[0].size: dec m0; call Populations.get,0; */              \
  /* move s0,m1; move [m1].size,s0 */                                                                                 \
  S(RESERVE_CELL(Q), CALL_FIXED_WITH_NUMBER(Q), TO_REGISTER(Q), READ_MEMBER(Q))                                       \
  /* the assignment to the field of a variable: move s1,m1; move m[m0++],s0; move s0,[m1].x; inc m0 */               \
  S(TO_REGISTER(Q), POP_CELL(Q), WRITE_FIELD(Q), DROP_CELL(Q))                                                      \
  /* an if's test of that difference or remainder, against a fixed object's field or a value: */                   \
  /* x - y >= O.f as sub s0,s1; inc m0; push O.f; setif s1,>=,s0,s1; inc m0; if ~=,m[m0++],:else, */                \
  /* x % y == 0 as mod s0,s1; inc m0; setif s0,==,0,s0; if ~=,m[m0++],:else */                                      \
  COMPUTED_TEST_GROUPS(S, Q, G)                                                                                       \
  /* a difference or remainder of the two values last pushed, the right one dropped: sub s0,s1; inc m0 */           \
  /* (a sum or a move stays single: on floats, as in s += Math.sin(i), a refused run cost more than it saved) */     \
  S(SUB_CELL(Q), DROP_CELL(Q)) S(MOD_BY_CELL(Q), DROP_CELL(Q))                                                        \
  /* the object and the first argument pushed before a computed argument: after the longer runs they start */        \
  S(PUSH_CELL(Q), PUSH_CELL(Q))                                                                                       \
  VECTOR_SEQUENCES(S, Q)

struct SequencePart {
  int handler;
  VMWord word;
};
inline constexpr int MAX_SEQUENCE = 11;
struct PureSequence {
  SequencePart parts[MAX_SEQUENCE];
  constexpr int length() const {
    int n = 0;
    while (n < MAX_SEQUENCE && parts[n].word) n++;
    return n;
  }
};
inline constexpr PureSequence pureSequences[] = {
#define SEQUENCE_ENTRY(...) {{__VA_ARGS__}},
#define PART_ENTRY(index, word, pure, local) SequencePart{index, word}
    PURE_SEQUENCES(SEQUENCE_ENTRY, PART_ENTRY)
#undef PART_ENTRY
#undef SEQUENCE_ENTRY
};
inline constexpr int FIRST_SEQUENCE_CASE = *std::max_element(inlineCases.begin(), inlineCases.end()) + 1;
static_assert(FIRST_SEQUENCE_CASE + (int)std::size(pureSequences) <= DecodedInstruction::LAST_INLINE_CASE);
// A sequence by its first part's handler and its second part's word (each has two parts at least).
constexpr std::pair<int, VMWord> sequenceStart(int sequence) {
  return {pureSequences[sequence].parts[0].handler, pureSequences[sequence].parts[1].word};
}
static_assert(std::all_of(std::begin(pureSequences), std::end(pureSequences),
                          [](const PureSequence& sequence) { return sequence.length() >= 2; }));
// The sequences ordered by their start, in their own order among those of one start (the first that matches is
// taken), so that decoding an instruction looks only at the sequences that can start there.
inline constexpr auto sequencesByStart = [] {
  std::array<int, std::size(pureSequences)> order{};
  for (int i = 0; i < (int)order.size(); i++) order[i] = i;
  std::sort(order.begin(), order.end(),
            [](int a, int b) { return std::pair(sequenceStart(a), a) < std::pair(sequenceStart(b), b); });
  return order;
}();

// A part as a type, for the pure loop to run it with the handler inline.
template <int Handler, VMWord Word, auto Run, auto Local>
struct PurePart {
  static constexpr int handler = Handler;
  static constexpr VMWord word = Word;
  // Run and Local are called here, not through a member: g++ 12 leaves a
  // handler or form met only as a value uninstantiated.
  [[gnu::always_inline]] static VMWord* run(VMachine& vm, VMWord* pc, VMWord word, const VMachine::CodeRange& range,
                                            std::atomic<uint64_t>& slot) {
    return Run(vm, pc, word, range, slot);
  }
  // By type, for the same reason.
  static constexpr bool runsLocally = !std::is_same_v<decltype(Local), std::nullptr_t>;
  [[gnu::always_inline]] static bool runLocal(VMachine& vm, VMWord*& pc, int32_t& sp,
                                              const VMachine::CodeRange& range) {
    return Local(vm, pc, Word, sp, range);
  }
};

// The case of the sequence of these parts.
constexpr int partsCase(std::initializer_list<SequencePart> parts) {
  for (int i = 0; i < (int)std::size(pureSequences); i++) {
    bool same = pureSequences[i].length() == (int)parts.size();
    for (int n = 0; same && n < (int)parts.size(); n++)
      same = pureSequences[i].parts[n].handler == parts.begin()[n].handler &&
             pureSequences[i].parts[n].word == parts.begin()[n].word;
    if (same) return FIRST_SEQUENCE_CASE + i;
  }
  return 0;
}
// A part's handler and word alone, for the tables that decoding reads.
template <int Handler, VMWord Word>
struct PartShape {
  static constexpr int handler = Handler;
  static constexpr VMWord word = Word;
};

template <typename... Parts>
constexpr int sequenceCase() {
  return partsCase({{Parts::handler, Parts::word}...});
}

// The pure instructions that write no cell: after them the stack pointer is as checked.
constexpr bool writesNoCell(int index) {
  return (index >= H_IF && index < H_SETIF) || index == H_JUMP || index == H_CALL_NAME || index == H_RETURN;
}

// The pure instructions after which the stack pointer is as checked: those
// and the named reads into a register (not m0).
constexpr bool leavesStackPointer(int index) {
  constexpr int intoRegister = H_FROM_MEMBER + (MODE_MEMBER_NAME - MODE_MEMBER_INDEX) * CELL_MODES;
  return writesNoCell(index) || index == intoRegister || index == intoRegister + CELL_MODES ||
         index == H_QUICK_GETTER_READ || index == H_QUICK_GETTER_READ + CELL_MODES;
}

// A call's word, that word or (carrying its argument count) that word with
// its count: one compare in the common case.
constexpr bool isCallWord(VMWord word, VMWord call) { return word == call || withoutStackCount(word) == call; }

// The stack pointer is any cell's write away.
[[gnu::always_inline]] inline bool stackPointerFails(VMachine& vm) {
  const ExtValue* pointer = vm.stackCell(0);
  return pointer->getType() != TypeInt || pointer->asInt() <= 9;
}

// How a sequence ended: its first part handed over (as a single instruction
// would), or the loop goes on from pc (with the stack pointer as checked; with
// the next dispatch).
enum class SequenceEnd { handOver, checked, next };

#define PART_ITEM(index, word, pure, local) SequencePart{index, word}
inline constexpr int FIELD_READ_CASE = partsCase({PUSH_CELL(PART_ITEM), PUSH_CELL(PART_ITEM), TO_REGISTER(PART_ITEM),
                                           READ_FIELD(PART_ITEM), UNIQ_CELL(PART_ITEM)});
inline constexpr int FIELD_WRITE_CASE =
    partsCase({TO_REGISTER(PART_ITEM), POP_CELL(PART_ITEM), WRITE_FIELD(PART_ITEM), DROP_CELL(PART_ITEM)});
inline constexpr int CALL_RESULT_CASE = partsCase({PUSH_CELL(PART_ITEM), PUSH_CELL(PART_ITEM), TO_REGISTER(PART_ITEM),
                                            CALL_ON_CELL(PART_ITEM), DROP_CELL(PART_ITEM), MOVE_CELL(PART_ITEM)});
inline constexpr int CALL_REMAINDER_CASE =
    partsCase({PUSH_CELL(PART_ITEM), PUSH_CELL(PART_ITEM), MOD_CELL(PART_ITEM), TO_REGISTER(PART_ITEM),
               CALL_ON_CELL(PART_ITEM), DROP_CELLS(PART_ITEM), XMOVE_CELL(PART_ITEM)});
inline constexpr int CALL_SUM_CASE =
    partsCase({PUSH_CELL(PART_ITEM), PUSH_CELL(PART_ITEM), TO_REGISTER(PART_ITEM), CALL_ON_CELL(PART_ITEM),
               DROP_CELL(PART_ITEM), MOVE_CELL(PART_ITEM), ADD_CELL(PART_ITEM), MOVE_CELL(PART_ITEM),
               DROP_CELL(PART_ITEM)});
inline constexpr int CALL_PUSHED_CASE = partsCase({PUSH_CELL(PART_ITEM), TO_REGISTER(PART_ITEM), CALL_ON_CELL(PART_ITEM),
                                             DROP_CELL(PART_ITEM), MOVE_CELL(PART_ITEM)});
inline constexpr int CALL_MOVED_CASE =
    partsCase({TO_REGISTER(PART_ITEM), CALL_ON_CELL(PART_ITEM), DROP_CELL(PART_ITEM), MOVE_CELL(PART_ITEM)});
inline constexpr int CALL_STATEMENT_CASE =
    partsCase({TO_REGISTER(PART_ITEM), CALL_ON_CELL(PART_ITEM), DROP_CELLS(PART_ITEM), XMOVE_CELL(PART_ITEM)});
// A quick call's whole form by its sequence: the pushes before the move into
// m1, a remainder among them, a statement's ending, the result's sum after
// it; no pushes count (-1) for a sequence of another kind.
struct QuickCallShape {
  int pushes = -1;
  bool remainder = false, statement = false, sum = false;
};
constexpr QuickCallShape quickCallShape(int sequence) {
  if (sequence == CALL_RESULT_CASE) return {2, false, false};
  if (sequence == CALL_SUM_CASE) return {2, false, false, true};
  if (sequence == CALL_REMAINDER_CASE) return {2, true, true};
  if (sequence == CALL_PUSHED_CASE) return {1, false, false};
  if (sequence == CALL_MOVED_CASE) return {0, false, false};
  if (sequence == CALL_STATEMENT_CASE) return {0, false, true};
  return {};
}
inline constexpr int FETCHED_MEMBER_CASE = partsCase(
    {RESERVE_CELL(PART_ITEM), CALL_FIXED_WITH_NUMBER(PART_ITEM), TO_REGISTER(PART_ITEM), READ_MEMBER(PART_ITEM)});
#define INC_CELL(Q) PURE_UNARY_PART(Q, H_INC, OP_INC, MODE_OFFSET) /* inc s1 */
inline constexpr int LOOP_STEP_CASE =
    partsCase({PUSH_CELL(PART_ITEM), INC_CELL(PART_ITEM), DROP_CELL(PART_ITEM), JUMP_PART(PART_ITEM)});
inline constexpr int DROPPED_LOOP_STEP_CASE = partsCase(
    {DROP_CELL(PART_ITEM), PUSH_CELL(PART_ITEM), INC_CELL(PART_ITEM), DROP_CELL(PART_ITEM), JUMP_PART(PART_ITEM)});
#define DEC_CELL(Q) PURE_UNARY_PART(Q, H_DEC, OP_DEC, MODE_OFFSET) /* dec s1 */
inline constexpr int LOOP_DOWN_STEP_CASE =
    partsCase({PUSH_CELL(PART_ITEM), DEC_CELL(PART_ITEM), DROP_CELL(PART_ITEM), JUMP_PART(PART_ITEM)});
inline constexpr int STEP_STATEMENT_CASE = partsCase({PUSH_CELL(PART_ITEM), INC_CELL(PART_ITEM), DROP_CELL(PART_ITEM)});
inline constexpr int STEP_DOWN_STATEMENT_CASE =
    partsCase({PUSH_CELL(PART_ITEM), DEC_CELL(PART_ITEM), DROP_CELL(PART_ITEM)});
// A for loop's test, i < n of a value or a variable, where its step jumps.
inline constexpr int LOOP_TEST_CASE = partsCase(
    {PUSH_CELL(PART_ITEM), SET_IF(PART_ITEM, OperatorLess, MODE_CONSTANT), IF_POPPED_IS(PART_ITEM)});
inline constexpr int PAIR_LOOP_TEST_CASE =
    partsCase({PUSH_CELL(PART_ITEM), PUSH_CELL(PART_ITEM), SET_IF(PART_ITEM, OperatorLess, MODE_OFFSET),
               DROP_CELL(PART_ITEM), IF_POPPED_IS(PART_ITEM)});
inline constexpr int VECTOR_START_CASE =
    partsCase({DROP_CELLS(PART_ITEM), CALL_FIXED(PART_ITEM), MOVE_CELL(PART_ITEM)});
inline constexpr int CONSTANT_ELEMENT_CASE = partsCase({TO_REGISTER(PART_ITEM), CALL_ROW_WITH_NUMBER(PART_ITEM)});
inline constexpr int PUSHED_ELEMENT_CASE =
    partsCase({TO_REGISTER(PART_ITEM), CALL_ROW_ON_CELL(PART_ITEM), DROP_CELL(PART_ITEM)});
inline constexpr int NULL_TEST_CASE =
    partsCase({PUSH_CELL(PART_ITEM), TO_REGISTER(PART_ITEM), CALL_ON_CELL_WITH_NUMBER(PART_ITEM),
               SET_IF(PART_ITEM, OperatorEqual, MODE_CONSTANT), IF_POPPED_FALSE(PART_ITEM)});
inline constexpr int CONSTANT_READ_CASE =
    partsCase({PUSH_CELL(PART_ITEM), TO_REGISTER(PART_ITEM), CALL_ON_CELL_WITH_NUMBER(PART_ITEM)});
#undef PART_ITEM

}  // namespace vm_step
