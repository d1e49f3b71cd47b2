// script/vm_pure_handlers_internal.h - the pure handlers: the common instructions as runPureLoop runs them inline.
//
// Sections: register moves put back; cells and sources; numbers and
// conditions (pureBinary, pureUnary, pureCondition); member reads and writes
// by name or index; quick native calls (pureNativeCall); the list of pure
// handlers and their cases.
//
// The common instructions on numbers (and reads of plain number fields), and
// calls and returns inside one code, run inside runPureLoop with the
// position in a register. Each one either runs whole, changing nothing but
// stack cells (never dropping an object's last reference) and the call
// records (so no code runs and nothing is logged), or returns null as if it
// had not started (any register a push or pop operand moved is put back) and
// step runs it with its handler.
#pragma once

#include "script/vm_decoded_instruction_internal.h"
#include "script/vm_handler_groups_internal.h"
#include "script/vm_member_cache_internal.h"
#include "script/vm_step_internal.h"
#include "script/vmachine.h"
#include <algorithm>
#include <array>
#include <atomic>
#include <cassert>
#include <memory>
#include <type_traits>

namespace vm_step {

// Tells the compiler what the loop has made sure of: the cell holds an int.
[[gnu::always_inline]] inline void holdsIntAsChecked(const ExtValue& cell) {
  assert(cell.getType() == TypeInt);
  if (cell.getType() != TypeInt) __builtin_unreachable();
}

// The registers a pure instruction moved (at most one per operand), with
// their values before, to put back when it hands the instruction on.
class RegisterMoves {
 public:
  // reg holds the int before, so there is nothing to release.
  void set(ExtValue* reg, int32_t before, int32_t value) {
    moved[count++] = {reg, before};
    holdsIntAsChecked(*reg);
    reg->setInt(value);
  }
  // Only the first count moves, each written by set, are read. Left
  // uninitialised: zeroing them cost more than the moves at every pure read,
  // and g++ cannot see that count guards them.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
  VMWord* handOver() {
    while (count > 0) {
      count--;
      moved[count].reg->setInt(moved[count].before);
    }
    return nullptr;
  }
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

 private:
  struct Move {
    ExtValue* reg;
    int32_t before;
  };
  Move moved[3];
  int count = 0;
};

// The decoded entry of a handler, with its pure loop case.
inline uint64_t decodedEntry(VMWord word, int operandWords, int handler);

// One test for both types.
static_assert(TypeObject == TypeString + 1);
inline bool holdsNothing(const ExtValue& value) {
  return static_cast<uint32_t>(value.getType() - TypeString) > TypeObject - TypeString;
}
// An int into a cell a form has made sure holds nothing: stored inline, nothing to release.
[[gnu::always_inline]] inline void storeInt(ExtValue& cell, int32_t value) {
  if (!holdsNothing(cell)) __builtin_unreachable();
  cell.setInt(value);
}

// The cell of mode M, as addressCell finds it; null when a register it reads
// holds no int (converting one may warn). The register it read is put in
// *used. A pure handler starts with an int in the stack pointer (the loop
// checks it after every cell write) and its operands change it only as an
// int, so m0 needs neither a bounds check nor a type test.
template <int M>
[[gnu::always_inline]] inline ExtValue* pureCell(VMachine& vm, VMWord*& pc, RegisterMoves& moves,
                                                 ExtValue** used = nullptr) {
  const VMWord number = *pc++;
  if constexpr (M == MODE_REGISTER) {
    return vm.stackCell(number);
  } else {
    ExtValue* reg;
    int32_t index;  // read on each path: the stack pointer's needs no address made
    if (number == 0) [[likely]] {
      reg = vm.stackCell(0);
      holdsIntAsChecked(*reg);
      index = reg->asInt();
    } else {
      reg = vm.stackCell(number);
      if (reg->getType() != TypeInt) return nullptr;
      index = reg->asInt();
    }
    if (used) *used = reg;
    if constexpr (M == MODE_INDIRECT) {
      return vm.stackCell(index);
    } else if constexpr (M == MODE_OFFSET) {
      int64_t offset = *pc++;
      return vm.stackCell(index + offset);
    } else if constexpr (M == MODE_PUSH) {
      const int32_t top = wrapDecrement(index);
      moves.set(reg, index, top);
      return vm.stackCell(top);
    } else {
      moves.set(reg, index, wrapIncrement(index));
      return vm.stackCell(index);
    }
  }
}

// pureCell for a mode known at run time (the last operand of setif).
[[gnu::always_inline]] inline ExtValue* pureCell(int mode, VMachine& vm, VMWord*& pc, RegisterMoves& moves) {
  switch (mode) {
    case MODE_REGISTER: return pureCell<MODE_REGISTER>(vm, pc, moves);
    case MODE_INDIRECT: return pureCell<MODE_INDIRECT>(vm, pc, moves);
    case MODE_OFFSET: return pureCell<MODE_OFFSET>(vm, pc, moves);
    case MODE_PUSH: return pureCell<MODE_PUSH>(vm, pc, moves);
    default: return pureCell<MODE_POP>(vm, pc, moves);
  }
}

// A source operand read like an ExtValue: a cell or constant, or an
// immediate int held here (no ExtValue, whose destructor would keep it in
// memory).
struct PureSource {
  const ExtValue* value;  // null: the immediate, or not found
  int32_t immediate;
  bool isImmediate;

  bool found() const { return value || isImmediate; }
  ExtValueType getType() const { return value ? value->getType() : TypeInt; }
  int32_t asInt() const { return value ? value->asInt() : immediate; }
  double asDouble() const { return value->asDouble(); }
};

// The value of source mode M; not found as in pureCell, and for an invalid
// cell unless anyValue (it is reported): xmove reads it without the message,
// and the handlers that take numbers alone refuse it with the other types.
template <int M>
[[gnu::always_inline]] inline PureSource pureSource(VMachine& vm, VMWord*& pc, RegisterMoves& moves, bool anyValue) {
  if constexpr (M == MODE_IMMEDIATE) {
    return {nullptr, (int32_t)*pc++, true};
  } else if constexpr (M == MODE_CONSTANT) {
    return {reinterpret_cast<const ExtValue*>(*pc++), 0, false};
  } else {
    const ExtValue* cell = pureCell<M>(vm, pc, moves);
    return {cell && (anyValue || !cell->isInvalid()) ? cell : nullptr, 0, false};
  }
}

// The destination of a read-modify-write, changed in place by the handlers
// (modifyCell's fixed cell): a register, or a cell reached through one that is
// not that register itself; null for the other cases. The handlers change
// numbers alone, so an invalid value needs no check of its own.
template <int M>
[[gnu::always_inline]] inline ExtValue* pureTarget(VMachine& vm, VMWord*& pc, RegisterMoves& moves) {
  static_assert(M == MODE_REGISTER || M == MODE_INDIRECT || M == MODE_OFFSET);
  ExtValue* reg = nullptr;
  ExtValue* cell = pureCell<M>(vm, pc, moves, &reg);
  if (!cell) return nullptr;
  if (M != MODE_REGISTER && cell == reg) return nullptr;
  return cell;
}

template <int Op, int A, int B>
VMWord* pureBinary(VMachine& vm, VMWord* pc, VMWord, const VMachine::CodeRange& code, std::atomic<uint64_t>&) {
  RegisterMoves moves;
  const PureSource a = pureSource<A>(vm, pc, moves, Op != OP_MOVE);
  if (!a.found()) return moves.handOver();
  if constexpr (Op == OP_MOVE || Op == OP_XMOVE) {
    const VMWord* destination = pc;
    ExtValue* b = pureCell<B>(vm, pc, moves);
    if (!b) return moves.handOver();
    if constexpr (A == MODE_IMMEDIATE) {
      if (!b->releaseUnlessLast()) return moves.handOver();
      b->setInt(a.immediate);
    } else if (a.value->getType() == TypeInt && holdsNothing(*b)) {
      b->setInt(a.value->asInt());  // the common case, with one type test of each
    } else if (B == MODE_PUSH && dropsPushedText(*a.value, destination, pc, code)) {
      if (b != a.value) {
        if (!b->releaseUnlessLast()) return moves.handOver();
        b->setNull();
      }
    } else if (!b->assignUnlessLast(*a.value)) {
      return moves.handOver();
    }
  } else {
    ExtValue* b = pureTarget<B>(vm, pc, moves);
    if (!b) return moves.handOver();
    if constexpr (Op == OP_ADD || Op == OP_SUB || Op == OP_MUL) {
      // An int meets a float mostly as a number written in the script and a
      // float variable (x + 1); with two cells it cost the int cases their registers.
      if (!numberFastPath<A == MODE_IMMEDIATE || A == MODE_CONSTANT>(Op, *b, a)) return moves.handOver();
    } else if constexpr (Op == OP_MOD) {
      // By zero, or with any other type, step gives the value's message and result.
      if (a.getType() != TypeInt || b->getType() != TypeInt || a.asInt() == 0) return moves.handOver();
      b->setInt(wrapRemainder(b->asInt(), a.asInt()));
    } else {
      if (a.getType() != TypeInt || b->getType() != TypeInt) return moves.handOver();
      b->setInt(bitwise(Op, b->asInt(), a.asInt()));
    }
  }
  return pc;
}

template <int Op, int A>
VMWord* pureUnary(VMachine& vm, VMWord* pc, VMWord, const VMachine::CodeRange&, std::atomic<uint64_t>&) {
  RegisterMoves moves;
  if constexpr (Op == OP_UNIQ) {
    // Only an object can be shared: anything else stays as it is.
    ExtValue* v = pureCell<A>(vm, pc, moves);
    if (!v || v->isInvalid() || v->getType() == TypeObject) return moves.handOver();
  } else {
    ExtValue* v = pureTarget<A>(vm, pc, moves);
    if (!v || (v->getType() != TypeInt && v->getType() != TypeFloat)) return moves.handOver();
    stepByOne(Op, *v);
  }
  return pc;
}

// Kind: the condition's kind (conditionKind).
template <int Op, int Left, int Right, int Kind>
VMWord* pureCondition(VMachine& vm, VMWord* pc, VMWord word, const VMachine::CodeRange& code,
                      std::atomic<uint64_t>&) {
  RegisterMoves moves;
  const PureSource left = pureSource<Left>(vm, pc, moves, true);
  if (!left.found()) return moves.handOver();
  PureSource right{nullptr, 0, true};  // against 0
  if constexpr (Right != MODE_NONE) {
    right = pureSource<Right>(vm, pc, moves, true);
    if (!right.found()) return moves.handOver();
  }
  int result;
  if (!numbersCompared(Kind, left, right, result)) return moves.handOver();
  if constexpr (Op == OP_SETIF) {
    ExtValue* last = pureCell(instructionMode(word, Right != MODE_NONE ? 3 : 2), vm, pc, moves);
    if (!last || !holdsNothing(*last)) return moves.handOver();
    last->setInt(result);
    return pc;
  } else {
    if (result != 1) return pc + 1;
    auto* target = reinterpret_cast<VMWord*>(*pc);
    return code.contains(target) ? target : moves.handOver();
  }
}

// The cell a pure named read writes, null when a register it reads holds no
// int (moves then tells what to put back). A register is not m0 (left to
// step, with one past the stack): the loop need not check the stack pointer
// after the read.
template <int B>
[[gnu::always_inline]] inline ExtValue* readDestination(VMachine& vm, VMWord*& pc, RegisterMoves& moves) {
  if constexpr (B == MODE_REGISTER) {
    const uint64_t number = *pc++;
    return number - 1 < VMachine::STACK_SIZE - 1 ? vm.stackCell(0) + number : nullptr;
  } else {
    return pureCell<B>(vm, pc, moves);
  }
}

// A plain number field read by name into a cell, when the site's cached row
// still stands: of a fixed object (A MODE_MEMBER_NAME; the operand words:
// object, read-only, name, direct read, cache row) or of the object in a cell
// (A MODE_MEMBER_NAME + 1; the words: cell, name, direct read, cache row).
// Nothing runs, so an object in a cell needs no holding, and a bound one no Param.
template <int A, int B>
VMWord* pureNamedRead(VMachine& vm, VMWord* pc, VMWord word, const VMachine::CodeRange&,
                      std::atomic<uint64_t>& entry) {
  const void* target;
  if constexpr (A == MODE_MEMBER_NAME) {
    auto* describer = reinterpret_cast<const ParamInterface*>(pc[0]);
    pc += 2;
    if (!describer || !stampHit(describer, OWN_STAMP, pc[2])) return nullptr;
    target = describer->fieldTarget();
  } else {
    const ExtValue* cell = vm.stackCell(pc[0]);
    if (cell->getType() != TypeObject) return nullptr;
    pc += 1;
    // As cellObject, each kind of object tested against its own mark, a constant.
    const ExtObject& holder = cell->asObject();
    const ParamInterface* describer = holder.getParam();
    if (!(holder.getFlags() & ExtObject::FlagBoundObject)) {
      if (!describer || !stampHit(describer, OWN_STAMP, pc[2])) return nullptr;
      target = describer->fieldTarget();
    } else {
      if (!describer || !stampHit(describer, BOUND_STAMP, pc[2])) return nullptr;
      target = holder.getObject();
    }
  }
  VMWord direct = pc[1];
  // The kinds read in place in the target, DIRECT_INT and DIRECT_FLOAT, are
  // tested first; those read through a pointer take the other branch.
  // With DIRECT_INT taken off, an int's kind bits are 0: tested without a copy.
  const void* storage;
  const VMWord kind = direct & (DIRECT_KIND | DIRECT_POINTER);
  bool isInt = true;
  if (!((direct - DIRECT_INT) & (DIRECT_KIND | DIRECT_POINTER))) [[likely]] {
    storage = target ? static_cast<const char*>(target) + (direct >> DIRECT_BITS) : nullptr;
  } else if (kind == DIRECT_FLOAT) [[likely]] {
    storage = target ? static_cast<const char*>(target) + (direct >> DIRECT_BITS) : nullptr;
    isInt = false;
  } else {
    if (!(direct & DIRECT_POINTER)) {
      // The objects at a site are mostly of one class: a getter is called by
      // the held getter read from now on (a quick one in this loop), and the
      // object in a cell whose cached field reads nothing in place (a handle) is read by step.
      auto holdAs = [word, &entry](int index) {
        entry.store(decodedEntry(word, DecodedInstruction::operandWords(entry.load(std::memory_order_relaxed)), index),
                    std::memory_order_relaxed);
      };
      if ((direct & DIRECT_KIND) == DIRECT_GETTER) {
        const bool quick = reinterpret_cast<const ParamEntry*>(direct >> DIRECT_BITS)->function.quickGetter;
        holdAs((quick ? H_QUICK_GETTER_READ : H_HELD_GETTER_READ) + (A - MODE_MEMBER_NAME) * CELL_MODES + B -
               MODE_REGISTER);
      } else if constexpr (A == MODE_MEMBER_NAME + 1) {
        holdAs(H_HELD_NAMED_READ + B - MODE_REGISTER);
      }
      return nullptr;
    }
    storage = target ? directPlace(target, direct) : nullptr;
    isInt = direct & DIRECT_INT;
  }
  if (!storage) return nullptr;
  pc += 3;
  RegisterMoves moves;
  auto write = [&vm, &pc, &moves](auto value) -> VMWord* {
    // A stack cell mostly holds the object read, pushed for the read: its
    // reference goes unless it is the last. Other cells are left to step
    // with anything but a number (releasing there cost every read).
    ExtValue* b = readDestination<B>(vm, pc, moves);
    if (!b) return moves.handOver();
    if constexpr (B == MODE_OFFSET) {
      if (!b->releaseUnlessLast()) return moves.handOver();
    } else if (!holdsNothing(*b)) {
      return moves.handOver();
    }
    if constexpr (std::is_same_v<decltype(value), int32_t>)
      b->setInt(value);
    else
      b->setDouble(value);
    return pc;
  };
  // The field read first: the cell's type is then tested once. Of the two
  // kinds read through a pointer, DIRECT_INT's alone has its bit.
  static_assert(!(DIRECT_FLOAT & DIRECT_INT));
  return isInt ? write(*static_cast<const int32_t*>(storage)) : write(*static_cast<const double*>(storage));
}

// A field read by index into a cell, when its value is kept in place (a
// global variable); the operand words: object, read-only, index. Anything
// else (a number or text field, a getter, an index out of range, a read-only
// object's reference, a cell holding the last reference to what it holds) is step's.
template <int B>
VMWord* pureIndexRead(VMachine& vm, VMWord* pc, VMWord, const VMachine::CodeRange&, std::atomic<uint64_t>&) {
  auto* object = reinterpret_cast<ParamInterface*>(pc[0]);
  const uint64_t index = pc[2];
  if (!object || pc[1] || index > INT32_MAX) return nullptr;
  const ExtValue* value = object->getPlainValue(static_cast<int>(index));
  if (!value) return nullptr;
  pc += 3;
  RegisterMoves moves;
  ExtValue* b = readDestination<B>(vm, pc, moves);
  if (!b || !b->assignUnlessLast(*value)) return moves.handOver();
  return pc;
}

// Whether a cell holding no text lets go of what it holds without dropping
// the last reference to an object: a number, null, invalid, an object counted
// by none, or another copy of the object in the cell read (null for a fixed
// object), which keeps it alive.
[[gnu::always_inline]] inline bool dropsNoLastReference(const ExtValue& cell, const ExtValue* read) {
  if (cell.getType() != TypeObject) return true;
  const ExtObject& object = cell.asObject();
  if (read && read != &cell && read->asObject().getObject() == object.getObject() &&
      (read->asObject().getFlags() & ExtObject::FlagRefCounted))
    return true;
  return !(object.getFlags() & ExtObject::FlagRefCounted) || !object.getObject();
}

// A named read at a site held for a quick getter (by pureNamedRead), words as
// there: the getter runs here, while the row stands and is still quick, into
// its cell, which lets go of what it held first when that frees nothing (the
// object read stays held by its own cell). Anything else is left to step
// (execGetterRead).
template <int A, int B>
VMWord* pureGetterRead(VMachine& vm, VMWord* pc, VMWord, const VMachine::CodeRange&, std::atomic<uint64_t>&) {
  const ExtValue* read = nullptr;
  CellObject site;
  bool readOnly;
  if constexpr (A == MODE_MEMBER_NAME) {
    auto* describer = reinterpret_cast<ParamInterface*>(pc[0]);
    if (!describer) return nullptr;
    site = {describer, describer->fieldTarget(), OWN_STAMP};
    readOnly = pc[1];
    pc += 3;
  } else {
    read = vm.stackCell(pc[0]);
    if (read->getType() != TypeObject) return nullptr;
    site = cellObject(read->asObject());
    if (!site.describer) return nullptr;
    readOnly = read->asObject().isReadOnly();
    pc += 2;
  }
  // The site's cache may since have been refilled with a getter that is not quick.
  const ParamEntry* row = keptGetter(site.describer, site.mark, site.target, pc);
  if (!row || !row->function.quickGetter) return nullptr;
  pc += 2;
  RegisterMoves moves;
  ExtValue* b = readDestination<B>(vm, pc, moves);
  if (!b) return moves.handOver();
  if (b->getType() == TypeString || !dropsNoLastReference(*b, read)) return moves.handOver();
  // Frees nothing (dropsNoLastReference); the getter's result starts null.
  b->releaseUnlessLast();
  if (!b->isNull()) *b = ExtValue();
  ParamInterface::readGetterRow(row, site.target, *b);
  if (readOnly) setReadOnly(*b);
  return pc;
}

// A named read where the member is mostly a quick getter: the getter's read,
// else the field's (which holds a getter found at the site for the getter read).
template <int A, int B>
VMWord* pureMemberRead(VMachine& vm, VMWord* pc, VMWord word, const VMachine::CodeRange& code,
                       std::atomic<uint64_t>& entry) {
  if (VMWord* next = pureGetterRead<A, B>(vm, pc, word, code, entry)) return next;
  return pureNamedRead<A, B>(vm, pc, word, code, entry);
}

// A number stored by name into a plain number field that the site's cached
// row sets in place (DIRECT_WRITE), of a fixed object (B MODE_MEMBER_NAME) or
// of the object in a cell (B MODE_MEMBER_NAME + 1), words as in
// pureNamedRead after the source's. A float for an int field, a read-only
// object and a setter are left to step (execToMember): they convert, warn or
// run code. A number stored frees nothing, so the object needs no holding.
template <int A, int B>
VMWord* pureNamedWrite(VMachine& vm, VMWord* pc, VMWord, const VMachine::CodeRange&, std::atomic<uint64_t>&) {
  RegisterMoves moves;
  const PureSource a = pureSource<A>(vm, pc, moves, false);
  if (!a.found()) return moves.handOver();
  CellObject site;
  const VMWord* cache = writableSite<B>(vm, pc, site);
  if (!cache) return moves.handOver();
  VMWord direct = cache[0];
  if (!(direct & DIRECT_WRITE) || !site.target || !stampHit(site.describer, site.mark, cache[1]))
    return moves.handOver();
  VMWord kind = direct & DIRECT_KIND;
  char* place = kind == DIRECT_GETTER ? nullptr : directPlace(site.target, direct);
  if (!place) return moves.handOver();
  // Of the two kinds left, DIRECT_INT alone has the low bit.
  static_assert((DIRECT_INT & 1) && !(DIRECT_FLOAT & 1));
  const bool intField = direct & 1;
  const ExtValueType type = a.getType();
  if (type == TypeFloat && !intField)
    *reinterpret_cast<double*>(place) = a.asDouble();
  else if (type == TypeInt && intField)
    *reinterpret_cast<int32_t*>(place) = a.asInt();
  else if (type == TypeInt)
    *reinterpret_cast<double*>(place) = a.asInt();
  else
    return moves.handOver();
  return const_cast<VMWord*>(cache) + 2;
}

// An inline argument of a call copied into its null cell of the argument
// block: a number, a constant or a valid cell (as pureCell finds it); false
// for the others, which step reads (an invalid one is reported).
inline bool pureArgument(int mode, VMachine& vm, VMWord*& pc, RegisterMoves& moves, ExtValue& into) {
  if (mode == MODE_IMMEDIATE) {
    into.setInt((int32_t)*pc++);
    return true;
  }
  if (mode == MODE_CONSTANT) {
    into = *reinterpret_cast<const ExtValue*>(*pc++);
    return true;
  }
  if (!isCell(mode)) return false;
  const ExtValue* cell = pureCell(mode, vm, pc, moves);
  if (!cell || cell->isInvalid()) return false;
  into = *cell;
  return true;
}

}  // namespace vm_step

// A call by name of a procedure with a quick form, kept at the site for the
// class of the writable object it calls, its arguments on the stack or
// Count inline ones: the quick form changes the object's own data and the
// result cell, the stack top, alone. A top holding an object is left to
// step: its last reference may go.
template <int M, int Count>
VMWord* VMachine::pureNativeCall(VMachine& vm, VMWord* pc, VMWord word, const CodeRange&,
                                 std::atomic<uint64_t>& entry) {
  using namespace vm_step;
  CellObject site;
  const VMWord* cache = writableSite<M>(vm, pc, site);
  if (!cache) return nullptr;
  const ParamEntry* row = keptProcedure(site.describer, site.mark, cache);
  if (!row) return nullptr;
  if (!row->function.quick) {
    // The objects at a site are mostly of one class: step calls this one's procedure from now on.
    entry.store(decodedEntry(word, DecodedInstruction::operandWords(entry.load(std::memory_order_relaxed)),
                             H_HELD_NATIVE_CALL + (M - MODE_MEMBER_NAME) * HELD_CALL_COUNTS + Count),
                std::memory_order_relaxed);
    return nullptr;
  }
  if (!site.target) return nullptr;
  pc = const_cast<VMWord*>(cache) + 2;
  if constexpr (Count == 0) {
    ExtValue* top = vm.stackCell(vm.stackCell(0)->asInt());
    if (top->getType() == TypeObject) return nullptr;
    // A variable's index write, v[i] = x, runs as a direct access; a fixed object's call as it is.
    const bool called = M == MODE_MEMBER_NAME ? row->function.quick(site.target, top, top)
                                              : runQuick(row, site.target, top, top);
    return called ? pc : nullptr;
  } else {
    // As callWithArguments, in a block claimed by no call: its cells are
    // null, and the quick form writes none of them.
    if (vm.nativeCallDepth == (int)vm.argumentBlocks.size()) return nullptr;
    ExtValue* arguments = vm.argumentBlocks[vm.nativeCallDepth].get();
    RegisterMoves moves;
    int given = 0;
    while (given < Count && pureArgument(instructionMode(word, 1 + given), vm, pc, moves, arguments[Count - 1 - given]))
      given++;
    bool called = false;
    if (given == Count) {
      ExtValue* result = vm.stackCell(vm.stackCell(0)->asInt());
      called = result->getType() != TypeObject && row->function.quick(site.target, arguments, result);
    }
    // Copies of values their cells still hold: no reference here is the last.
    for (int i = 0; i < given; i++) arguments[Count - 1 - i].setNull();
    return called ? pc : moves.handOver();
  }
}

namespace vm_step {

inline VMWord* pureJump(VMachine&, VMWord* pc, VMWord, const VMachine::CodeRange& code, std::atomic<uint64_t>&) {
  auto* target = reinterpret_cast<VMWord*>(*pc);
  return code.contains(target) ? target : nullptr;
}

// The instructions and operand modes that compiled scripts run most, as
// X(handler index, pure handler): runPureLoop runs these inline and leaves
// every other one to step.
#define PURE_BINARY(X, group, op, a, b)                                                                               \
  X(group + (a - MODE_IMMEDIATE) * CELL_MODES + b - MODE_REGISTER, (pureBinary<op, a, b>))
#define PURE_FROM_NUMBERS(X, group, op, b)                                                                            \
  PURE_BINARY(X, group, op, MODE_IMMEDIATE, b) PURE_BINARY(X, group, op, MODE_CONSTANT, b)
#define PURE_FROM_CELLS(X, group, op, b)                                                                              \
  PURE_BINARY(X, group, op, MODE_REGISTER, b) PURE_BINARY(X, group, op, MODE_OFFSET, b)
#define PURE_FROM_ANY(X, group, op, b) PURE_FROM_NUMBERS(X, group, op, b) PURE_FROM_CELLS(X, group, op, b)
#define PURE_KINDS(X, first, op, left, right)                                                                         \
  X((first), (pureCondition<op, left, right, 0>)) X((first) + 1, (pureCondition<op, left, right, 1>))                 \
  X((first) + 2, (pureCondition<op, left, right, 2>)) X((first) + 3, (pureCondition<op, left, right, 3>))             \
  X((first) + 4, (pureCondition<op, left, right, 4>)) X((first) + 5, (pureCondition<op, left, right, 5>))
static_assert(CONDITION_KINDS == 6, "PURE_KINDS lists each kind");
#define PURE_CONDITION(X, group, op, left, right)                                                                     \
  PURE_KINDS(X, group + ((left - MODE_IMMEDIATE) * SOURCE_MODES + right - MODE_IMMEDIATE) * CONDITION_KINDS, op,      \
             left, right)
#define PURE_CONDITIONS(X, group, zeroGroup, op, left)                                                                \
  PURE_CONDITION(X, group, op, left, MODE_IMMEDIATE) PURE_CONDITION(X, group, op, left, MODE_CONSTANT)                \
  PURE_CONDITION(X, group, op, left, MODE_OFFSET)                                                                     \
  PURE_KINDS(X, (int)zeroGroup + (left - MODE_IMMEDIATE) * CONDITION_KINDS, op, left, MODE_NONE)
#define PURE_NAMED_READ(X, a, b)                                                                                     \
  X(H_FROM_MEMBER + (a - MODE_MEMBER_INDEX) * CELL_MODES + b - MODE_REGISTER, (pureNamedRead<a, b>))
#define PURE_NAMED_READS(X, a) PURE_NAMED_READ(X, a, MODE_REGISTER) PURE_NAMED_READ(X, a, MODE_OFFSET) PURE_NAMED_READ(X, a, MODE_PUSH)
#define PURE_INDEX_READ(X, b) X((int)H_FROM_MEMBER + b - MODE_REGISTER, (pureIndexRead<b>))
#define PURE_INDEX_READS(X)                                                                                          \
  PURE_INDEX_READ(X, MODE_REGISTER) PURE_INDEX_READ(X, MODE_OFFSET) PURE_INDEX_READ(X, MODE_PUSH)
#define PURE_GETTER_READ(X, a, b)                                                                                    \
  X(H_QUICK_GETTER_READ + (a - MODE_MEMBER_NAME) * CELL_MODES + b - MODE_REGISTER, (pureGetterRead<a, b>))
#define PURE_GETTER_READS(X, a)                                                                                      \
  PURE_GETTER_READ(X, a, MODE_REGISTER) PURE_GETTER_READ(X, a, MODE_OFFSET) PURE_GETTER_READ(X, a, MODE_PUSH)
#define PURE_NAMED_WRITE(X, a, b)                                                                                    \
  X(H_TO_MEMBER + (a - MODE_IMMEDIATE) * MEMBER_MODES + b - MODE_MEMBER_INDEX, (pureNamedWrite<a, b>))
#define PURE_NAMED_WRITES(X, b)                                                                                      \
  PURE_NAMED_WRITE(X, MODE_IMMEDIATE, b) PURE_NAMED_WRITE(X, MODE_CONSTANT, b) PURE_NAMED_WRITE(X, MODE_REGISTER, b) \
  PURE_NAMED_WRITE(X, MODE_OFFSET, b)
#define PURE_NATIVE_CALL(X, a, count)                                                                                 \
  X(H_NATIVE_CALL + (a - MODE_MEMBER_INDEX) * NATIVE_CALL_COUNTS + count, (VMachine::pureNativeCall<a, count>))
#define PURE_NATIVE_CALLS(X, a) PURE_NATIVE_CALL(X, a, 0) PURE_NATIVE_CALL(X, a, 1)
#define PURE_INLINE_HANDLERS(X)                                                                                       \
  PURE_FROM_ANY(X, H_MOVE, OP_MOVE, MODE_REGISTER)                                                                    \
  PURE_FROM_ANY(X, H_MOVE, OP_MOVE, MODE_OFFSET)                                                                      \
  PURE_FROM_ANY(X, H_MOVE, OP_MOVE, MODE_PUSH)                                                                        \
  PURE_BINARY(X, H_MOVE, OP_MOVE, MODE_POP, MODE_OFFSET)                                                              \
  PURE_BINARY(X, H_MOVE, OP_MOVE, MODE_POP, MODE_REGISTER)                                                            \
  PURE_FROM_CELLS(X, H_XMOVE, OP_XMOVE, MODE_OFFSET)                                                                  \
  PURE_FROM_ANY(X, H_ADD, OP_ADD, MODE_REGISTER)                                                                      \
  PURE_FROM_ANY(X, H_ADD, OP_ADD, MODE_OFFSET)                                                                        \
  PURE_FROM_ANY(X, H_SUB, OP_SUB, MODE_OFFSET)                                                                        \
  PURE_FROM_ANY(X, H_MUL, OP_MUL, MODE_OFFSET)                                                                        \
  PURE_FROM_NUMBERS(X, H_AND, OP_AND, MODE_OFFSET)                                                                    \
  PURE_FROM_ANY(X, H_MOD, OP_MOD, MODE_OFFSET)                                                                        \
  X((int)H_INC, (pureUnary<OP_INC, MODE_REGISTER>))                                                                   \
  X((int)H_INC + MODE_OFFSET - MODE_REGISTER, (pureUnary<OP_INC, MODE_OFFSET>))                                       \
  X((int)H_DEC, (pureUnary<OP_DEC, MODE_REGISTER>))                                                                   \
  X((int)H_DEC + MODE_OFFSET - MODE_REGISTER, (pureUnary<OP_DEC, MODE_OFFSET>))                                       \
  X((int)H_UNIQ + MODE_OFFSET - MODE_REGISTER, (pureUnary<OP_UNIQ, MODE_OFFSET>))                                     \
  PURE_CONDITIONS(X, H_IF, H_IF_ZERO, OP_IF, MODE_REGISTER)                                                           \
  PURE_CONDITIONS(X, H_IF, H_IF_ZERO, OP_IF, MODE_INDIRECT)                                                           \
  PURE_CONDITIONS(X, H_IF, H_IF_ZERO, OP_IF, MODE_OFFSET)                                                             \
  PURE_CONDITIONS(X, H_IF, H_IF_ZERO, OP_IF, MODE_POP)                                                                \
  PURE_CONDITIONS(X, H_SETIF, H_SETIF_ZERO, OP_SETIF, MODE_OFFSET)                                                    \
  PURE_INDEX_READS(X)                                                                                                 \
  PURE_NAMED_READS(X, MODE_MEMBER_NAME) PURE_NAMED_READS(X, MODE_MEMBER_NAME + 1)                                    \
  PURE_GETTER_READS(X, MODE_MEMBER_NAME) PURE_GETTER_READS(X, MODE_MEMBER_NAME + 1)                                  \
  PURE_NAMED_WRITES(X, MODE_MEMBER_NAME) PURE_NAMED_WRITES(X, MODE_MEMBER_NAME + 1)                                  \
  X(H_JUMP, pureJump)                                                                                                 \
  PURE_NATIVE_CALLS(X, MODE_MEMBER_NAME) PURE_NATIVE_CALLS(X, MODE_MEMBER_NAME + 1)                                    \
  X(H_CALL_NAME, pureCallByName)                                                                                      \
  X(H_RETURN, pureReturn)

static_assert(HANDLER_COUNT <= (int)DecodedInstruction::HANDLER_MASK + 1);

// The pure handlers numbered from 1 in list order (0: not pure): the pure
// loop's switch is on this number, dense, so it needs no range check.
inline constexpr std::array<uint16_t, HANDLER_COUNT> inlineCases = [] {
  std::array<uint16_t, HANDLER_COUNT> t{};
  uint16_t count = 0;
#define PURE_NUMBER(index, handler) t[index] = ++count;
  PURE_INLINE_HANDLERS(PURE_NUMBER)
#undef PURE_NUMBER
  return t;
}();
static_assert(*std::max_element(inlineCases.begin(), inlineCases.end()) < DecodedInstruction::LAST_INLINE_CASE);

inline uint64_t decodedEntry(VMWord word, int operandWords, int handler) {
  return DecodedInstruction::make(word, operandWords, handler, inlineCases[handler]);
}

}  // namespace vm_step
