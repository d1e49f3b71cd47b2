// script/vm_handler_table.cpp - the decoded handler of each instruction word, by opcode and operand modes.
//
// Sections: the handler index of a word; the table of handlers.
#include "script/vm_handler_groups_internal.h"
#include "script/vm_step_internal.h"

using namespace vm_step;

// Turns a word's operand modes into an index of HandlerTable::handlers by plain arithmetic. The
// entry macros and conditionEntries below fill the table with matching arithmetic, so a change of
// stride or operand order must be made in both places. A word whose modes fit no group gets
// H_GENERAL and runs through execGeneral.
int VMachine::handlerIndex(VMWord word) {
  auto mode = [word](int n) { return instructionMode(word, n); };
  auto binary = [&mode](int group) {
    // Both returns must have one type for the lambda's return type to be deduced, hence the cast.
    if (!isSource(mode(0)) || !isCell(mode(1))) return (int)H_GENERAL;
    // One row of CELL_MODES entries per source mode: source MODE_IMMEDIATE + 1 into cell
    // MODE_REGISTER + 2 gives group + CELL_MODES + 2.
    return group + (mode(0) - MODE_IMMEDIATE) * CELL_MODES + mode(1) - MODE_REGISTER;
  };
  // A move with a member operand on one side, or else as binary.
  auto move = [&mode, &binary](int group, int toMemberGroup) {
    // Reads from a member ignore group, so move and xmove share these indices; only writes to a
    // member have a group for each.
    if (isMember(mode(0)) && isCell(mode(1)))
      return H_FROM_MEMBER + (mode(0) - MODE_MEMBER_INDEX) * CELL_MODES + mode(1) - MODE_REGISTER;
    if (isSource(mode(0)) && isMember(mode(1)))
      return toMemberGroup + (mode(0) - MODE_IMMEDIATE) * MEMBER_MODES + mode(1) - MODE_MEMBER_INDEX;
    return binary(group);
  };
  // if / setif: A cond B last, or cond A last.
  auto condition = [&mode](int group, int zeroGroup, auto lastFits) {
    // A fourth operand tells the two forms apart: with it the condition stands second, between two
    // sources, without it first.
    if (mode(3) != MODE_NONE) {
      if (!isSource(mode(0)) || !isCondition(mode(1)) || !isSource(mode(2)) || !lastFits(mode(3)))
        return (int)H_GENERAL;
      // The condition kind varies fastest, then the right source, then the left. Left
      // MODE_IMMEDIATE, right MODE_IMMEDIATE + 1 and kind 2 give group + CONDITION_KINDS + 2.
      return group + ((mode(0) - MODE_IMMEDIATE) * SOURCE_MODES + mode(2) - MODE_IMMEDIATE) * CONDITION_KINDS +
             conditionKind(mode(1));
    }
    if (!isCondition(mode(0)) || !isSource(mode(1)) || !lastFits(mode(2))) return (int)H_GENERAL;
    return zeroGroup + (mode(1) - MODE_IMMEDIATE) * CONDITION_KINDS + conditionKind(mode(0));
  };
  switch (instructionOpcode(word)) {
    case OP_JUMP: return mode(0) == MODE_LOCAL_LABEL ? H_JUMP : H_GENERAL;
    case OP_CALL:
      if (isMember(mode(0)))
        return H_NATIVE_CALL + (mode(0) - MODE_MEMBER_INDEX) * NATIVE_CALL_COUNTS + argumentCount(word);
      // A counted call binds its arguments in execCall.
      return mode(0) == MODE_FUNCTION && stackArgumentCount(word) < 0 ? H_CALL_NAME : H_CALL;
    case OP_RETURN: return H_RETURN;
    case OP_MOVE: return move(H_MOVE, H_TO_MEMBER);
    case OP_XMOVE: return move(H_XMOVE, H_XMOVE_TO_MEMBER);
    case OP_ADD: return binary(H_ADD);
    case OP_SUB: return binary(H_SUB);
    case OP_MUL: return binary(H_MUL);
    case OP_AND: return binary(H_AND);
    case OP_OR: return binary(H_OR);
    case OP_XOR: return binary(H_XOR);
    case OP_SHIFT: return binary(H_SHIFT);
    case OP_MOD: return binary(H_MOD);
    case OP_INC: return isCell(mode(0)) ? H_INC + mode(0) - MODE_REGISTER : H_GENERAL;
    case OP_DEC: return isCell(mode(0)) ? H_DEC + mode(0) - MODE_REGISTER : H_GENERAL;
    case OP_UNIQ: return isCell(mode(0)) ? H_UNIQ + mode(0) - MODE_REGISTER : H_GENERAL;
    // The two differ in what may come last: if needs a local label to jump to, setif a cell for
    // its result.
    case OP_IF: return condition(H_IF, H_IF_ZERO, [](int last) { return last == MODE_LOCAL_LABEL; });
    case OP_SETIF: return condition(H_SETIF, H_SETIF_ZERO, isCell);
    default: return H_GENERAL;
  }
}

// A handler as a table entry: only declared here, it is instantiated with its
// family's handlers inline in that family's file.
#define VM_BINARY_ENTRY(op, a, b) \
  t[binaryHandler(binaryGroup(op), a, b)] = &handle<&VMachine::execBinary<op, a, b>>;
#define VM_UNARY_ENTRY(op, a) t[unaryGroup(op) + a - MODE_REGISTER] = &handle<&VMachine::execUnary<op, a>>;
// The kind of condition is no template argument here, so one handler fills a run of
// CONDITION_KINDS entries.
#define VM_CONDITION_ENTRY(op, left, right) \
  conditionEntries<op, left, right>(t, &handle<&VMachine::execCondition<op, left, right>>);
#define VM_FROM_MEMBER_ENTRY(a, b) t[fromMemberHandler(a, b)] = &handle<&VMachine::execFromMember<a, b>>;
// The held and the quick getter read share one handler. Rows count from MODE_MEMBER_NAME, not
// MODE_MEMBER_INDEX as in the other member groups.
#define VM_GETTER_READ_ENTRY(a, b)                                                                                     \
  t[H_HELD_GETTER_READ + (a - MODE_MEMBER_NAME) * CELL_MODES + b - MODE_REGISTER] =                                    \
      t[H_QUICK_GETTER_READ + (a - MODE_MEMBER_NAME) * CELL_MODES + b - MODE_REGISTER] =                               \
          &handle<&VMachine::execGetterRead<a, b>>;
#define VM_TO_MEMBER_ENTRY(op, a, b)                                                                                   \
  t[toMemberHandler(op == OP_MOVE ? H_TO_MEMBER : H_XMOVE_TO_MEMBER, a, b)] =                                        \
      &handle<&VMachine::execToMember<op, a, b>>;
#define VM_NATIVE_CALL_ENTRY(m, count)                                                                                 \
  t[H_NATIVE_CALL + (m - MODE_MEMBER_INDEX) * NATIVE_CALL_COUNTS + count] =                                          \
      &handle<&VMachine::execNativeCall<m, count>>;

namespace {

// An opcode not listed falls to H_MOD, so a new binary operation needs its own case here or its
// entries overwrite those of mod.
constexpr int binaryGroup(int op) {
  switch (op) {
    case OP_MOVE: return H_MOVE;
    case OP_XMOVE: return H_XMOVE;
    case OP_ADD: return H_ADD;
    case OP_SUB: return H_SUB;
    case OP_MUL: return H_MUL;
    case OP_AND: return H_AND;
    case OP_OR: return H_OR;
    case OP_XOR: return H_XOR;
    case OP_SHIFT: return H_SHIFT;
    default: return H_MOD;
  }
}

constexpr int unaryGroup(int op) { return op == OP_INC ? H_INC : op == OP_DEC ? H_DEC : H_UNIQ; }

// A condition's handler at the index of each kind of condition.
template <int Op, int Left, int Right, typename Table, typename Handler>
constexpr void conditionEntries(Table& t, Handler handler) {
  const int group = Right != MODE_NONE ? (Op == OP_IF ? H_IF : H_SETIF) : (Op == OP_IF ? H_IF_ZERO : H_SETIF_ZERO);
  // Left out here is the kind, which the loop adds; the rest must equal what condition in
  // handlerIndex computes.
  const int first = Right != MODE_NONE
                        ? group + ((Left - MODE_IMMEDIATE) * SOURCE_MODES + Right - MODE_IMMEDIATE) * CONDITION_KINDS
                        : group + (Left - MODE_IMMEDIATE) * CONDITION_KINDS;
  for (int kind = 0; kind < CONDITION_KINDS; kind++) t[first + kind] = handler;
}

}  // namespace

// Built by a lambda run at compile time, as constinit demands, so the table is ready before any
// dynamic initialization.
constinit const std::array<VMachine::Handler, HANDLER_COUNT> VMachine::HandlerTable::handlers = [] {
  std::array<Handler, HANDLER_COUNT> t{};
  // Must come first: it gives H_GENERAL its handler and leaves no index null, and the lines after
  // it replace the entries that have their own.
  for (Handler& entry : t) entry = &handle<&VMachine::execGeneral>;
  t[H_JUMP] = &handle<&VMachine::execJump>;
  t[H_CALL] = &handle<&VMachine::execCall>;
  // The same handler as H_CALL; only the index tells such a call apart.
  t[H_CALL_NAME] = &handle<&VMachine::execCall>;
  t[H_RETURN] = &handle<&VMachine::execReturn>;
  VM_BINARY_HANDLERS(VM_BINARY_ENTRY)
  VM_UNARY_HANDLERS(VM_UNARY_ENTRY)
  VM_CONDITION_HANDLERS(VM_CONDITION_ENTRY)
  VM_FROM_MEMBER_HANDLERS(VM_FROM_MEMBER_ENTRY)
  // A named read of the object in a cell that read no plain field.
  for (int b = MODE_REGISTER; b <= MODE_POP; b++)
    t[H_HELD_NAMED_READ + b - MODE_REGISTER] = t[fromMemberHandler(MODE_MEMBER_NAME + 1, b)];
  VM_GETTER_READ_HANDLERS(VM_GETTER_READ_ENTRY)
  VM_TO_MEMBER_HANDLERS(VM_TO_MEMBER_ENTRY)
  VM_NATIVE_CALL_HANDLERS(VM_NATIVE_CALL_ENTRY)
  // A call by name at a site whose callee has no quick form.
  for (int i = 0; i < 2 * HELD_CALL_COUNTS; i++)
    t[H_HELD_NATIVE_CALL + i] =
        t[H_NATIVE_CALL + (MODE_MEMBER_NAME + i / HELD_CALL_COUNTS - MODE_MEMBER_INDEX) * NATIVE_CALL_COUNTS +
          i % HELD_CALL_COUNTS];
  // The loop above relies on the native call entries being set already, or it would copy
  // execGeneral. At i = HELD_CALL_COUNTS it copies mode MODE_MEMBER_NAME + 1 with count 0.
  return t;
}();
