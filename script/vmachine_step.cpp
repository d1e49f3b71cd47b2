// script/vmachine_step.cpp - VMachine::step, its decoded instruction handlers and the operand access.
//
// Sections: number fast paths; operands (objects, cells, members); instructions
// (branch, call, return); decoded handlers; pure instructions (runPureLoop);
// decoding, step and the general step.
#include "script/vmachine.h"

#include "foundation/value/int32_arithmetic.h"
#include "foundation/log/log.h"
#include "foundation/param/param.h"
#include "foundation/param/procedure_signature.h"
#include "script/classes/function_reference_object.h"
#include "script/classes/ref_object.h"
#include "script/vm_code.h"
#include "script/vm_decoded_instruction_internal.h"
#include "script/vm_position_internal.h"
#include <algorithm>
#include <array>
#include <cassert>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace {

// Room for the inline arguments of a call (at most three) and for procedures
// that read more arguments than were given.
const int INLINE_ARGUMENTS = 16;

int32_t intOf(const ExtValue& value) { return value.getType() == TypeInt ? value.asInt() : value.getInt(); }

const char* nameOf(ParamInterface* object) {
  const char* name = object ? object->getName() : nullptr;
  return name ? name : "?";
}

const char* idOf(ParamInterface* object, int index) {
  const char* id = object->getId(index);
  return id ? id : "?";
}

bool isCondition(int mode) { return mode >= MODE_CONDITION && mode < MODE_CONDITION + 8; }

// A push of a text to m0 (its register word at pc) whose next instruction, at
// next, is "inc m0" inside the code: an expression statement dropping its
// value. The text is not copied into the cell, which is left null: copying it
// there made appending to a text in a loop quadratic.
template <typename Code>
bool dropsPushedText(const ExtValue& value, const VMWord* pc, const VMWord* next, const Code& code) {
  return value.getType() == TypeString && *pc == 0 && code.contains(next + 1) &&
         next[0] == makeInstruction(OP_INC, MODE_REGISTER, MODE_NONE, MODE_NONE, MODE_NONE) && next[1] == 0;
}

// w op= a for two ints or two floats, as the value operators do it, and
// with Mixed for an int with a float too (the double of both); false leaves
// every other pair (and division, with its zero checks) to them. a is an
// ExtValue or anything read like one.
template <bool Mixed, typename Number>
inline bool numberFastPath(int op, ExtValue& w, const Number& a) {
  const ExtValueType wType = w.getType(), aType = a.getType();
  if (wType == TypeInt && aType == TypeInt) {
    int32_t x = w.asInt(), y = a.asInt();
    switch (op) {
      case OP_ADD: w.setInt(wrapAdd(x, y)); return true;
      case OP_SUB: w.setInt(wrapSubtract(x, y)); return true;
      case OP_MUL: w.setInt(wrapMultiply(x, y)); return true;
      default: return false;
    }
  }
  double x, y;
  if (wType == TypeFloat && aType == TypeFloat) {
    x = w.asDouble();
    y = a.asDouble();
  } else if (Mixed && wType == TypeFloat && aType == TypeInt) {
    x = w.asDouble();
    y = a.asInt();
  } else if (Mixed && wType == TypeInt && aType == TypeFloat) {
    x = w.asInt();
    y = a.asDouble();
  } else {
    return false;
  }
  switch (op) {
    case OP_ADD: w.setDouble(x + y); return true;
    case OP_SUB: w.setDouble(x - y); return true;
    case OP_MUL: w.setDouble(x * y); return true;
    default: return false;
  }
}

// x condition y.
inline bool holds(int condition, int32_t x, int32_t y) {
  switch (condition) {
    case OperatorEqual:
    case OperatorLooseEqual: return x == y;
    case OperatorNotEqual:
    case OperatorLooseNotEq: return x != y;
    case OperatorGreaterEq: return x >= y;
    case OperatorLessEq: return x <= y;
    case OperatorGreater: return x > y;
    default: return x < y;
  }
}

// The condition on two ints or two floats (a NaN difference counting as
// equal, as in ExtValue::compare); false for every other pair.
template <typename Left, typename Right>
inline bool numbersCompared(int condition, const Left& left, const Right& right, int& result) {
  if (left.getType() == TypeInt && right.getType() == TypeInt) {
    // Compared at once, without an order first: loop conditions are mostly ints.
    result = holds(condition, left.asInt(), right.asInt());
    return true;
  }
  if (left.getType() == TypeFloat && right.getType() == TypeFloat) {
    double difference = left.asDouble() - right.asDouble();
    result = holds(condition, difference < 0 ? -1 : difference > 0 ? 1 : 0, 0);
    return true;
  }
  return false;
}

}  // namespace

// --- Operands ---

// Inline: every step addresses one to four cells.
[[gnu::always_inline]] inline ExtValue* VMachine::addressCell(int mode) {
  int64_t n = *position.pc++;
  ExtValue* reg = stackCell(n);
  switch (mode) {
    case MODE_REGISTER: return reg;
    case MODE_INDIRECT: return stackCell(intOf(*reg));
    case MODE_OFFSET: {
      int64_t offset = *position.pc++;
      return stackCell(intOf(*reg) + offset);
    }
    case MODE_PUSH: {
      int32_t index = wrapDecrement(intOf(*reg));
      reg->setInt(index);
      return stackCell(index);
    }
    default: {  // MODE_POP
      int32_t index = intOf(*reg);
      ExtValue* cell = stackCell(index);
      reg->setInt(wrapIncrement(index));
      return cell;
    }
  }
}

int VMachine::checkedIndex(ParamInterface* object, int64_t index) {
  int count = object->getPropCount();
  if (index >= 0 && index < count) return (int)index;
  logPrintf("VMachine", "getObject", LOG_ERROR, "Member index %lld out of range for '%s' (0..%d)", (long long)index,
            nameOf(object), count - 1);
  return -1;
}

void VMachine::warnIfDeprecated(ParamInterface* object, int index) {
  if (object->getFlags(index) & PARAM_DEPRECATED)
    logPrintf("VMachine", "getObject", LOG_WARN, "'%s.%s' is deprecated", nameOf(object), idOf(object, index));
}

namespace {

// A named member's cache words: a direct read and the row. The row is the
// index, with, when the object's rows keep a layout stamp, the stamp above
// INDEX_BITS: a stamp stands for every id and row, and the place of each
// field in the target, so a hit needs nothing but the stamp compared, and the
// first word then says how the field reads (directRead). Without a stamp the
// first word is the key (the object's table, else the object) and the id is
// compared.
constexpr int INDEX_BITS = 20;
constexpr VMWord INDEX_MASK = (VMWord(1) << INDEX_BITS) - 1;
// A row is kept with its stamp and, in the two bits below it, one of two
// marks: a bound object's with its class description's stamp and BOUND_STAMP,
// so that it never stands for the class description read as an object, any
// other with OWN_STAMP. With a mark always in it, what is compared is never 0
// (no stamp kept), and no row without a stamp (an index, 0 when reset, or
// -1) is ever a hit. A stamp from STAMP_LIMIT on is not kept.
constexpr int MARK_BITS = 2;
constexpr uint64_t OWN_STAMP = 1;
constexpr uint64_t BOUND_STAMP = 2;
constexpr uint64_t STAMP_LIMIT = uint64_t(1) << (8 * sizeof(VMWord) - 1 - INDEX_BITS - MARK_BITS);

// The low bits of a direct read: how the field reads, in place in the target
// as an int or a float, or through the getter of the row kept above the bits;
// with DIRECT_WRITE, a set of it with a number of its type is a store there
// or a call of the row's setter (setsDirectly). With DIRECT_POINTER the int
// or float lies where a pointer in the target points (getFieldThroughPointer):
// the place above the bits holds the pointer's place in its low
// POINTER_PLACE_BITS and the field's from the pointer above them.
constexpr VMWord DIRECT_INT = 1;
constexpr VMWord DIRECT_FLOAT = 2;
constexpr VMWord DIRECT_GETTER = 3;
constexpr VMWord DIRECT_KIND = 3;
constexpr VMWord DIRECT_WRITE = 4;
constexpr VMWord DIRECT_POINTER = 8;
constexpr int DIRECT_BITS = 4;
constexpr int POINTER_PLACE_BITS = 16;
constexpr VMWord POINTER_PLACE_MASK = (VMWord(1) << POINTER_PLACE_BITS) - 1;

VMWord cacheKey(ParamInterface* object, const ParamEntry* table) {
  return table ? reinterpret_cast<VMWord>(table) : reinterpret_cast<VMWord>(object);
}

// -1: not cached. mark: BOUND_STAMP for a bound object, else OWN_STAMP.
VMWord cachedRow(uint64_t stamp, uint64_t mark, int index) {
  if (index > INDEX_MASK) return -1;
  if (stamp == 0 || stamp >= STAMP_LIMIT) return index;
  return static_cast<VMWord>((stamp << MARK_BITS | mark) << INDEX_BITS) | index;
}

// How field index of object (bound: object is this Param, described by
// describer) reads: its place in the target or its getter row, shifted above
// the DIRECT_ bits, with DIRECT_WRITE when a set of it is as direct; 0 when a
// get of it runs anything else.
VMWord directRead(ParamInterface* object, Param* bound, ParamInterface* describer, int index) {
  VMWord write = (bound ? bound->Param::setsDirectly(index) : object->setsDirectly(index)) ? DIRECT_WRITE : 0;
  char pointed = 0;
  intptr_t pointerPlace = 0, fieldPlace = 0;
  if (describer->getFieldThroughPointer(index, pointed, pointerPlace, fieldPlace) && pointerPlace >= 0 &&
      pointerPlace <= (intptr_t)POINTER_PLACE_MASK && fieldPlace >= 0 && fieldPlace <= (intptr_t)POINTER_PLACE_MASK)
    return (((VMWord)fieldPlace << POINTER_PLACE_BITS | pointerPlace) << DIRECT_BITS) | DIRECT_POINTER |
           (pointed == 'd' ? DIRECT_INT : DIRECT_FLOAT) | write;
  if (const ParamEntry* row = bound ? bound->Param::getGetterRow(index) : object->getGetterRow(index))
    return (reinterpret_cast<VMWord>(row) << DIRECT_BITS) | DIRECT_GETTER | write;
  char letter = 0;
  const void* storage = bound ? bound->Param::getPlainField(index, letter) : object->getPlainField(index, letter);
  if (!storage) return 0;
  VMWord place = reinterpret_cast<VMWord>(storage) - reinterpret_cast<VMWord>(object->fieldTarget());
  return (place << DIRECT_BITS) | (letter == 'd' ? DIRECT_INT : DIRECT_FLOAT) | write;
}

// Where a field that direct (DIRECT_INT or DIRECT_FLOAT) reads in place lies
// in target; null when it lies where a null pointer points (the get and set
// are then the row's).
[[gnu::always_inline]] inline char* directPlace(const void* target, VMWord direct) {
  char* base = static_cast<char*>(const_cast<void*>(target));
  VMWord place = direct >> DIRECT_BITS;
  if (!(direct & DIRECT_POINTER)) return base + place;
  char* pointer = *reinterpret_cast<char* const*>(base + (place & POINTER_PLACE_MASK));
  return pointer ? pointer + (place >> POINTER_PLACE_BITS) : nullptr;
}

// The rows of a named member's cache stand for describer's layout: the
// object's own (mark OWN_STAMP), or for a bound object (BOUND_STAMP) its class description's.
[[gnu::always_inline]] inline bool stampHit(const ParamInterface* describer, uint64_t mark, VMWord row) {
  return (describer->keptLayoutStamp() << MARK_BITS) + mark == static_cast<uint64_t>(row >> INDEX_BITS);
}

uint64_t boundMark(const Param* bound) { return bound ? BOUND_STAMP : OWN_STAMP; }

// What a named member's cache is checked against for the object in a cell:
// the class description, the target whose fields it reads and the stamp mark
// (a bound object's fields are its own, described by its class).
struct CellObject {
  ParamInterface* describer;
  void* target;
  uint64_t mark;
};
[[gnu::always_inline]] inline CellObject cellObject(const ExtObject& holder) {
  CellObject site{holder.getParam(), nullptr, OWN_STAMP};
  if (holder.getFlags() & ExtObject::FlagBoundObject) {
    site.target = holder.getObject();
    site.mark = BOUND_STAMP;
  } else {
    site.target = site.describer ? site.describer->fieldTarget() : nullptr;
  }
  return site;
}

// The object a named member operand of mode M changes or calls (a write or
// a procedure call), when it may: of a fixed object (M MODE_MEMBER_NAME; the
// words: object, read-only, name, direct read, cache row) or the object in a
// cell (M MODE_MEMBER_NAME + 1; the words: cell, name, direct read, cache
// row, and *cell is set). Null, when the object is missing, not an object or
// read-only (the general path warns), or the operand's cache words.
template <int M>
[[gnu::always_inline]] inline const VMWord* writableSite(VMachine& vm, const VMWord* pc, CellObject& site,
                                                         const ExtValue** cell = nullptr) {
  static_assert(M - (M & 1) == MODE_MEMBER_NAME);
  if constexpr (M == MODE_MEMBER_NAME) {
    auto* describer = reinterpret_cast<ParamInterface*>(pc[0]);
    if (!describer || pc[1]) return nullptr;
    site = {describer, describer->fieldTarget(), OWN_STAMP};
    return pc + 3;
  } else {
    const ExtValue* object = vm.stackCell(pc[0]);
    if (object->getType() != TypeObject || object->asObject().isReadOnly()) return nullptr;
    site = cellObject(object->asObject());
    if (!site.describer) return nullptr;
    if (cell) *cell = object;
    return pc + 2;
  }
}

// The row kept in a named member's cache words for object (bound: object is
// this Param), or -1 when it is not known to be right any more.
[[gnu::always_inline]] inline int cachedMember(ParamInterface* object, Param* bound, const ParamInterface* describer,
                                               const ExtValue* member, VMWord* cache) {
  VMWord row = cache[1];
  if (row > INDEX_MASK) return stampHit(describer, boundMark(bound), row) ? (int)(row & INDEX_MASK) : -1;
  // A bound object is reached through a Param, whose table and ids are read without dispatch.
  const ParamEntry* table = bound ? bound->Param::getParamTable() : object->getParamTable();
  if (row < 0 || cache[0] != cacheKey(object, table)) return -1;
  int cached = (int)row;
  // A table without a stamp may be built at run time and change under the same key: the id must still match.
  // An object's table rows are its fields (param_entry.h): read there, without dispatch.
  const char* id = nullptr;
  if (bound)
    id = bound->getId(cached);
  else if (table)
    id = cached < table[0].flags ? table[table[0].group + cached].id : nullptr;
  else if (cached < object->getPropCount())
    id = object->getId(cached);
  const SString* name = member->getStringPtr();
  if (!id || !name) return -1;
  // Ids are short: compared in place, without a library call, up to the
  // name's terminator (a shorter id differs at its own).
  const char* text = name->c_str();
  for (int i = 0, length = name->len(); i <= length; i++)
    if (id[i] != text[i]) return -1;
  return cached;
}

// The getter row kept in a named member's cache words (direct read, row),
// while describer's stamp (with mark) still stands for it and there is a
// target to run it on; null otherwise.
[[gnu::always_inline]] inline const ParamEntry* keptGetter(const ParamInterface* describer, uint64_t mark,
                                                           const void* target, const VMWord* cache) {
  VMWord direct = cache[0];
  if ((direct & DIRECT_KIND) != DIRECT_GETTER || !target || !stampHit(describer, mark, cache[1])) return nullptr;
  return reinterpret_cast<const ParamEntry*>(direct >> DIRECT_BITS);
}

// Runs the kept getter on target; false, out untouched, when keptGetter finds none.
[[gnu::always_inline]] inline bool readKeptGetter(const ParamInterface* describer, uint64_t mark, void* target,
                                                  const VMWord* cache, ExtValue& out) {
  const ParamEntry* row = keptGetter(describer, mark, target, cache);
  if (!row) return false;
  ParamInterface::readGetterRow(row, target, out);
  return true;
}

// A read value moved into its cell; a number is set there at once, as most reads give.
[[gnu::always_inline]] inline void moveInto(ExtValue& cell, ExtValue& value) {
  if (value.getType() == TypeFloat)
    cell.setDouble(value.asDouble());
  else if (value.getType() == TypeInt)
    cell.setInt(value.asInt());
  else
    cell = std::move(value);
}

// An object read from a read-only object, or returned by its function, is read-only too.
void setReadOnly(ExtValue& value) {
  if (value.getType() != TypeObject) return;
  ExtObject object = value.asObject();
  object.setReadOnly(true);
  value.setObject(object);
}

}  // namespace

[[gnu::always_inline]] inline int VMachine::namedMember(ParamInterface* object, Param* bound,
                                                        ParamInterface* describer) {
  const ExtValue* member = reinterpret_cast<const ExtValue*>(*position.pc++);
  VMWord* cache = position.pc;
  position.pc += 2;
  if (object) [[likely]] {
    int cached = cachedMember(object, bound, describer, member, cache);
    if (cached >= 0) return cached;
  }
  return findNamedMember(object, bound, describer, member, cache);
}

int VMachine::findNamedMember(ParamInterface* object, Param* bound, ParamInterface* describer, const ExtValue* member,
                              VMWord* cache) {
  const SString* name = member->getStringPtr();
  const char* memberName = name ? name->c_str() : "";
  if (!object) {
    logPrintf("VMachine", "getObject", LOG_ERROR, "accessing '%s' in null object", memberName);
    return -1;
  }
  int index = object->findId(memberName);
  if (index < 0) {
    logPrintf("VMachine", "getObject", LOG_ERROR, "unknown member '%s.%s'", nameOf(object), memberName);
    return -1;
  }
  VMWord row = cachedRow(describer->getLayoutStamp(), boundMark(bound), index);
  cache[0] = row > INDEX_MASK ? directRead(object, bound, describer, index) : cacheKey(object, object->getParamTable());
  cache[1] = row;
  warnIfDeprecated(object, index);
  return index;
}

template <int M>
[[gnu::always_inline]] inline int VMachine::memberIndex(ParamInterface* object, Param* bound,
                                                        ParamInterface* describer) {
  if constexpr (M - (M & 1) == MODE_MEMBER_INDEX) {
    VMWord index = *position.pc++;
    return object ? checkedIndex(object, index) : -1;
  } else if constexpr (M - (M & 1) == MODE_MEMBER_NAME) {
    return namedMember(object, bound, describer);
  } else {
    ExtValue* selector = stackCell(*position.pc++);
    if (!object) return -1;
    if (selector->getType() == TypeInt) return checkedIndex(object, selector->asInt());
    if (selector->getType() != TypeString) return -1;
    int index = object->findId(selector->asString().c_str());
    if (index >= 0) warnIfDeprecated(object, index);
    return index;
  }
}

template <int M, typename Use>
[[gnu::always_inline]] inline auto VMachine::withMember(Use use) {
  static_assert(M >= MODE_MEMBER_INDEX && M <= MODE_MEMBER_DYNAMIC + 1);
  if constexpr (M & 1) {
    // The object is held while it is used; a bound one is reached through access.
    // Only a bound object needs a Param made for it.
    ExtValue* cell = stackCell(*position.pc++);
    ParamInterface* object = nullptr;
    bool readOnly = false;
    ExtObject holder;
    std::optional<Param> access;
    if (cell->getType() == TypeObject) {
      holder = cell->asObject();
      object = holder.getFlags() & ExtObject::FlagBoundObject ? holder.getParamInterface(access.emplace())
                                                             : holder.getParam();
      readOnly = holder.isReadOnly();
    }
    Param* bound = access && object == &*access ? &*access : nullptr;
    return use(object, memberIndex<M>(object, bound, bound ? holder.getParam() : object), readOnly);
  } else {
    auto* object = reinterpret_cast<ParamInterface*>(*position.pc++);
    bool readOnly = *position.pc++ != 0;
    return use(object, memberIndex<M>(object, nullptr, object), readOnly);
  }
}

namespace {

// f(std::integral_constant<int, mode>()) for a member mode known at run time.
template <typename F>
auto forMemberMode(int mode, F f) {
  switch (mode) {
    case MODE_MEMBER_INDEX: return f(std::integral_constant<int, MODE_MEMBER_INDEX>());
    case MODE_MEMBER_INDEX + 1: return f(std::integral_constant<int, MODE_MEMBER_INDEX + 1>());
    case MODE_MEMBER_NAME: return f(std::integral_constant<int, MODE_MEMBER_NAME>());
    case MODE_MEMBER_NAME + 1: return f(std::integral_constant<int, MODE_MEMBER_NAME + 1>());
    case MODE_MEMBER_DYNAMIC: return f(std::integral_constant<int, MODE_MEMBER_DYNAMIC>());
    default: return f(std::integral_constant<int, MODE_MEMBER_DYNAMIC + 1>());
  }
}

bool isMember(int mode) { return mode >= MODE_MEMBER_INDEX && mode <= MODE_MEMBER_DYNAMIC + 1; }

// The inline arguments of a call word (operands B..D), 0 to 3.
constexpr int NATIVE_CALL_COUNTS = 4;
// The counts whose calls by name run inline (pureNativeCall): 0 and 1.
constexpr int HELD_CALL_COUNTS = 2;
int argumentCount(VMWord word) {
  return instructionMode(word, 1) == MODE_NONE ? 0 : instructionMode(word, 3) ? 3 : instructionMode(word, 2) ? 2 : 1;
}

}  // namespace

template <typename Use>
auto VMachine::withMember(int mode, Use use) {
  return forMemberMode(mode, [this, &use](auto m) { return this->template withMember<decltype(m)::value>(use); });
}

template <int M>
[[gnu::always_inline]] inline void VMachine::readMember(ExtValue& out) {
  // Inlined: every member read that step makes runs it.
  withMember<M>([&](ParamInterface* object, int index, bool readOnly) __attribute__((always_inline)) {
    if (index < 0) {
      out.setInvalid();
      return;
    }
    if (!out.isNull()) out.setNull();
    // A named member's cache words end the operand: a row kept with a stamp
    // has the getter of a getter field at hand.
    const ParamEntry* getterRow = nullptr;
    if constexpr (M - (M & 1) == MODE_MEMBER_NAME) {
      VMWord direct = position.pc[-2];
      if (position.pc[-1] > INDEX_MASK && (direct & DIRECT_KIND) == DIRECT_GETTER)
        getterRow = reinterpret_cast<const ParamEntry*>(direct >> DIRECT_BITS);
    }
    void* target = object->fieldTarget();
    if (getterRow && target)
      ParamInterface::readGetterRow(getterRow, target, out);
    else if (!object->getThroughGetter(index, out))
      object->get(index, out);
    if (readOnly) setReadOnly(out);
  });
  if (trace) printf("\t\t\t# o=%s\n", out.getString().c_str());
}

template <int M>
[[gnu::always_inline]] inline void VMachine::writeMember(const ExtValue& value) {
  withMember<M>([&value](ParamInterface* object, int index, bool readOnly) {
    if (index < 0) return;
    if (readOnly) {
      logPrintf("VMachine", "setOperand", LOG_WARN, "Attempt to set a field in a read-only object '%s.%s'",
                nameOf(object), idOf(object, index));
      return;
    }
    if (object->set(index, value) & PSET_READONLY)
      logPrintf("VMachine", "setOperand", LOG_WARN, "Attempt to set a read-only field '%s.%s'", nameOf(object),
                idOf(object, index));
  });
}

template <int M>
[[gnu::always_inline]] inline bool VMachine::writeKeptField(const ExtValue& value) {
  static_assert(M - (M & 1) == MODE_MEMBER_NAME);
  ExtValueType type = value.getType();
  if (type != TypeInt && type != TypeFloat) return false;
  CellObject site;
  const ExtValue* cell = nullptr;
  const VMWord* cache = writableSite<M>(*this, position.pc, site, &cell);
  if (!cache) return false;
  ParamInterface* describer = site.describer;
  void* target = site.target;
  const ExtObject* holder = cell ? &cell->asObject() : nullptr;
  VMWord direct = cache[0];
  if (!(direct & DIRECT_WRITE) || !target || !stampHit(describer, site.mark, cache[1])) return false;
  // Converted for the field's type as set converts a number.
  VMWord kind = direct & DIRECT_KIND;
  char* place = kind == DIRECT_GETTER ? nullptr : directPlace(target, direct);
  if (kind != DIRECT_GETTER && !place) return false;
  if (kind == DIRECT_INT) {
    *reinterpret_cast<int32_t*>(place) = value.getInt();
  } else if (kind == DIRECT_FLOAT) {
    *reinterpret_cast<double*>(place) = value.getDouble();
  } else {
    const ParamEntry* row = reinterpret_cast<const ParamEntry*>(direct >> DIRECT_BITS);
    ExtValue argument = row->type[0] == 'd' ? ExtValue(value.getInt()) : ExtValue(value.getDouble());
    int index = (int)(cache[1] & INDEX_MASK);
    // The setter may run anything: the object is held, and the operand words passed, as in writeMember.
    std::optional<ExtObject> held;
    if (holder) held.emplace(*holder);
    position.pc = const_cast<VMWord*>(cache) + 2;
    int result = row->setter(target, &argument);
    if (result & (PSET_RAISED | PSET_LOWERED | PSET_READONLY)) [[unlikely]]
      reportKeptWrite(held ? &*held : nullptr, describer, index, result, argument);
    return true;
  }
  position.pc = const_cast<VMWord*>(cache) + 2;
  return true;
}

void VMachine::reportKeptWrite(const ExtObject* held, ParamInterface* describer, int index, int result,
                               const ExtValue& requested) {
  Param access;
  ParamInterface* object = held ? held->getParamInterface(access) : describer;
  if (result & (PSET_RAISED | PSET_LOWERED)) object->reportOutOfRange(index, result, requested);
  if (result & PSET_READONLY)
    logPrintf("VMachine", "setOperand", LOG_WARN, "Attempt to set a read-only field '%s.%s'", nameOf(object),
              idOf(object, index));
}

// Cells, numbers and constants, most operands, are read inline; the others in readOtherOperand.
[[gnu::always_inline]] inline ExtValue* VMachine::cellOperand(int mode, bool quiet) {
  ExtValue* cell = addressCell(mode);
  if (trace || (!quiet && cell->isInvalid())) reportCellOperand(cell, quiet);
  return cell;
}

[[gnu::always_inline]] inline ExtValue* VMachine::getOperand(int mode, bool quiet, ExtValue& temp) {
  if (mode >= MODE_REGISTER && mode <= MODE_POP) return cellOperand(mode, quiet);
  if (mode == MODE_IMMEDIATE) {
    temp.setInt((int32_t)*position.pc++);
    return &temp;
  }
  if (mode == MODE_CONSTANT) return reinterpret_cast<ExtValue*>(*position.pc++);
  return readOtherOperand(mode, temp);
}

void VMachine::reportCellOperand(const ExtValue* cell, bool quiet) {
  if (trace) printf("\t\t\t# m[%d]=%s\n", (int)(cell - cells), cell->getString().c_str());
  if (!quiet && cell->isInvalid()) logPrintf("VMachine", "getOperand", LOG_ERROR, "uninitialized or invalid value");
}

ExtValue* VMachine::readOtherOperand(int mode, ExtValue& temp) {
  if (isMember(mode)) {
    forMemberMode(mode, [this, &temp](auto m) { readMember<decltype(m)::value>(temp); });
    return &temp;
  }
  switch (mode) {
    case MODE_FUNCTION: {
      auto* reference = new JumpTargetObject(this, position.code, position.pc);
      position.pc += 3;
      temp.setObject(JumpTargetObject::makeDynamicObject(reference));
      return &temp;
    }
    case MODE_CELL_REF: {
      int64_t k = *position.pc++;
      temp.setObject(ReferenceObj::makeDynamicObject(new ReferenceObj(stackCell(getStackPointer() + k))));
      return &temp;
    }
    default: temp.setNull(); return &temp;
  }
}

[[gnu::always_inline]] inline void VMachine::setOperand(int mode, const ExtValue& value) {
  if (mode >= MODE_REGISTER && mode <= MODE_POP)
    *addressCell(mode) = value;
  else
    setMemberOperand(mode, value);
}

// Read-modify-write: the destination is evaluated again for the store. A
// stack cell whose address the change cannot move is changed where it lies,
// so s += "x" appends to the text instead of copying it twice.
template <typename Change>
[[gnu::always_inline]] inline void VMachine::modifyCell(int mode, Change change) {
  VMWord* at = position.pc;
  ExtValue* current = cellOperand(mode, false);
  bool fixedCell =
      mode == MODE_REGISTER || ((mode == MODE_INDIRECT || mode == MODE_OFFSET) && current != stackCell(*at));
  if (fixedCell) {
    change(*current);
    return;
  }
  ExtValue value(*current);
  bool store = change(value);
  position.pc = at;
  if (store) *addressCell(mode) = value;
}

template <typename Change>
[[gnu::always_inline]] inline void VMachine::modifyOperand(ExtValue& temp, int mode, Change change) {
  if (mode >= MODE_REGISTER && mode <= MODE_POP) return modifyCell(mode, change);
  VMWord* at = position.pc;
  ExtValue value(*getOperand(mode, false, temp));
  bool store = change(value);
  position.pc = at;
  if (store) setOperand(mode, value);
}

// use(operand) for an immediate, constant or cell operand of mode M, with no
// temporary value for the modes that need none.
template <int M, typename Use>
[[gnu::always_inline]] inline auto VMachine::withOperand(bool quiet, Use use) {
  if constexpr (M == MODE_IMMEDIATE) {
    const ExtValue value((int32_t)*position.pc++);
    return use(value);
  } else if constexpr (M == MODE_CONSTANT) {
    return use(*reinterpret_cast<const ExtValue*>(*position.pc++));
  } else {
    return use(*cellOperand(M, quiet));
  }
}

void VMachine::setMemberOperand(int mode, const ExtValue& value) {
  if (isMember(mode)) forMemberMode(mode, [this, &value](auto m) { writeMember<decltype(m)::value>(value); });
}

[[gnu::always_inline]] inline void VMachine::callParamInterface(ParamInterface* object, int index,
                                                                 ExtValue* arguments, ExtValue* result,
                                                                 bool readOnly) {
  if (readOnly) [[unlikely]]
    callReadOnly(object, index, arguments, result);
  else
    object->call(index, arguments, result);
}

void VMachine::callReadOnly(ParamInterface* object, int index, ExtValue* arguments, ExtValue* result) {
  if (!(object->getFlags(index) & PARAM_READONLY)) {
    logPrintf("VMachine", "callParamInterface", LOG_WARN,
              "Attempt to call a non-read-only function in a read-only object '%s.%s()'", nameOf(object),
              idOf(object, index));
    return;
  }
  object->call(index, arguments, result);
  setReadOnly(*result);
}

// --- Instructions ---

bool VMachine::branch(VMWord* target) {
  if (!position.code->contains(target)) {
    logPrintf("VM", "step", LOG_ERROR, "Jump outside the code");
    stopped = true;
    return false;
  }
  position.pc = target;
  return true;
}

namespace {

// A named call site keeps its callee's procedure row (getProcedureRow) in the
// direct-read word, beside the row index kept with the stamp: a row is
// aligned, so its DIRECT_ bits are 0 and no member read takes it for a field.
const ParamEntry* keptProcedure(const ParamInterface* describer, uint64_t mark, const VMWord* cache) {
  if ((cache[0] & DIRECT_KIND) != 0 || !stampHit(describer, mark, cache[1])) return nullptr;
  return reinterpret_cast<const ParamEntry*>(cache[0]);
}

void runProcedure(const ParamEntry* row, void* target, ExtValue* arguments, ExtValue* result) {
  if (row->function.classProcedure)
    row->function.classProcedure(arguments, result);
  else
    row->function.procedure(target, arguments, result);
}

}  // namespace

template <int Count, typename Invoke>
[[gnu::always_inline]] inline void VMachine::callWithArguments(VMWord word, Invoke invoke) {
  if constexpr (Count == 0) {
    ExtValue* top = stackCell(getStackPointer());
    invoke(top, top);
  } else {
    // Claimed before the operands are read: a getter among them may run a
    // script that makes native calls of its own.
    if (nativeCallDepth == (int)argumentBlocks.size())
      argumentBlocks.push_back(std::make_unique<ExtValue[]>(INLINE_ARGUMENTS));
    ExtValue* arguments = argumentBlocks[nativeCallDepth++].get();
    // The block's cells are null between calls: copied into, not assigned to.
    for (int i = 0; i < Count; i++) {
      ExtValue temp;
      std::construct_at(&arguments[Count - 1 - i], *getOperand(instructionMode(word, 1 + i), false, temp));
    }
    invoke(arguments, stackCell(getStackPointer()));
    // Null again for the next call, and nothing held past this one: the
    // given arguments, then any other cell the procedure wrote, mostly none,
    // which one test of all the types finds (TypeNull is 0).
    for (int i = 0; i < Count; i++) {
      std::destroy_at(&arguments[i]);
      std::construct_at(&arguments[i]);
    }
    int written = TypeNull;
#pragma GCC unroll 16
    for (int i = Count; i < INLINE_ARGUMENTS; i++) written |= arguments[i].getType();
    if (written != TypeNull) [[unlikely]]
      for (int i = Count; i < INLINE_ARGUMENTS; i++) arguments[i].setNull();
    nativeCallDepth--;
  }
}

template <int M, int Count>
[[gnu::always_inline]] inline bool VMachine::callKeptProcedure(VMWord word) {
  const ExtValue* cell = nullptr;
  CellObject site;
  // A read-only object takes callReadOnly's checks.
  const VMWord* cache = writableSite<M>(*this, position.pc, site, &cell);
  if (!cache) return false;
  const ParamEntry* row = keptProcedure(site.describer, site.mark, cache);
  if (!row || (!row->function.classProcedure && !site.target)) return false;
  const VMWord keptRow = cache[1];
  // The object in a cell is held while its procedure runs, which may drop it.
  ExtObject holder;
  if constexpr (M != MODE_MEMBER_NAME) holder = cell->asObject();
  position.pc = const_cast<VMWord*>(cache) + 2;
  callWithArguments<Count>(word, [&](ExtValue* arguments, ExtValue* result) __attribute__((always_inline)) {
    // A getter among the arguments may have run a script that changed the
    // rows or dropped the target: the row is used only while it stands.
    // Cells, numbers and constants run no code.
    bool readMember = false;
    for (int i = 1; i <= Count; i++) readMember |= isMember(instructionMode(word, i));
    void* target = !readMember                 ? site.target
                   : site.mark == BOUND_STAMP ? holder.getObject()
                                              : site.describer->fieldTarget();
    if (!readMember || (stampHit(site.describer, site.mark, keptRow) && (target || row->function.classProcedure)))
        [[likely]] {
      runProcedure(row, target, arguments, result);
      return;
    }
    Param access;
    ParamInterface* object = M == MODE_MEMBER_NAME ? site.describer : holder.getParamInterface(access);
    object->call((int)(keptRow & INDEX_MASK), arguments, result);
  });
  return true;
}

template <int M, int Count>
void VMachine::callFoundProcedure(VMWord word) {
  withMember<M>([this, word](ParamInterface* object, int index, bool readOnly) __attribute__((always_inline)) {
    // A call that carries its argument count gets the arguments its
    // procedure declares, from the left; only a site whose count is the
    // row's keeps the row, so the calls of a kept row need no check.
    const int given = Count == 0 && index >= 0 ? stackArgumentCount(word) : -1;
    const int declared = given < 0 ? -1 : procedureArgumentCount(object->getType(index));
    const bool exact = declared < 0 || declared == given;
    if constexpr (M - (M & 1) == MODE_MEMBER_NAME) {
      // The row is kept once the index is kept with a stamp (the cache words end the operand).
      VMWord* cache = position.pc - 2;
      if (index >= 0 && exact && cache[1] > INDEX_MASK && cache[0] == 0)
        cache[0] = reinterpret_cast<VMWord>(object->getProcedureRow(index));
    }
    callWithArguments<Count>(word, [&](ExtValue* arguments, ExtValue* result) {
      int called = index;
      if (index < 0 || (!exact && (called = boundProcedure(object, index, arguments, given)) < 0))
        result->setInvalid();
      else
        callParamInterface(object, called, arguments, result, readOnly);
    });
  });
}

int VMachine::boundProcedure(ParamInterface* object, int index, ExtValue*& arguments, int given) {
  const char* id = object->getId(index);
  ArgumentRange declared = procedureArguments(object, id);
  if (declared.fewest < 0) return index;
  // The row of the id that declares the most arguments up to those given.
  int best = -1, bestCount = -1;
  for (int i = 0, count = object->getPropCount(); i < count; i++) {
    const char* rowId = object->getId(i);
    int rowCount = rowId && strcmp(rowId, id) == 0 ? procedureArgumentCount(object->getType(i)) : -1;
    if (rowCount <= given && rowCount > bestCount) {
      best = i;
      bestCount = rowCount;
    }
  }
  if (bestCount == given) return best;
  SString mismatch = argumentMismatch(nameOf(object), id, declared, given);
  if (best < 0) {
    logPrintf("VMachine", "call", LOG_ERROR, "%s", mismatch.c_str());
    return -1;
  }
  logPrintf("VMachine", "call", LOG_WARN, "%s: the extra ones are dropped", mismatch.c_str());
  // Cell 0 holds the last argument: the first ones start past the extra ones.
  if (bestCount > 0) arguments += given - bestCount;
  return best;
}

template <int M, int Count>
bool VMachine::execNativeCall(VMWord word, VMWord* instructionEnd) {
  bool kept = false;
  if constexpr (M - (M & 1) == MODE_MEMBER_NAME) kept = callKeptProcedure<M, Count>(word);
  if (!kept) callFoundProcedure<M, Count>(word);
  position.pc = instructionEnd;
  if (callbackStopped) {
    // Going on would call the stopped function again (a sort's next
    // comparison), each call getting a fresh limit window.
    callbackStopped = false;
    stopped = true;
    return false;
  }
  return true;
}

bool VMachine::execCall(VMWord word, VMWord* instructionEnd) {
  int mode = instructionMode(word, 0);
  if (isMember(mode))
    return forMemberMode(mode, [&](auto m) {
      constexpr int M = decltype(m)::value;
      switch (argumentCount(word)) {
        case 0: return execNativeCall<M, 0>(word, instructionEnd);
        case 1: return execNativeCall<M, 1>(word, instructionEnd);
        case 2: return execNativeCall<M, 2>(word, instructionEnd);
        default: return execNativeCall<M, 3>(word, instructionEnd);
      }
    });
  if (mode == MODE_LOCAL_LABEL) {
    VMWord* target = reinterpret_cast<VMWord*>(*position.pc);
    return pushRecord(instructionEnd) && branch(target);
  }
  if (mode == MODE_FUNCTION) {
    JumpTarget target(position.pc);
    position.pc = instructionEnd;
    if (VMCode::resolveJumpTarget(target, position.code)) return pushRecord(instructionEnd) && jumpTo(target);
    const SString* targetName = target.getNameConstant()->getStringPtr();
    logPrintf("VMachine", "call", LOG_ERROR, "Unresolved function or label: '%s'",
              targetName ? targetName->c_str() : "");
    stackCell(getStackPointer())->setInvalid();  // the result cell, or a stale value would pass as the result
    return true;
  }
  ExtValue temp;
  JumpTargetObject* reference = JumpTargetObject::fromObject(*getOperand(mode, false, temp));
  position.pc = instructionEnd;
  if (!reference) {
    stackCell(getStackPointer())->setInvalid();
    return true;
  }
  if (reference->isCurrent()) {
    JumpTarget target = reference->getTarget();
    if (VMCode::resolveJumpTarget(target, reference->getCode())) return pushRecord(instructionEnd) && jumpTo(target);
  }
  const SString* targetName =
      reference->isCurrent() ? reference->getTarget().getNameConstant()->getStringPtr() : nullptr;
  logPrintf("VMachine", "call", LOG_ERROR, "unresolved label '%s'", targetName ? targetName->c_str() : "");
  stackCell(getStackPointer())->setInvalid();
  return true;
}

[[gnu::always_inline]] inline bool VMachine::checkPosition() {
  VMCode* code = position.code;
  if (code && code->getGeneration() == position.generation && code->contains(position.pc)) [[likely]]
    return true;
  reportPosition();
  return false;
}

void VMachine::reportPosition() {
  VMCode* code = position.code;
  if (!code || code->getGeneration() != position.generation) {
    logPrintf("VM", "step", LOG_ERROR, "The code was changed or removed while running");
    return;
  }
  logPrintf("VM", "step", LOG_ERROR, "Code address outside the code");
}

namespace {

// w op= a for add, sub, mul, div and mod.
[[gnu::always_inline]] inline void arithmetic(int op, ExtValue& w, const ExtValue& a) {
  if (numberFastPath<true>(op, w, a)) return;
  switch (op) {
    case OP_ADD: w.add(a); break;
    case OP_SUB: w.subtract(a); break;
    case OP_MUL: w.multiply(a); break;
    case OP_DIV: w.divide(a); break;
    default: w.modulo(a); break;
  }
}

// w op= a for and, or, xor and shift.
[[gnu::always_inline]] inline int32_t bitwise(int op, int32_t x, int32_t a) {
  switch (op) {
    case OP_AND: return x & a;
    case OP_OR: return x | a;
    case OP_XOR: return x ^ a;
    default: return a > 0 ? shiftLeft(x, a) : shiftRight(x, (int32_t)(-(int64_t)a & 31));
  }
}

// v + 1 or v - 1 for inc and dec.
[[gnu::always_inline]] inline void stepByOne(int op, ExtValue& v) {
  if (v.getType() == TypeInt)
    v.setInt(op == OP_INC ? wrapIncrement(v.asInt()) : wrapDecrement(v.asInt()));
  else if (v.getType() == TypeFloat)
    v.setDouble(v.asDouble() + (op == OP_INC ? 1.0 : -1.0));
}

// --- Decoded handlers ---
// Each instruction of the hot loops gets a handler built for its operand
// modes; the handler index of an instruction word is its group plus the
// modes' offset.
constexpr int SOURCE_MODES = MODE_POP - MODE_IMMEDIATE + 1;  // immediate, constant and the cells
constexpr int CELL_MODES = MODE_POP - MODE_REGISTER + 1;
constexpr int BINARY_HANDLERS = SOURCE_MODES * CELL_MODES;
constexpr int MEMBER_MODES = MODE_MEMBER_DYNAMIC + 1 - MODE_MEMBER_INDEX + 1;
constexpr int FROM_MEMBER_HANDLERS = MEMBER_MODES * CELL_MODES;
constexpr int TO_MEMBER_HANDLERS = SOURCE_MODES * MEMBER_MODES;
// if and setif get a handler per condition too, the loose ones sharing the
// strict ones' (numbers compare alike): no condition is looked up at run time.
constexpr int CONDITION_KINDS = OperatorLooseEqual;
constexpr int conditionKind(int mode) { return (mode - MODE_CONDITION) % CONDITION_KINDS; }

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

bool isSource(int mode) { return mode >= MODE_IMMEDIATE && mode <= MODE_POP; }
bool isCell(int mode) { return mode >= MODE_REGISTER && mode <= MODE_POP; }

}  // namespace

int VMachine::handlerIndex(VMWord word) {
  auto mode = [word](int n) { return instructionMode(word, n); };
  auto binary = [&mode](int group) {
    if (!isSource(mode(0)) || !isCell(mode(1))) return (int)H_GENERAL;
    return group + (mode(0) - MODE_IMMEDIATE) * CELL_MODES + mode(1) - MODE_REGISTER;
  };
  // A move with a member operand on one side, or else as binary.
  auto move = [&mode, &binary](int group, int toMemberGroup) {
    if (isMember(mode(0)) && isCell(mode(1)))
      return H_FROM_MEMBER + (mode(0) - MODE_MEMBER_INDEX) * CELL_MODES + mode(1) - MODE_REGISTER;
    if (isSource(mode(0)) && isMember(mode(1)))
      return toMemberGroup + (mode(0) - MODE_IMMEDIATE) * MEMBER_MODES + mode(1) - MODE_MEMBER_INDEX;
    return binary(group);
  };
  // if / setif: A cond B last, or cond A last.
  auto condition = [&mode](int group, int zeroGroup, auto lastFits) {
    if (mode(3) != MODE_NONE) {
      if (!isSource(mode(0)) || !isCondition(mode(1)) || !isSource(mode(2)) || !lastFits(mode(3)))
        return (int)H_GENERAL;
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
      return mode(0) == MODE_FUNCTION ? H_CALL_NAME : H_CALL;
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
    case OP_IF: return condition(H_IF, H_IF_ZERO, [](int last) { return last == MODE_LOCAL_LABEL; });
    case OP_SETIF: return condition(H_SETIF, H_SETIF_ZERO, isCell);
    default: return H_GENERAL;
  }
}

inline VMachine::Handler VMachine::handler(int index) {
  static constexpr std::array<Handler, HANDLER_COUNT> table = [] {
    std::array<Handler, HANDLER_COUNT> t{};
    t[H_GENERAL] = &handle<&VMachine::execGeneral>;
    t[H_JUMP] = &handle<&VMachine::execJump>;
    t[H_CALL] = &handle<&VMachine::execCall>;
    t[H_CALL_NAME] = &handle<&VMachine::execCall>;
    t[H_RETURN] = &handle<&VMachine::execReturn>;
    auto binary = [&t]<int Op, size_t... I>(int group, std::index_sequence<I...>) {
      ((t[group + I] = &handle<&VMachine::execBinary<Op, MODE_IMMEDIATE + (int)I / CELL_MODES,
                                                     MODE_REGISTER + (int)I % CELL_MODES>>),
       ...);
    };
    binary.template operator()<OP_MOVE>(H_MOVE, std::make_index_sequence<BINARY_HANDLERS>());
    binary.template operator()<OP_XMOVE>(H_XMOVE, std::make_index_sequence<BINARY_HANDLERS>());
    binary.template operator()<OP_ADD>(H_ADD, std::make_index_sequence<BINARY_HANDLERS>());
    binary.template operator()<OP_SUB>(H_SUB, std::make_index_sequence<BINARY_HANDLERS>());
    binary.template operator()<OP_MUL>(H_MUL, std::make_index_sequence<BINARY_HANDLERS>());
    binary.template operator()<OP_AND>(H_AND, std::make_index_sequence<BINARY_HANDLERS>());
    binary.template operator()<OP_OR>(H_OR, std::make_index_sequence<BINARY_HANDLERS>());
    binary.template operator()<OP_XOR>(H_XOR, std::make_index_sequence<BINARY_HANDLERS>());
    binary.template operator()<OP_SHIFT>(H_SHIFT, std::make_index_sequence<BINARY_HANDLERS>());
    binary.template operator()<OP_MOD>(H_MOD, std::make_index_sequence<BINARY_HANDLERS>());
    auto unary = [&t]<int Op, size_t... I>(int group, std::index_sequence<I...>) {
      ((t[group + I] = &handle<&VMachine::execUnary<Op, MODE_REGISTER + (int)I>>), ...);
    };
    unary.template operator()<OP_INC>(H_INC, std::make_index_sequence<CELL_MODES>());
    unary.template operator()<OP_DEC>(H_DEC, std::make_index_sequence<CELL_MODES>());
    unary.template operator()<OP_UNIQ>(H_UNIQ, std::make_index_sequence<CELL_MODES>());
    // An array rather than a fold: a fold over this many handlers passes clang's nesting limit.
    auto compare = [&t]<int Op, size_t... I>(int group, std::index_sequence<I...>) {
      const Handler handlers[] = {
          &handle<&VMachine::execCondition<Op, MODE_IMMEDIATE + (int)I / CONDITION_KINDS / SOURCE_MODES,
                                           MODE_IMMEDIATE + (int)I / CONDITION_KINDS % SOURCE_MODES>>...};
      for (size_t i = 0; i < sizeof...(I); i++) t[group + i] = handlers[i];
    };
    constexpr int COMPARE_HANDLERS = SOURCE_MODES * SOURCE_MODES * CONDITION_KINDS;
    compare.template operator()<OP_IF>(H_IF, std::make_index_sequence<COMPARE_HANDLERS>());
    compare.template operator()<OP_SETIF>(H_SETIF, std::make_index_sequence<COMPARE_HANDLERS>());
    auto test = [&t]<int Op, size_t... I>(int group, std::index_sequence<I...>) {
      ((t[group + I] = &handle<&VMachine::execCondition<Op, MODE_IMMEDIATE + (int)I / CONDITION_KINDS, MODE_NONE>>),
       ...);
    };
    test.template operator()<OP_IF>(H_IF_ZERO, std::make_index_sequence<SOURCE_MODES * CONDITION_KINDS>());
    test.template operator()<OP_SETIF>(H_SETIF_ZERO, std::make_index_sequence<SOURCE_MODES * CONDITION_KINDS>());
    [&t]<size_t... I>(std::index_sequence<I...>) {
      ((t[H_FROM_MEMBER + I] =
            &handle<&VMachine::execFromMember<MODE_MEMBER_INDEX + (int)I / CELL_MODES, MODE_REGISTER + (int)I % CELL_MODES>>),
       ...);
    }(std::make_index_sequence<FROM_MEMBER_HANDLERS>());
    auto toMember = [&t]<int Op, size_t... I>(int group, std::index_sequence<I...>) {
      ((t[group + I] = &handle<&VMachine::execToMember<Op, MODE_IMMEDIATE + (int)I / MEMBER_MODES,
                                                       MODE_MEMBER_INDEX + (int)I % MEMBER_MODES>>),
       ...);
    };
    toMember.template operator()<OP_MOVE>(H_TO_MEMBER, std::make_index_sequence<TO_MEMBER_HANDLERS>());
    toMember.template operator()<OP_XMOVE>(H_XMOVE_TO_MEMBER, std::make_index_sequence<TO_MEMBER_HANDLERS>());
    [&t]<size_t... I>(std::index_sequence<I...>) {
      ((t[H_HELD_NAMED_READ + I] = &handle<&VMachine::execFromMember<MODE_MEMBER_NAME + 1, MODE_REGISTER + (int)I>>),
       ...);
    }(std::make_index_sequence<CELL_MODES>());
    [&t]<size_t... I>(std::index_sequence<I...>) {
      ((t[H_HELD_GETTER_READ + I] = t[H_QUICK_GETTER_READ + I] =
            &handle<&VMachine::execGetterRead<MODE_MEMBER_NAME + (int)I / CELL_MODES, MODE_REGISTER + (int)I % CELL_MODES>>),
       ...);
    }(std::make_index_sequence<2 * CELL_MODES>());
    [&t]<size_t... I>(std::index_sequence<I...>) {
      ((t[H_NATIVE_CALL + I] = &handle<&VMachine::execNativeCall<MODE_MEMBER_INDEX + (int)I / NATIVE_CALL_COUNTS,
                                                                 (int)I % NATIVE_CALL_COUNTS>>),
       ...);
    }(std::make_index_sequence<MEMBER_MODES * NATIVE_CALL_COUNTS>());
    [&t]<size_t... I>(std::index_sequence<I...>) {
      ((t[H_HELD_NATIVE_CALL + I] = &handle<&VMachine::execNativeCall<MODE_MEMBER_NAME + (int)I / HELD_CALL_COUNTS,
                                                                      (int)I % HELD_CALL_COUNTS>>),
       ...);
    }(std::make_index_sequence<2 * HELD_CALL_COUNTS>());
    return t;
  }();
  return table[index];
}

template <int Op, int A, int B>
bool VMachine::execBinary(VMWord, VMWord* next) {
  if constexpr ((Op == OP_MOVE || Op == OP_XMOVE) && A == MODE_IMMEDIATE) {
    int32_t value = (int32_t)*position.pc++;
    addressCell(B)->setInt(value);
  } else {
    withOperand<A>(Op == OP_XMOVE, [&](const ExtValue& a) {
      if constexpr (Op == OP_MOVE || Op == OP_XMOVE) {
        if constexpr (B == MODE_PUSH) {
          if (dropsPushedText(a, position.pc, next, *position.code)) {
            ExtValue* cell = addressCell(B);
            if (cell != &a) cell->setNull();
            return;
          }
        }
        *addressCell(B) = a;
      } else if constexpr (Op == OP_ADD || Op == OP_SUB || Op == OP_MUL || Op == OP_MOD) {
        modifyCell(B, [&a](ExtValue& w) {
          arithmetic(Op, w, a);
          return true;
        });
      } else {
        int32_t x = intOf(a);
        modifyCell(B, [x](ExtValue& w) {
          w.setInt(bitwise(Op, intOf(w), x));
          return true;
        });
      }
    });
  }
  position.pc = next;
  return true;
}

// The read value is moved into the cell: no copy, no count change.
template <int A, int B>
bool VMachine::execFromMember(VMWord, VMWord* next) {
  ExtValue value;
  readMember<A>(value);
  moveInto(*addressCell(B), value);
  position.pc = next;
  return true;
}

// A getter kept in the site's cache words is called at once while the stamp
// stands for it; any other read is execFromMember's.
template <int A, int B>
bool VMachine::execGetterRead(VMWord word, VMWord* next) {
  const VMWord* words = position.pc;
  ExtValue value;
  if constexpr (A == MODE_MEMBER_NAME) {
    // The words: object, read-only, name, direct read, cache row.
    auto* object = reinterpret_cast<ParamInterface*>(words[0]);
    if (!object || !readKeptGetter(object, OWN_STAMP, object->fieldTarget(), words + 3, value))
      return execFromMember<A, B>(word, next);
    if (words[1]) setReadOnly(value);
    position.pc += 5;
  } else {
    // The words: cell, name, direct read, cache row. The object is held while its getter runs.
    const ExtValue* cell = stackCell(words[0]);
    if (cell->getType() != TypeObject) return execFromMember<A, B>(word, next);
    ExtObject holder = cell->asObject();
    const CellObject site = cellObject(holder);
    if (!site.describer || !readKeptGetter(site.describer, site.mark, site.target, words + 2, value))
      return execFromMember<A, B>(word, next);
    if (holder.isReadOnly()) setReadOnly(value);
    position.pc += 4;
  }
  if (trace) printf("\t\t\t# o=%s\n", value.getString().c_str());
  moveInto(*addressCell(B), value);
  position.pc = next;
  return true;
}

template <int Op, int A, int B>
bool VMachine::execToMember(VMWord, VMWord* next) {
  withOperand<A>(Op == OP_XMOVE, [this](const ExtValue& a) {
    if constexpr (B - (B & 1) == MODE_MEMBER_NAME)
      if (writeKeptField<B>(a)) return;
    writeMember<B>(a);
  });
  position.pc = next;
  return true;
}

template <int Op, int A>
bool VMachine::execUnary(VMWord, VMWord* next) {
  if constexpr (Op == OP_UNIQ) {
    modifyCell(A, [](ExtValue& v) { return v.getType() == TypeObject && v.makeUnique(); });
  } else {
    modifyCell(A, [](ExtValue& v) {
      stepByOne(Op, v);
      return true;
    });
  }
  position.pc = next;
  return true;
}

template <int Op, int Left, int Right>
bool VMachine::execCondition(VMWord word, VMWord* next) {
  auto compare = [](int condition, const ExtValue& left, const ExtValue& right) {
    int result;
    if (!numbersCompared(condition, left, right, result))
      result = ExtValue::interpretCompare(condition, left.compare(right), &left, &right);
    return result;
  };
  int result;
  if constexpr (Right != MODE_NONE) {
    result = withOperand<Left>(false, [&](const ExtValue& left) {
      return withOperand<Right>(false, [&](const ExtValue& right) {
        return compare(instructionMode(word, 1) - MODE_CONDITION, left, right);
      });
    });
  } else {
    result = withOperand<Left>(
        false, [&](const ExtValue& left) { return compare(instructionMode(word, 0) - MODE_CONDITION, left, zero); });
  }
  if constexpr (Op == OP_SETIF) {
    ExtValue* last = addressCell(instructionMode(word, Right != MODE_NONE ? 3 : 2));
    if (result < 0)
      *last = ExtValue();
    else
      last->setInt(result);
  } else if (result == 1) {
    return branch(reinterpret_cast<VMWord*>(*position.pc));
  }
  position.pc = next;
  return true;
}

bool VMachine::execJump(VMWord, VMWord*) { return branch(reinterpret_cast<VMWord*>(*position.pc)); }

// The run's last return ends it here: the loops that ran it need not look at the position again.
bool VMachine::execReturn(VMWord, VMWord*) {
  popCallRecord();
  return position.pc != nullptr;
}

// --- Pure instructions ---

inline VMachine::CodeRange::CodeRange(const VMCode& code)
    : begin(reinterpret_cast<uintptr_t>(code.begin())), size(reinterpret_cast<uintptr_t>(code.end()) - begin) {}
// The common instructions on numbers (and reads of plain number fields), and
// calls and returns inside one code, run inside runPureLoop with the
// position in a register. Each one either runs whole, changing nothing but
// stack cells (never dropping an object's last reference) and the call
// records (so no code runs and nothing is logged), or returns null as if it
// had not started (any register a push or pop operand moved is put back) and
// step runs it with its handler.

namespace {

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
uint64_t decodedEntry(VMWord word, int operandWords, int handler);

// One test for both types.
static_assert(TypeObject == TypeString + 1);
bool holdsNothing(const ExtValue& value) {
  return static_cast<uint32_t>(value.getType() - TypeString) > TypeObject - TypeString;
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
// Met only as a sequence part's value, which g++ 12 leaves uninstantiated.
template VMWord* pureMemberRead<MODE_MEMBER_NAME + 1, MODE_OFFSET>(VMachine&, VMWord*, VMWord,
                                                                  const VMachine::CodeRange&, std::atomic<uint64_t>&);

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
bool pureArgument(int mode, VMachine& vm, VMWord*& pc, RegisterMoves& moves, ExtValue& into) {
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

}  // namespace

// A call by name of a procedure with a quick form, kept at the site for the
// class of the writable object it calls, its arguments on the stack or
// Count inline ones: the quick form changes the object's own data and the
// result cell, the stack top, alone. A top holding an object is left to
// step: its last reference may go.
template <int M, int Count>
VMWord* VMachine::pureNativeCall(VMachine& vm, VMWord* pc, VMWord word, const CodeRange&,
                                 std::atomic<uint64_t>& entry) {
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
    if (top->getType() == TypeObject || !row->function.quick(site.target, top, top)) return nullptr;
    return pc;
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

namespace {

VMWord* pureJump(VMachine&, VMWord* pc, VMWord, const VMachine::CodeRange& code, std::atomic<uint64_t>&) {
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
constexpr std::array<uint16_t, HANDLER_COUNT> inlineCases = [] {
  std::array<uint16_t, HANDLER_COUNT> t{};
  uint16_t count = 0;
#define PURE_NUMBER(index, handler) t[index] = ++count;
  PURE_INLINE_HANDLERS(PURE_NUMBER)
#undef PURE_NUMBER
  return t;
}();
static_assert(*std::max_element(inlineCases.begin(), inlineCases.end()) < DecodedInstruction::LAST_INLINE_CASE);

uint64_t decodedEntry(VMWord word, int operandWords, int handler) {
  return DecodedInstruction::make(word, operandWords, handler, inlineCases[handler]);
}

// The handler index and the word of "if left,condition,right,label" and of "if condition,left,label".
constexpr int conditionHandler(int group, int left, int right, int condition) {
  return group + ((left - MODE_IMMEDIATE) * SOURCE_MODES + right - MODE_IMMEDIATE) * CONDITION_KINDS +
         conditionKind(MODE_CONDITION + condition);
}
constexpr VMWord conditionWord(int left, int condition, int right) {
  return makeInstruction(OP_IF, left, MODE_CONDITION + condition, right, MODE_LOCAL_LABEL);
}
constexpr int zeroConditionHandler(int left, int condition) {
  return H_IF_ZERO + (left - MODE_IMMEDIATE) * CONDITION_KINDS + conditionKind(MODE_CONDITION + condition);
}
constexpr VMWord zeroConditionWord(int condition, int left) {
  return makeInstruction(OP_IF, MODE_CONDITION + condition, left, MODE_LOCAL_LABEL, MODE_NONE);
}

// --- Parts run with the stack pointer in a local ---
// A sequence's parts on ints, with m0's value held in sp across them and
// written back after the last that ran. Each reads and writes cells above the
// registers alone (no write reaches m0), keeps sp above them (no stack
// pointer check can fail), and either runs whole as its pure handler would
// or returns false having changed nothing: the loop runs it then. The
// forms take pc at the operands and move it to the next instruction.

constexpr int64_t REGISTER_CELLS = 10;

// The cell at index when it lies above the registers.
[[gnu::always_inline]] inline ExtValue* localCell(VMachine& vm, int64_t index) {
  // In the stack, so the address needs no clamp.
  return static_cast<uint64_t>(index - REGISTER_CELLS) < VMachine::STACK_SIZE - REGISTER_CELLS
             ? vm.stackCell(0) + index
             : nullptr;
}

// A cell an int is written to in place: one without a payload, as
// holdsNothing, with null and the numbers found by one compare.
[[gnu::always_inline]] inline bool takesInt(const ExtValue& cell) {
  static_assert(TypeNull == 0 && TypeInt == 1 && TypeFloat == 2 && TypeString == 3);
  const auto type = static_cast<uint32_t>(cell.getType());
  return type < TypeString || type == TypeInvalid;
}

// The cell of mode M through m0, sp moved by a push or pop; null through
// another register.
template <int M>
[[gnu::always_inline]] inline ExtValue* localCellOperand(VMachine& vm, VMWord*& pc, int32_t& sp) {
  static_assert(M == MODE_OFFSET || M == MODE_PUSH || M == MODE_POP);
  if (*pc++ != 0) return nullptr;
  ExtValue* cell;
  if constexpr (M == MODE_OFFSET) {
    const int64_t offset = *pc++;
    return localCell(vm, sp + offset);
  } else if constexpr (M == MODE_PUSH) {
    if ((cell = localCell(vm, sp - 1))) sp--;
  } else {
    if ((cell = localCell(vm, sp))) sp++;
  }
  return cell;
}

// The int of source mode M; false for anything else.
template <int M>
[[gnu::always_inline]] inline bool localInt(VMachine& vm, VMWord*& pc, int32_t& sp, int32_t& value) {
  const ExtValue* cell;
  if constexpr (M == MODE_IMMEDIATE) {
    value = (int32_t)*pc++;
    return true;
  } else if constexpr (M == MODE_REGISTER) {
    value = sp;
    return *pc++ == 0;
  } else if constexpr (M == MODE_CONSTANT) {
    cell = reinterpret_cast<const ExtValue*>(*pc++);
  } else if constexpr (M == MODE_OFFSET || M == MODE_POP) {
    if (!(cell = localCellOperand<M>(vm, pc, sp))) return false;
  } else {
    return false;
  }
  if (cell->getType() != TypeInt) return false;
  value = cell->asInt();
  return true;
}

// x op a on two ints, as the pure handlers give it; false for what they leave to others.
[[gnu::always_inline]] inline bool intOperation(int op, int32_t x, int32_t a, int32_t& result) {
  switch (op) {
    case OP_MOVE: result = a; return true;
    case OP_ADD: result = wrapAdd(x, a); return true;
    case OP_SUB: result = wrapSubtract(x, a); return true;
    case OP_MUL: result = wrapMultiply(x, a); return true;
    case OP_MOD:
      if (a == 0) return false;
      result = wrapRemainder(x, a);
      return true;
    case OP_AND:
    case OP_OR:
    case OP_XOR:
    case OP_SHIFT: result = bitwise(op, x, a); return true;
    default: return false;
  }
}

// The target of mode M: in *cell, or (null) m0 itself, held in sp.
template <int M>
[[gnu::always_inline]] inline bool localTarget(VMachine& vm, VMWord*& pc, int32_t& sp, ExtValue*& cell) {
  if constexpr (M == MODE_REGISTER) {
    cell = nullptr;
    return *pc++ == 0;
  } else if constexpr (M == MODE_OFFSET || M == MODE_PUSH || M == MODE_POP) {
    return (cell = localCellOperand<M>(vm, pc, sp));
  } else {
    return false;
  }
}

// Writes an int to a target: m0 only while it stays above the registers, a
// cell in place.
[[gnu::always_inline]] inline bool setLocal(ExtValue* cell, int32_t& sp, int32_t value) {
  if (!cell) {
    if (value < REGISTER_CELLS) return false;
    sp = value;
  } else {
    cell->setInt(value);
  }
  return true;
}

template <int Op, int A, int B>
bool localBinary(VMachine& vm, VMWord*& next, VMWord, int32_t& sp, const VMachine::CodeRange&) {
  VMWord* pc = next;
  int32_t top = sp, a;
  ExtValue* b;
  if (!localInt<A>(vm, pc, top, a) || !localTarget<B>(vm, pc, top, b)) return false;
  int32_t x = top, result;  // m0's value, or the cell's
  if (b) {
    if (Op == OP_MOVE ? !takesInt(*b) : b->getType() != TypeInt) return false;
    if (Op != OP_MOVE) x = b->asInt();
  }
  if (!intOperation(Op, x, a, result) || !setLocal(b, top, result)) return false;
  sp = top;
  next = pc;
  return true;
}

template <int Op, int A>
bool localUnary(VMachine& vm, VMWord*& next, VMWord, int32_t& sp, const VMachine::CodeRange&) {
  VMWord* pc = next;
  int32_t top = sp;
  ExtValue* v;
  if (!localTarget<A>(vm, pc, top, v) || (v && v->getType() != TypeInt)) return false;
  // uniq leaves an int as it is
  if constexpr (Op != OP_UNIQ) {
    const int32_t before = v ? v->asInt() : top;
    if (!setLocal(v, top, Op == OP_INC ? wrapIncrement(before) : wrapDecrement(before))) return false;
  }
  sp = top;
  next = pc;
  return true;
}

template <int Op, int Left, int Right, int Kind>
bool localCondition(VMachine& vm, VMWord*& next, VMWord word, int32_t& sp, const VMachine::CodeRange& code) {
  VMWord* pc = next;
  int32_t top = sp, left, right = 0;  // against 0
  if (!localInt<Left>(vm, pc, top, left)) return false;
  if constexpr (Right != MODE_NONE)
    if (!localInt<Right>(vm, pc, top, right)) return false;
  const bool result = holds(Kind, left, right);
  if constexpr (Op == OP_SETIF) {
    if (instructionMode(word, Right != MODE_NONE ? 3 : 2) != MODE_OFFSET) return false;
    ExtValue* last = localCellOperand<MODE_OFFSET>(vm, pc, top);
    if (!last || !takesInt(*last)) return false;
    last->setInt(result);
  } else if (result) {
    auto* target = reinterpret_cast<VMWord*>(*pc);
    if (!code.contains(target)) return false;
    pc = target;
  } else {
    pc++;
  }
  sp = top;
  next = pc;
  return true;
}

bool localJump(VMachine&, VMWord*& next, VMWord, int32_t&, const VMachine::CodeRange& code) {
  auto* target = reinterpret_cast<VMWord*>(*next);
  if (!code.contains(target)) return false;
  next = target;
  return true;
}

// Where a plain number field of target lies that the cache words (direct
// read, cache row) read in place or through a pointer, while the row stands
// for describer's layout (mark as for stampHit); null for the other cases.
[[gnu::always_inline]] inline char* numberFieldPlace(const ParamInterface* describer, const void* target,
                                                     uint64_t mark, const VMWord* cache) {
  const VMWord direct = cache[0];
  if (!target || !stampHit(describer, mark, cache[1]) ||
      static_cast<uint64_t>((direct & DIRECT_KIND) - DIRECT_INT) > DIRECT_FLOAT - DIRECT_INT)
    return nullptr;
  return directPlace(target, direct);
}

// move Obj."x",m[--m0] of a field pureNamedRead reads (the operand words:
// object, read-only, name, direct read, cache row, register); a getter is
// left to it, which holds the site's getter.
bool localPushedField(VMachine& vm, VMWord*& next, VMWord, int32_t& sp, const VMachine::CodeRange&) {
  VMWord* pc = next;
  const auto* describer = reinterpret_cast<const ParamInterface*>(pc[0]);
  const char* storage = describer ? numberFieldPlace(describer, describer->fieldTarget(), OWN_STAMP, pc + 3) : nullptr;
  const bool isInt = pc[3] & DIRECT_INT;
  pc += 5;
  int32_t top = sp;
  ExtValue* cell;
  if (!storage || !(cell = localCellOperand<MODE_PUSH>(vm, pc, top)) || !holdsNothing(*cell)) return false;
  static_assert(!(DIRECT_FLOAT & DIRECT_INT));
  if (isInt)
    cell->setInt(*reinterpret_cast<const int32_t*>(storage));
  else
    cell->setDouble(*reinterpret_cast<const double*>(storage));
  sp = top;
  next = pc;
  return true;
}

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
#define CALL_FIXED_WITH_NUMBER(Q) /* call Obj.name,0: one constant argument */                                            \
  Q(H_NATIVE_CALL + (MODE_MEMBER_NAME - MODE_MEMBER_INDEX) * NATIVE_CALL_COUNTS + 1,                                   \
    makeInstruction(OP_CALL, MODE_MEMBER_NAME, MODE_CONSTANT, MODE_NONE, MODE_NONE),                                 \
    (VMachine::pureNativeCall<MODE_MEMBER_NAME, 1>), nullptr)
#define CALL_ON_CELL(Q) /* call [m1].name, its arguments on the stack */                                              \
  Q(H_NATIVE_CALL + (MODE_MEMBER_NAME + 1 - MODE_MEMBER_INDEX) * NATIVE_CALL_COUNTS,                                   \
    makeInstruction(OP_CALL, MODE_MEMBER_NAME + 1, MODE_NONE, MODE_NONE, MODE_NONE),                                   \
    (VMachine::pureNativeCall<MODE_MEMBER_NAME + 1, 0>), nullptr)

// A compiled test of a condition and its branch (a loop's, an if's), with
// a value or a pushed cell as its right side: after the push of its left
// side or of a field of a fixed object, or alone (reached by a jump).
#define TEST_BRANCHES(S, Q, condition, BRANCH)                                                                        \
  S(PUSH_CELL(Q), SET_IF(Q, condition, MODE_CONSTANT), BRANCH(Q))                                                     \
  S(PUSHED_FIELD(Q), SET_IF(Q, condition, MODE_CONSTANT), BRANCH(Q))                                                  \
  S(PUSHED_FIELD(Q), SET_IF(Q, condition, MODE_OFFSET), DROP_CELL(Q), BRANCH(Q))                                      \
  S(SET_IF(Q, condition, MODE_CONSTANT), BRANCH(Q))                                                                   \
  S(SET_IF(Q, condition, MODE_OFFSET), DROP_CELL(Q), BRANCH(Q))
#define TESTS(S, Q, condition) TEST_BRANCHES(S, Q, condition, IF_POPPED_IS) TEST_BRANCHES(S, Q, condition, IF_POPPED_FALSE)
static_assert(OperatorLess < CONDITION_KINDS, "each comparison its own kind");

#define COMPUTED_TEST(S, Q, OPERATION, condition)                                                                     \
  S(OPERATION(Q), DROP_CELL(Q), PUSHED_FIELD(Q), SET_IF(Q, condition, MODE_OFFSET), DROP_CELL(Q), IF_POPPED_FALSE(Q)) \
  S(OPERATION(Q), DROP_CELL(Q), SET_IF(Q, condition, MODE_CONSTANT), IF_POPPED_FALSE(Q))
#define COMPUTED_TESTS(S, Q, condition) COMPUTED_TEST(S, Q, SUB_CELL, condition) COMPUTED_TEST(S, Q, MOD_BY_CELL, condition)

// Runs of instructions as S(parts...), a longer one before its start: a first
// instruction followed by the words of the other parts is run with them as
// one case. Each part keeps its own entry, for a jump to it and a stop
// between two. Only the last part may jump.
#define PURE_SEQUENCES(S, Q)                                                                                          \
  /* inc mN; if mN,<,limit,:loop (of a register, not m0: no local form) */                                            \
  S(PURE_UNARY_PART(Q, H_INC, OP_INC, MODE_REGISTER),                                                                 \
    Q(conditionHandler(H_IF, MODE_REGISTER, MODE_CONSTANT, OperatorLess),                                             \
      conditionWord(MODE_REGISTER, OperatorLess, MODE_CONSTANT),                                                      \
      (pureCondition<OP_IF, MODE_REGISTER, MODE_CONSTANT, OperatorLess>), nullptr))                                   \
  TESTS(S, Q, OperatorLess) TESTS(S, Q, OperatorLessEq) TESTS(S, Q, OperatorGreater)                                 \
  TESTS(S, Q, OperatorGreaterEq) TESTS(S, Q, OperatorEqual) TESTS(S, Q, OperatorNotEqual)                             \
  /* i++ as a statement and a loop's jump back: push s0; inc s1; inc m0; jump :top */                                 \
  S(PUSH_CELL(Q), PURE_UNARY_PART(Q, H_INC, OP_INC, MODE_OFFSET), DROP_CELL(Q), JUMP_PART(Q))                       \
  /* the same after a call statement, whose result it drops first */                                                  \
  S(DROP_CELL(Q), PUSH_CELL(Q), PURE_UNARY_PART(Q, H_INC, OP_INC, MODE_OFFSET), DROP_CELL(Q), JUMP_PART(Q))         \
  /* s += i & mask: push s0; and mask,s0; add s0,s2; move s2,s0; inc m0 */                                           \
  S(PUSH_CELL(Q), PURE_PART(Q, H_AND, OP_AND, MODE_CONSTANT, MODE_OFFSET), ADD_CELL(Q), MOVE_CELL(Q), DROP_CELL(Q))  \
  /* s += expression: add s0,s2; move s2,s0; inc m0 */                                                                \
  S(ADD_CELL(Q), MOVE_CELL(Q), DROP_CELL(Q))                                                                          \
  /* an argument: push s0; sub 1,s0; call :f */                                                                       \
  S(PUSH_CELL(Q), PURE_PART(Q, H_SUB, OP_SUB, MODE_CONSTANT, MODE_OFFSET), CALL_PART(Q))                             \
  S(PUSH_CELL(Q), CALL_PART(Q))                                                                                       \
  /* a call of a variable's procedure, the object pushed before its arguments: in an expression, */                   \
  /* push s2; push s1; move s1,m1; call [m1].name; inc m0; move s-1,s0; as a statement, */                            \
  /* move s1,m1; call [m1].name; add 1,m0; xmove s-1,s0, after the pushes and a remainder as the argument */      \
  S(PUSH_CELL(Q), PUSH_CELL(Q), TO_REGISTER(Q), CALL_ON_CELL(Q), DROP_CELL(Q), MOVE_CELL(Q))                     \
  S(PUSH_CELL(Q), PUSH_CELL(Q), MOD_CELL(Q), TO_REGISTER(Q), CALL_ON_CELL(Q), DROP_CELLS(Q), XMOVE_CELL(Q))       \
  S(TO_REGISTER(Q), CALL_ON_CELL(Q), DROP_CELL(Q), MOVE_CELL(Q))                                                 \
  S(TO_REGISTER(Q), CALL_ON_CELL(Q), DROP_CELLS(Q), XMOVE_CELL(Q))                                               \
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
  COMPUTED_TESTS(S, Q, OperatorLess) COMPUTED_TESTS(S, Q, OperatorLessEq) COMPUTED_TESTS(S, Q, OperatorGreater)      \
  COMPUTED_TESTS(S, Q, OperatorGreaterEq) COMPUTED_TESTS(S, Q, OperatorEqual) COMPUTED_TESTS(S, Q, OperatorNotEqual) \
  /* a difference or remainder of the two values last pushed, the right one dropped: sub s0,s1; inc m0 */           \
  /* (a sum or a move stays single: on floats, as in s += Math.sin(i), a refused run cost more than it saved) */     \
  S(SUB_CELL(Q), DROP_CELL(Q)) S(MOD_BY_CELL(Q), DROP_CELL(Q))                                                        \
  /* the object and the first argument pushed before a computed argument: after the longer runs they start */        \
  S(PUSH_CELL(Q), PUSH_CELL(Q))

struct SequencePart {
  int handler;
  VMWord word;
};
constexpr int MAX_SEQUENCE = 7;
struct PureSequence {
  SequencePart parts[MAX_SEQUENCE];
  constexpr int length() const {
    int n = 0;
    while (n < MAX_SEQUENCE && parts[n].word) n++;
    return n;
  }
};
constexpr PureSequence pureSequences[] = {
#define SEQUENCE_ENTRY(...) {{__VA_ARGS__}},
#define PART_ENTRY(index, word, pure, local) SequencePart{index, word}
    PURE_SEQUENCES(SEQUENCE_ENTRY, PART_ENTRY)
#undef PART_ENTRY
#undef SEQUENCE_ENTRY
};
constexpr int FIRST_SEQUENCE_CASE = *std::max_element(inlineCases.begin(), inlineCases.end()) + 1;
static_assert(FIRST_SEQUENCE_CASE + (int)std::size(pureSequences) <= DecodedInstruction::LAST_INLINE_CASE);
// A sequence by its first part's handler and its second part's word (each has two parts at least).
constexpr std::pair<int, VMWord> sequenceStart(int sequence) {
  return {pureSequences[sequence].parts[0].handler, pureSequences[sequence].parts[1].word};
}
static_assert(std::all_of(std::begin(pureSequences), std::end(pureSequences),
                          [](const PureSequence& sequence) { return sequence.length() >= 2; }));
// The sequences ordered by their start, in their own order among those of one start (the first that matches is
// taken), so that decoding an instruction looks only at the sequences that can start there.
constexpr auto sequencesByStart = [] {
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
  static constexpr auto run = Run;
  // By type, and Local called here, not through a member: g++ 12 leaves a
  // form met only as a value uninstantiated.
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

// The stack pointer is any cell's write away.
[[gnu::always_inline]] inline bool stackPointerFails(VMachine& vm) {
  const ExtValue* pointer = vm.stackCell(0);
  return pointer->getType() != TypeInt || pointer->asInt() <= 9;
}

// How a sequence ended: its first part handed over (as a single instruction
// would), or the loop goes on from pc (after a limit or stack pointer check:
// stop; with the stack pointer as checked; with the next dispatch).
enum class SequenceEnd { handOver, stop, checked, next };

// Runs the parts of a sequence after a part of handler Previous, each while
// the one before ran; false: one did not run (end tells what follows).
template <bool Counted, int Previous, typename Part, typename... Rest>
[[gnu::always_inline]] inline bool runSequenceParts(VMachine& vm, VMWord*& pc, int64_t& budget,
                                                    const VMachine::CodeRange& range, uintptr_t toEntry,
                                                    SequenceEnd& end) {
  if (!writesNoCell(Previous) && stackPointerFails(vm)) {
    end = SequenceEnd::stop;
    return false;
  }
  if constexpr (Counted) {
    if (budget <= 0) {
      end = SequenceEnd::stop;
      return false;
    }
  }
  // A call's argument count is no part of its fused form.
  if constexpr (instructionOpcode(Part::word) == OP_CALL) {
    if (withoutStackCount(*pc) != Part::word) return false;
  } else if (*pc != Part::word) {
    return false;
  }
  auto& slot = *reinterpret_cast<std::atomic<uint64_t>*>(reinterpret_cast<uintptr_t>(pc) + toEntry);
  VMWord* next = Part::run(vm, pc + 1, Part::word, range, slot);
  if (!next) return false;
  pc = next;
  if constexpr (Counted) budget--;
  if constexpr (sizeof...(Rest) > 0)
    return runSequenceParts<Counted, Part::handler, Rest...>(vm, pc, budget, range, toEntry, end);
  else
    return true;
}

template <typename... Parts>
constexpr int lastHandler = [] {
  const int handlers[] = {Parts::handler...};
  return handlers[sizeof...(Parts) - 1];
}();

#define PART_TYPE(index, word, pure, local) PurePart<index, word, pure, local>
#define PART_WORD(index, word, pure, local) word
constexpr int FIELD_READ_CASE = sequenceCase<PUSH_CELL(PART_TYPE), PUSH_CELL(PART_TYPE), TO_REGISTER(PART_TYPE),
                                             READ_FIELD(PART_TYPE), UNIQ_CELL(PART_TYPE)>();
constexpr int FIELD_WRITE_CASE =
    sequenceCase<TO_REGISTER(PART_TYPE), POP_CELL(PART_TYPE), WRITE_FIELD(PART_TYPE), DROP_CELL(PART_TYPE)>();
#define PART_ITEM(index, word, pure, local) SequencePart{index, word}
constexpr int CALL_RESULT_CASE = partsCase({PUSH_CELL(PART_ITEM), PUSH_CELL(PART_ITEM), TO_REGISTER(PART_ITEM),
                                            CALL_ON_CELL(PART_ITEM), DROP_CELL(PART_ITEM), MOVE_CELL(PART_ITEM)});
constexpr int CALL_REMAINDER_CASE =
    partsCase({PUSH_CELL(PART_ITEM), PUSH_CELL(PART_ITEM), MOD_CELL(PART_ITEM), TO_REGISTER(PART_ITEM),
               CALL_ON_CELL(PART_ITEM), DROP_CELLS(PART_ITEM), XMOVE_CELL(PART_ITEM)});
constexpr int CALL_MOVED_CASE =
    partsCase({TO_REGISTER(PART_ITEM), CALL_ON_CELL(PART_ITEM), DROP_CELL(PART_ITEM), MOVE_CELL(PART_ITEM)});
constexpr int CALL_STATEMENT_CASE =
    partsCase({TO_REGISTER(PART_ITEM), CALL_ON_CELL(PART_ITEM), DROP_CELLS(PART_ITEM), XMOVE_CELL(PART_ITEM)});
// A quick call's whole form by its sequence: the pushes before the move into
// m1, a remainder among them, a statement's ending; no pushes count (-1) for
// a sequence of another kind.
struct QuickCallShape {
  int pushes = -1;
  bool remainder = false, statement = false;
};
constexpr QuickCallShape quickCallShape(int sequence) {
  if (sequence == CALL_RESULT_CASE) return {2, false, false};
  if (sequence == CALL_REMAINDER_CASE) return {2, true, true};
  if (sequence == CALL_MOVED_CASE) return {0, false, false};
  if (sequence == CALL_STATEMENT_CASE) return {0, false, true};
  return {};
}
constexpr int FETCHED_MEMBER_CASE = partsCase(
    {RESERVE_CELL(PART_ITEM), CALL_FIXED_WITH_NUMBER(PART_ITEM), TO_REGISTER(PART_ITEM), READ_MEMBER(PART_ITEM)});
#define INC_CELL(Q) PURE_UNARY_PART(Q, H_INC, OP_INC, MODE_OFFSET) /* inc s1 */
constexpr int LOOP_STEP_CASE =
    partsCase({PUSH_CELL(PART_ITEM), INC_CELL(PART_ITEM), DROP_CELL(PART_ITEM), JUMP_PART(PART_ITEM)});
constexpr int DROPPED_LOOP_STEP_CASE = partsCase(
    {DROP_CELL(PART_ITEM), PUSH_CELL(PART_ITEM), INC_CELL(PART_ITEM), DROP_CELL(PART_ITEM), JUMP_PART(PART_ITEM)});
#undef PART_ITEM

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
bool wholeFieldReadFits(const VMWord* pc) {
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
bool wholeFieldWriteFits(const VMWord* pc) {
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
// sB; mod n,s0; move s1,m1; call [m1].name; add 1,m0; xmove s-1,s0), else
// from the move on, ending either way. The object stays in m1 (mostly
// already there: no count changes) and its pushed copy is not made. The
// count of parts run (0: none, nothing changed), pc past them: where the
// quick form refuses, or the move is left a result it reports, the loop
// goes on from that part.
template <int Pushes, bool Remainder, bool Statement>
struct QuickCallLayout {
  static constexpr int before = Pushes + Remainder;  // the parts before the move into m1
  static constexpr int at = 4 * before;              // its word
  static constexpr int end = at + (Statement ? 17 : 16);
};
template <int Pushes, bool Remainder, bool Statement>
bool wholeQuickCallFits(const VMWord* pc) {
  using Layout = QuickCallLayout<Pushes, Remainder, Statement>;
  constexpr int at = Layout::at, end = Layout::end;
  if (Pushes && (pc[1] | pc[3] | pc[5] | pc[7])) return false;
  const auto* divisor = reinterpret_cast<const ExtValue*>(pc[9]);
  if (Remainder && ((pc[10] | pc[11]) || divisor->getType() != TypeInt || divisor->asInt() == 0)) return false;
  if (pc[at + 1] || pc[at + 2] != 1 || pc[at + 3] != 1 || pc[at + 5] != 1 || pc[end - 4] ||
      pc[end - 3] != static_cast<VMWord>(-1) || pc[end - 2] || pc[end - 1])
    return false;
  if constexpr (Statement) {
    const auto* one = reinterpret_cast<const ExtValue*>(pc[at + 10]);
    return !pc[at + 11] && one->getType() == TypeInt && one->asInt() == 1;
  } else {
    return !pc[at + 10];
  }
}
template <int Pushes, bool Remainder, bool Statement>
[[gnu::always_inline]] inline int wholeQuickCall(VMachine& vm, VMWord*& pc) {
  using Layout = QuickCallLayout<Pushes, Remainder, Statement>;
  constexpr int before = Layout::before, at = Layout::at, end = Layout::end;
  if ((Pushes && (pc[4] != PUSH_CELL(PART_WORD) || pc[at] != TO_REGISTER(PART_WORD))) ||
      (Remainder && pc[8] != MOD_CELL(PART_WORD)) || withoutStackCount(pc[at + 4]) != CALL_ON_CELL(PART_WORD) ||
      (Statement ? pc[at + 9] != DROP_CELLS(PART_WORD) || pc[at + 12] != XMOVE_CELL(PART_WORD)
                 : pc[at + 9] != DROP_CELL(PART_WORD) || pc[at + 11] != MOVE_CELL(PART_WORD)))
    return 0;
  const auto* divisor = reinterpret_cast<const ExtValue*>(pc[9]);
  ExtValue* pointer = vm.stackCell(0);
  holdsIntAsChecked(*pointer);
  // In bounds: with pushes a stack top of 12..511, sA at most s(511-top) and
  // s(B-1) at most s(511-top); else a top below 511, the object s1 in the stack.
  const int64_t top = pointer->asInt();
  const uint64_t room = VMachine::STACK_SIZE - top;
  ExtValue* cells = pointer + top;
  ExtValue *object, *argument, *result;
  if constexpr (Pushes) {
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
  const bool called = row->function.quick(site.target, result, result);
  // The move reads its source with the message: an invalid result is left to it.
  if (called && (Statement || !result->isInvalid()) && result[1].assignUnlessLast(*result)) {
    pointer->setInt(static_cast<int32_t>(Pushes ? top - 1 : top + 1));
    pc += end;
    return before + 4;
  }
  // As far as the parts ran: the object's copy pushed, the call and the stack pointer's inc.
  if constexpr (Pushes) result[1].assignUnlessLast(*object);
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
bool wholeFetchedMemberFits(const VMWord* pc) {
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
struct TestShape {
  int condition = -1;  // none: the parts are not a test after its push
  bool field = false, rightCell = false, branchIs = false;
};
template <typename... Parts>
constexpr TestShape testShape() {
  constexpr VMWord words[] = {Parts::word..., 0};  // a third word for the shortest runs, a part of none
  constexpr int n = sizeof...(Parts);
  for (int condition : {OperatorEqual, OperatorNotEqual, OperatorGreaterEq, OperatorLessEq, OperatorGreater, OperatorLess})
    for (bool field : {false, true})
      for (bool rightCell : {false, true})
        for (bool branchIs : {false, true})
          if (n == (rightCell ? 4 : 3) && words[0] == (field ? PUSHED_FIELD(PART_WORD) : PUSH_CELL(PART_WORD)) &&
              words[1] == testSetWord(condition, rightCell) && words[n - 1] == testBranchWord(branchIs) &&
              (!rightCell || words[2] == DROP_CELL(PART_WORD)))
            return {condition, field, rightCell, branchIs};
  return {};
}

// A test on ints as a whole: push sA, or a fixed object's int field pushed;
// setif s0,c,K,s0, or setif s1,c,s0,s1; inc m0 (rightCell: against the cell
// below); the branch on the popped result, if m[m0++],==,K,:end (branchIs) or
// if ~=,m[m0++],:else. The cells and m0 end as the parts leave them: the
// pushed cell holds the result (rightCell: the value, the cell below the
// result). Null, nothing changed, wherever a part would not run so.
template <bool Field, bool RightCell, bool BranchIs>
struct TestLayout {
  static constexpr int set = Field ? 7 : 4;  // the words of each instruction
  static constexpr int drop = set + (RightCell ? 7 : 6);
  static constexpr int branch = drop + (RightCell ? 2 : 0);
  static constexpr int end = branch + (BranchIs ? 4 : 3);
};
template <bool Field, bool RightCell, bool BranchIs>
bool wholeTestFits(const VMWord* pc) {
  using Layout = TestLayout<Field, RightCell, BranchIs>;
  constexpr int set = Layout::set, drop = Layout::drop, branch = Layout::branch;
  // Every register m0; the comparison's cells s0, s0 (rightCell: s1, s0, s1).
  VMWord registers = pc[Field ? 6 : 1] | pc[set + 1] | pc[branch + 1];
  if constexpr (!Field) registers |= pc[3];
  if constexpr (RightCell)
    registers |= pc[set + 3] | pc[set + 5] | pc[drop + 1] | (pc[set + 2] - 1) | pc[set + 4] | (pc[set + 6] - 1);
  else
    registers |= pc[set + 4] | pc[set + 2] | pc[set + 5];
  if (registers) return false;
  if (!RightCell && reinterpret_cast<const ExtValue*>(pc[set + 3])->getType() != TypeInt) return false;
  return !BranchIs || reinterpret_cast<const ExtValue*>(pc[branch + 2])->getType() == TypeInt;
}
template <bool Field, int Condition, bool RightCell, bool BranchIs>
[[gnu::always_inline]] inline VMWord* wholeTest(VMachine& vm, VMWord* pc, const VMachine::CodeRange& code) {
  using Layout = TestLayout<Field, RightCell, BranchIs>;
  constexpr int set = Layout::set, drop = Layout::drop, branch = Layout::branch, end = Layout::end;
  if (pc[set] != testSetWord(Condition, RightCell) || pc[branch] != testBranchWord(BranchIs) ||
      (RightCell && pc[drop] != DROP_CELL(PART_WORD)))
    return nullptr;
  ExtValue* pointer = vm.stackCell(0);
  holdsIntAsChecked(*pointer);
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
    result = holds(Condition, below->asInt(), value);
  } else {
    result = holds(Condition, value, reinterpret_cast<const ExtValue*>(pc[set + 3])->asInt());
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
constexpr int COMPUTED_TEST_AT = 7;  // the words of the operation and of the drop
template <bool Field>
bool wholeComputedTestFits(const VMWord* pc) {
  constexpr int test = COMPUTED_TEST_AT, branch = test + 6;
  if ((pc[1] | pc[2] | pc[3] | pc[6]) || pc[4] != 1) return false;
  if constexpr (Field) {
    return wholeTestFits<true, true, false>(pc + test);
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
    if (VMWord* next = wholeTest<true, Condition, true, false>(vm, pc + test, code)) return next;
    left->setInt(before);
    pointer->setInt(static_cast<int32_t>(top));
    return nullptr;
  } else {
    constexpr int branch = test + 6, end = branch + 3;
    if (pc[test] != testSetWord(Condition, false) || pc[branch] != testBranchWord(false)) return nullptr;
    const int32_t result = holds(Condition, value, reinterpret_cast<const ExtValue*>(pc[test + 3])->asInt());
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
// result): the pushed cell keeps i, the variable holds i + 1. Null, nothing
// changed, wherever a part would not run so.
template <bool Dropped>
struct LoopStepLayout {
  static constexpr int push = Dropped ? 2 : 0;  // the words of each instruction
  static constexpr int inc = push + 4, drop = inc + 3, jump = drop + 2;
};
template <bool Dropped>
bool wholeLoopStepFits(const VMWord* pc) {
  using Layout = LoopStepLayout<Dropped>;
  constexpr int push = Layout::push, inc = Layout::inc, drop = Layout::drop;
  // Every register m0, the push's s0 and the inc's s1.
  return !(pc[push + 1] | pc[push + 2] | pc[push + 3] | pc[inc + 1] | (pc[inc + 2] - 1) | pc[drop + 1] |
           (Dropped ? pc[1] : 0));
}
template <bool Dropped>
[[gnu::always_inline]] inline VMWord* wholeLoopStep(VMachine& vm, VMWord* pc, const VMachine::CodeRange& code) {
  using Layout = LoopStepLayout<Dropped>;
  constexpr int push = Layout::push, inc = Layout::inc, drop = Layout::drop, jump = Layout::jump;
  if (pc[inc] != INC_CELL(PART_WORD) || pc[drop] != DROP_CELL(PART_WORD) || pc[jump] != JUMP_PART(PART_WORD) ||
      (Dropped && pc[push] != PUSH_CELL(PART_WORD)))
    return nullptr;
  ExtValue* pointer = vm.stackCell(0);
  holdsIntAsChecked(*pointer);
  const int64_t top = int64_t{pointer->asInt()} + Dropped;  // m0 may be the largest int
  // The variable in the stack, the pushed cell above the registers.
  if (static_cast<uint64_t>(top - 1 - REGISTER_CELLS) >= VMachine::STACK_SIZE - 1 - REGISTER_CELLS) return nullptr;
  ExtValue* variable = pointer + top;
  ExtValue* pushed = variable - 1;
  auto* target = reinterpret_cast<VMWord*>(pc[jump + 1]);
  if (variable->getType() != TypeInt || !takesInt(*pushed) || !code.contains(target)) return nullptr;
  const int32_t value = variable->asInt();
  pushed->setInt(value);
  variable->setInt(wrapIncrement(value));
  if constexpr (Dropped) pointer->setInt(static_cast<int32_t>(top));
  return target;
}
#undef INC_CELL
#undef PART_WORD
#undef PART_TYPE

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
constexpr bool runsLocally = (Parts::runsLocally && ...);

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

// The operands a sequence's whole form takes as given, checked as it is
// decoded (null: a sequence without one); runSequence runs the same form.
using WholeFits = bool (*)(const VMWord*);
template <typename First, typename... Rest>
constexpr WholeFits wholeFormFits() {
  constexpr int thisCase = sequenceCase<First, Rest...>();
  constexpr TestShape test = testShape<First, Rest...>();
  constexpr ComputedTestShape computed = computedTestShape<First, Rest...>();
  if constexpr (thisCase == LOOP_STEP_CASE || thisCase == DROPPED_LOOP_STEP_CASE)
    return wholeLoopStepFits<thisCase == DROPPED_LOOP_STEP_CASE>;
  else if constexpr (test.condition >= 0)
    return wholeTestFits<test.field, test.rightCell, test.branchIs>;
  else if constexpr (computed.condition >= 0)
    return wholeComputedTestFits<computed.field>;
  else if constexpr (thisCase == FIELD_READ_CASE)
    return wholeFieldReadFits;
  else if constexpr (thisCase == FIELD_WRITE_CASE)
    return wholeFieldWriteFits;
  else if constexpr (constexpr QuickCallShape call = quickCallShape(thisCase); call.pushes >= 0)
    return wholeQuickCallFits<call.pushes, call.remainder, call.statement>;
  else if constexpr (thisCase == FETCHED_MEMBER_CASE)
    return wholeFetchedMemberFits;
  else
    return nullptr;
}

// Runs the first part (its word checked by the caller), then the others while
// they run: a field read or assignment as a whole where it can be computed
// so, other runs in their local forms while the budget lasts for all (then no
// part stops), the loop running the rest from the first refused.
template <bool Counted, typename First, typename... Rest>
[[gnu::always_inline]] inline SequenceEnd runSequence(VMachine& vm, VMWord*& pc, int64_t& budget, VMWord word,
                                                      const VMachine::CodeRange& range,
                                                      std::atomic<uint64_t>& slot, uintptr_t toEntry) {
  constexpr int thisCase = sequenceCase<First, Rest...>();
  constexpr int64_t parts = 1 + sizeof...(Rest);
  // Each form below runs only where decoding found its operands fit it.
  constexpr WholeFits fits = wholeFormFits<First, Rest...>();
  if constexpr (thisCase == LOOP_STEP_CASE || thisCase == DROPPED_LOOP_STEP_CASE) {
    static_assert(fits == wholeLoopStepFits<thisCase == DROPPED_LOOP_STEP_CASE>);
    if (ranWhole<Counted, parts, wholeLoopStep<thisCase == DROPPED_LOOP_STEP_CASE>>(vm, pc, budget, range))
      return SequenceEnd::checked;  // as for a test
  }
  if constexpr (constexpr TestShape test = testShape<First, Rest...>(); test.condition >= 0) {
    static_assert(fits == wholeTestFits<test.field, test.rightCell, test.branchIs>);
    if (ranWhole<Counted, parts, wholeTest<test.field, test.condition, test.rightCell, test.branchIs>>(vm, pc, budget,
                                                                                                       range))
      return SequenceEnd::checked;  // m0 left where the stack pointer check passed
  }
  if constexpr (constexpr ComputedTestShape test = computedTestShape<First, Rest...>(); test.condition >= 0) {
    static_assert(fits == wholeComputedTestFits<test.field>);
    if (ranWhole<Counted, parts, wholeComputedTest<test.op, test.condition, test.field>>(vm, pc, budget, range))
      return SequenceEnd::checked;  // as for a test
  }
  if constexpr (thisCase == FIELD_READ_CASE || thisCase == FIELD_WRITE_CASE) {
    static_assert(fits == (thisCase == FIELD_READ_CASE ? wholeFieldReadFits : wholeFieldWriteFits));
    if (ranWhole<Counted, parts, thisCase == FIELD_READ_CASE ? wholeFieldRead : wholeFieldWrite>(vm, pc, budget, range))
      return SequenceEnd::checked;  // the stack pointer left well inside the stack
  } else if constexpr (constexpr QuickCallShape call = quickCallShape(thisCase); call.pushes >= 0) {
    static_assert(fits == wholeQuickCallFits<call.pushes, call.remainder, call.statement>);
    if (!Counted || budget > (int64_t)sizeof...(Rest)) {
      if (const int ran = wholeQuickCall<call.pushes, call.remainder, call.statement>(vm, pc)) {
        if constexpr (Counted) budget -= ran;
        return SequenceEnd::checked;  // as for a field read
      }
    }
  } else if constexpr (thisCase == FETCHED_MEMBER_CASE) {
    static_assert(fits == wholeFetchedMemberFits);
    if (!Counted || budget > (int64_t)sizeof...(Rest)) {
      if (const int ran = wholeFetchedMember(vm, pc)) {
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
  // Rarely refused as a whole (a vector's growth): the others as dispatched,
  // not inline in both loops, where seven parts would take long to compile.
  // So is a rest that is a run of its own (a test after its push), as one.
  if constexpr (thisCase == CALL_REMAINDER_CASE || sequenceCase<Rest...>() != 0) return SequenceEnd::next;
  SequenceEnd end = SequenceEnd::next;
  if (runSequenceParts<Counted, First::handler, Rest...>(vm, pc, budget, range, toEntry, end) &&
      writesNoCell(lastHandler<First, Rest...>))
    return SequenceEnd::checked;
  return end;
}

// A call by name whose next calls would be looked up or go elsewhere too:
// step makes them from now on. Out of the pure loop's many inline calls.
[[gnu::cold, gnu::noinline]] void leaveCallsToStep(VMWord word, std::atomic<uint64_t>& entry) {
  entry.store(decodedEntry(word, DecodedInstruction::operandWords(entry.load(std::memory_order_relaxed)), H_CALL),
              std::memory_order_relaxed);
}

// Words after the instruction word; -1 for a mode that does not exist, put in badMode.
constexpr int operandWordsOf(VMWord word, int* badMode = nullptr) {
  int words = 0;
  for (int n = 0; n < 4; n++) {
    if (n == 3 && stackArgumentCount(word) >= 0) break;
    int count = operandWordCount(instructionMode(word, n));
    if (count < 0) {
      if (badMode) *badMode = instructionMode(word, n);
      return -1;
    }
    words += count;
  }
  return words;
}

}  // namespace

// As execCall's resolveJumpTarget, pushRecord and jumpTo, for a target in the
// running code and a record that needs no growing. The position's code and
// generation stay, and the loop keeps its pc: only the record and the name change.
VMWord* VMachine::pureCallByName(VMachine& vm, VMWord* operands, VMWord word, const CodeRange& code,
                                 std::atomic<uint64_t>& entry) {
  // Only a target already resolved: a lookup may compile the codes it searches.
  JumpTarget target(operands);
  VMWord* address = target.getAddress();
  if (!address) return nullptr;
  VMCode* running = vm.position.code;
  if (target.getCode() != running || running->getImports().size() != 0) {
    leaveCallsToStep(word, entry);
    return nullptr;
  }
  const int depth = vm.callDepth;
  if (!code.contains(address) || depth >= vm.callRoom) return nullptr;
  // A call as compiled has no operands but the target's three words.
  constexpr VMWord plainCall = makeInstruction(OP_CALL, MODE_FUNCTION, MODE_NONE, MODE_NONE, MODE_NONE);
  const int words =
      word == plainCall ? 3 : DecodedInstruction::operandWords(entry.load(std::memory_order_relaxed));
  CallRecord* record = &vm.callStack[depth];
  record->position = {operands + words, running, vm.position.generation};
  vm.callDepth = depth + 1;
  const SString* name = target.getNameConstant()->getStringPtr();
  vm_position::copyName(record[1].functionName, name ? *name : SString::empty());
  return address;
}

// A record of the running code, in the generation running, was made by a
// call there: its pc lies inside the code or just past it, where the loop
// stops as at the end of the code.
[[gnu::always_inline]] inline bool VMachine::returnsInline() const {
  if (callDepth == 0) return false;
  const Position& record = callStack[callDepth - 1].position;
  return record.code == position.code && record.generation == position.generation;
}

// As popCallRecord, when the next step would find the position right.
VMWord* VMachine::pureReturn(VMachine& vm, VMWord*, VMWord, const CodeRange&, std::atomic<uint64_t>&) {
  if (!vm.returnsInline()) return nullptr;
  return vm.callStack[--vm.callDepth].position.pc;
}

// Held in memory, not in a register: the pure loop's code range, entry
// distance and code, read at a jump, a dispatch and step's handler, leave the
// registers to the values read everywhere (a run's registers spilled the
// dispatch's values).
template <typename T>
[[gnu::always_inline]] inline void keepInMemory(T& value) {
  asm volatile("" : : "r"(&value));
}

// Each variant is a function of its own, with everything it calls inline: in
// one function the two loops' cases would crowd each other out of registers.
template <bool Counted>
[[gnu::flatten, gnu::noinline]] bool VMachine::pureLoop(VMWord* pc, VMCode* code, std::atomic<uint64_t>* decoded) {
  CodeRange range(*code);
  keepInMemory(range);
  keepInMemory(code);
  // Under limits each instruction counts a step, as checkLimits does; the step
  // at which it would do more (a warning, the limit, a clock reading) is left to it.
  const int64_t counter = window.counter;
  int64_t budget = 0;  // instructions that may run here
  if constexpr (Counted) {
    int64_t event = INT64_MAX;
    if (window.warnSteps > counter) event = window.warnSteps;
    if (window.stepLimit > counter) event = std::min<int64_t>(event, window.stepLimit);
    if (window.nextClockCheck > 0) event = std::min<int64_t>(event, window.nextClockCheck);
    budget = event - counter - 1;
  }
  const int64_t start = budget;
  // Entries and words are both 8 bytes: a word's entry lies a fixed distance
  // away, one load from pc.
  static_assert(sizeof(VMWord) == sizeof(std::atomic<uint64_t>));
  uintptr_t toEntry = reinterpret_cast<uintptr_t>(decoded) - reinterpret_cast<uintptr_t>(code->begin());
  keepInMemory(toEntry);
  auto slotAt = [&toEntry](VMWord* at) -> std::atomic<uint64_t>& {
    return *reinterpret_cast<std::atomic<uint64_t>*>(reinterpret_cast<uintptr_t>(at) + toEntry);
  };
  for (;;) {
    // The pure instructions in a loop of their own, which calls nothing, so
    // that what it uses stays in registers.
    for (;;) {
      if (stackPointerFails(*this)) goto stop;
    checked:
      if constexpr (Counted)
        if (budget <= 0) goto stop;
      // The entry past the last word is 0, as the end of the code (pc lies in
      // it or just past it: a jump is checked, an instruction's words are).
      auto& slot = slotAt(pc);
      const uint64_t entry = slot.load(std::memory_order_relaxed);
      const VMWord word = static_cast<int32_t>(entry);
      VMWord* next;
      // Entries are made by decode alone: no range check. An entry from
      // another word, or none, is left to step.
      switch (DecodedInstruction::inlineCase(entry)) {
// Runs a pure handler of the word at pc, or hands it over: `handOver;`.
#define PURE_RUN(handler, word, slot, handOver)     \
  next = handler(*this, pc + 1, word, range, slot); \
  if (!next) handOver;                              \
  pc = next;                                        \
  if constexpr (Counted) budget--;
#define PURE_CASE(index, handler)                    \
  case inlineCases[index]:                           \
    if (*pc != word) break;                          \
    PURE_RUN(handler, word, slot, break)             \
    if constexpr (leavesStackPointer(index)) goto checked; \
    continue;
        PURE_INLINE_HANDLERS(PURE_CASE)
#undef PURE_CASE
// The parts after the first run as a dispatch would run them: after the
// same checks, and only while their words are the sequence's (else the next
// is dispatched as any word).
#define PURE_SEQUENCE_CASE(...)                                                                     \
  case sequenceCase<__VA_ARGS__>():                                                                 \
    if (*pc != word) break;                                                                         \
    switch (runSequence<Counted, __VA_ARGS__>(*this, pc, budget, word, range, slot, toEntry)) {                  \
      case SequenceEnd::handOver: break;                                                            \
      case SequenceEnd::stop: goto stop;                                                            \
      case SequenceEnd::checked: goto checked;                                                      \
      case SequenceEnd::next: continue;                                                             \
    }                                                                                               \
    break;
#define PURE_SEQUENCE_PART(index, word, pure, local) PurePart<index, word, pure, local>
        PURE_SEQUENCES(PURE_SEQUENCE_CASE, PURE_SEQUENCE_PART)
#undef PURE_SEQUENCE_PART
#undef PURE_SEQUENCE_CASE
#undef PURE_RUN
        case 0: break;
        // Never made: it makes the case table span every number, so the
        // switch needs no range check.
        case DecodedInstruction::LAST_INLINE_CASE: goto stop;
        default: __builtin_unreachable();
      }
      break;
    }
    if constexpr (Counted) {
      break;
    } else {
      // As runSteps would run it, with what runSteps checks after it: a native
      // call, or a call into another code and the return, stays in the loop.
      // The entry read again (held across the switch, it took a stack slot at
      // every dispatch): as step finds it, after a pure handler that handed over.
      const uint64_t entry = slotAt(pc).load(std::memory_order_relaxed);
      const VMWord word = static_cast<int32_t>(entry);
      if (!(entry >> DecodedInstruction::WORDS_SHIFT) || *pc != word) break;  // not decoded yet, or the end
      position.pc = pc + 1;
      if (!handler(DecodedInstruction::handler(entry))(*this, word, pc + 1 + DecodedInstruction::operandWords(entry)))
        return false;
      pc = position.pc;
      if (trace || window.tooManyErrors || window.counter) return true;
      if (position.code != code) {
        code = position.code;
        decoded = code ? code->decodedInstruction(code->begin()) : nullptr;
        if (!decoded) return true;
        range = CodeRange(*code);
        toEntry = reinterpret_cast<uintptr_t>(decoded) - reinterpret_cast<uintptr_t>(code->begin());
      }
      if (code->getGeneration() != position.generation || !code->contains(pc)) return true;
    }
  }
stop:
  position.pc = pc;
  if constexpr (Counted) window.counter = counter + (start - budget);
  return true;
}

bool VMachine::runPureLoop(VMWord* pc, VMCode* code, std::atomic<uint64_t>* decoded) {
  return window.counter ? pureLoop<true>(pc, code, decoded) : pureLoop<false>(pc, code, decoded);
}

// --- Decoding, step and the general step ---

// Each sequence's length and the operand words of its parts, as decoding reads them.
struct SequenceLayout {
  int length = 0;
  int8_t operandWords[MAX_SEQUENCE] = {};
};
constexpr auto sequenceLayouts = [] {
  std::array<SequenceLayout, std::size(pureSequences)> layouts{};
  for (size_t i = 0; i < layouts.size(); i++) {
    layouts[i].length = pureSequences[i].length();
    for (int n = 0; n < layouts[i].length; n++)
      layouts[i].operandWords[n] = static_cast<int8_t>(operandWordsOf(pureSequences[i].parts[n].word));
  }
  return layouts;
}();
static_assert(std::all_of(sequenceLayouts.begin(), sequenceLayouts.end(), [](const SequenceLayout& layout) {
  return std::all_of(layout.operandWords, layout.operandWords + layout.length, [](int words) { return words >= 0; });
}));
// Where the sequences of each first part's handler begin in sequencesByStart
// (the next handler's: where they end).
constexpr auto sequencesOfHandler = [] {
  std::array<int, HANDLER_COUNT + 1> begins{};
  int k = 0;
  for (int handler = 0; handler <= HANDLER_COUNT; handler++) {
    while (k < (int)sequencesByStart.size() && sequenceStart(sequencesByStart[k]).first < handler) k++;
    begins[handler] = k;
  }
  return begins;
}();
static_assert(sequencesOfHandler[HANDLER_COUNT] == (int)sequencesByStart.size());

uint64_t VMachine::decode(VMCode* code, VMWord word, const VMWord* operands, bool& stop) {
  int op = instructionOpcode(word);
  if (op < 0 || op >= OPCODE_COUNT || word != (int32_t)word) {
    logPrintf("VM", "step", LOG_ERROR, "Unknown opcode!");
    return 0;
  }
  int badMode = 0;
  const int words = operandWordsOf(word, &badMode);
  if (words < 0) {
    logPrintf("VM", "step", LOG_ERROR, "Unknown operand mode %d", badMode);
    stop = true;
    return 0;
  }
  if (words > code->end() - operands) {
    logPrintf("VM", "step", LOG_ERROR, "Instruction runs past the end of the code");
    stop = true;
    return 0;
  }
  // Here, where the parts' pure handlers are in reach.
  static constexpr WholeFits sequenceFits[] = {
#define FITS_ENTRY(...) wholeFormFits<__VA_ARGS__>(),
#define FITS_PART(index, word, pure, local) PurePart<index, word, pure, local>
      PURE_SEQUENCES(FITS_ENTRY, FITS_PART)
#undef FITS_PART
#undef FITS_ENTRY
  };
  static_assert(std::size(sequenceFits) == std::size(pureSequences));
  const int index = handlerIndex(word);
  // The first of a sequence, followed by the others each whole inside the code,
  // with the operands its whole form takes.
  const VMWord* second = operands + words;
  if (second >= code->end()) return decodedEntry(word, words, index);
  // Those of this first handler are ordered by their second part's word.
  const int* first = sequencesByStart.data() + sequencesOfHandler[index];
  const int* last = sequencesByStart.data() + sequencesOfHandler[index + 1];
  const VMWord secondWord = withoutStackCount(*second);
  const int* candidate = std::lower_bound(
      first, last, secondWord, [](int sequence, VMWord key) { return pureSequences[sequence].parts[1].word < key; });
  for (; candidate != last && pureSequences[*candidate].parts[1].word == secondWord; ++candidate) {
    const int i = *candidate;
    const SequenceLayout& layout = sequenceLayouts[i];
    const VMWord* after = second;
    int n = 1;
    for (; n < layout.length; n++) {
      const SequencePart& part = pureSequences[i].parts[n];
      if (after >= code->end() || withoutStackCount(*after) != part.word || layout.operandWords[n] >= code->end() - after ||
          handlerIndex(part.word) != part.handler)
        break;
      after += 1 + layout.operandWords[n];
    }
    if (n == layout.length && (!sequenceFits[i] || sequenceFits[i](operands - 1)))
      return DecodedInstruction::make(word, words, index, FIRST_SEQUENCE_CASE + i);
  }
  return decodedEntry(word, words, index);
}

[[gnu::noinline]] bool VMachine::step() {
  if (!position.pc) return false;
  if (getStackPointer() <= 9) {
    logPrintf("VM", "step", LOG_ERROR, "Stack overflow");
    stopped = true;
    return false;
  }
  if (window.counter && !checkLimits()) {
    stopped = true;
    return false;
  }
  if (window.tooManyErrors) [[unlikely]] {
    stopped = true;
    return false;
  }
  if (!checkPosition()) {
    stopped = true;
    return false;
  }
  VMCode* code = position.code;
  if (trace) code->printInstruction(position.pc);
  VMWord* at = position.pc;
  VMWord word = *at;
  position.pc = at + 1;
  std::atomic<uint64_t>* decoded = code->decodedInstruction(at);
  uint64_t entry = decoded ? decoded->load(std::memory_order_relaxed) : 0;
  if (!DecodedInstruction::matches(entry, word)) [[unlikely]] {
    bool stop = false;
    entry = decode(code, word, at + 1, stop);
    if (!entry) {
      if (stop) stopped = true;
      return !stop;
    }
    if (decoded) decoded->store(entry, std::memory_order_relaxed);
  }
  VMWord* next = at + 1 + DecodedInstruction::operandWords(entry);
  // A traced run takes the general handler, which prints the operands.
  return handler(trace ? H_GENERAL : DecodedInstruction::handler(entry))(*this, word, next);
}

bool VMachine::execGeneral(VMWord word, VMWord* next) {
  int op = instructionOpcode(word);
  auto mode = [word](int n) { return instructionMode(word, n); };
  ExtValue t1, t2, t3;

  switch (op) {
    case OP_NOP: break;
    case OP_MOVE:
    case OP_XMOVE: {
      const ExtValue* source = getOperand(mode(0), op == OP_XMOVE, t1);
      if (mode(1) == MODE_PUSH && dropsPushedText(*source, position.pc, next, *position.code)) {
        ExtValue* cell = addressCell(MODE_PUSH);
        if (cell != source) cell->setNull();
      } else {
        setOperand(mode(1), *source);
      }
      break;
    }
    case OP_JUMP:
      if (mode(0) != MODE_LOCAL_LABEL) {
        logPrintf("VM", "step", LOG_ERROR, "Jump target is not a code address");
        stopped = true;
        return false;
      }
      return branch(reinterpret_cast<VMWord*>(*position.pc));
    case OP_CALL: return execCall(word, next);
    case OP_RETURN: popCallRecord(); return true;
    case OP_CLR: setOperand(mode(0), ExtValue()); break;
    case OP_INC:
    case OP_DEC:
      modifyOperand(t2, mode(0), [op](ExtValue& v) {
        stepByOne(op, v);
        return true;
      });
      break;
    case OP_ADD:
    case OP_SUB:
    case OP_MUL:
    case OP_DIV:
    case OP_MOD: {
      const ExtValue* a = getOperand(mode(0), false, t1);
      modifyOperand(t2, mode(1), [op, a](ExtValue& w) {
        arithmetic(op, w, *a);
        return true;
      });
      break;
    }
    case OP_AND:
    case OP_OR:
    case OP_XOR:
    case OP_SHIFT: {
      int32_t a = intOf(*getOperand(mode(0), false, t1));
      modifyOperand(t2, mode(1), [op, a](ExtValue& w) {
        w.setInt(bitwise(op, intOf(w), a));
        return true;
      });
      break;
    }
    case OP_CMP: {
      const ExtValue* a = getOperand(mode(0), false, t1);
      const ExtValue* b = getOperand(mode(1), false, t2);
      setOperand(mode(2), ExtValue((int32_t)a->compare(*b)));
      break;
    }
    case OP_IF:
    case OP_SETIF: {
      bool four = mode(3) != MODE_NONE;
      int conditionMode = four ? mode(1) : mode(0);
      const ExtValue* left;
      const ExtValue* right;
      if (four) {
        left = getOperand(mode(0), false, t1);
        if (!isCondition(mode(1))) getOperand(mode(1), false, t2);  // a condition has no words
        right = getOperand(mode(2), false, t3);
      } else {
        if (!isCondition(mode(0))) getOperand(mode(0), false, t1);
        left = getOperand(mode(1), false, t2);
        right = &zero;
      }
      int last = mode(four ? 3 : 2);
      int result = -1;
      if (!isCondition(conditionMode))
        logPrintf("VM", "step", LOG_ERROR, "Operand %d of %s is not a condition", four ? 2 : 1, vmOpcodes[op].mnemonic);
      else if (!numbersCompared(conditionMode - MODE_CONDITION, *left, *right, result))
        result = ExtValue::interpretCompare(conditionMode - MODE_CONDITION, left->compare(*right), left, right);
      if (op == OP_SETIF) {
        setOperand(last, result < 0 ? ExtValue() : ExtValue((int32_t)result));
        break;
      }
      if (last != MODE_LOCAL_LABEL) {
        logPrintf("VM", "step", LOG_ERROR, "Jump target is not a code address");
        stopped = true;
        return false;
      }
      if (result == 1) return branch(reinterpret_cast<VMWord*>(*position.pc));
      break;
    }
    case OP_TYPE: {
      const ExtValue* a = getOperand(mode(0), false, t1);
      setOperand(mode(1), a->typeOf());
      break;
    }
    case OP_NEG:
      modifyOperand(t2, mode(0), [](ExtValue& v) {
        if (v.getType() == TypeFloat)
          v.setDouble(-v.asDouble());
        else
          v.setInt(wrapNegate(v.getInt()));
        return true;
      });
      break;
    case OP_UNIQ:
      modifyOperand(t2, mode(0), [](ExtValue& v) { return v.getType() == TypeObject && v.makeUnique(); });
      break;
    case OP_CONV: {
      int32_t type = intOf(*getOperand(mode(0), false, t1));
      modifyOperand(t2, mode(1), [type](ExtValue& v) {
        if (type == 1)
          v.setInt(v.getInt());
        else if (type == 2)
          v.setDouble(v.getDouble());
        else if (type == 3)
          v.setString(v.getString());
        return true;
      });
      break;
    }
  }
  position.pc = next;
  return true;
}

// What step checks before each instruction, made here once for a run of pure
// instructions and once for each other decoded one; a limit, a trace, an error
// or an undecoded word is left to step.
void VMachine::runSteps(bool started) {
  // Where the pure loop last stopped: a pure instruction there is one it handed on.
  const VMWord* handedOn = nullptr;
  for (;; started = false) {
    VMWord* pc = position.pc;
    VMCode* code = position.code;
    if (!pc) return;  // the run's last return was made
    if ((started || (!trace && !window.tooManyErrors && code && code->getGeneration() == position.generation &&
                     code->contains(pc))) &&
        cells[0].getType() == TypeInt && cells[0].asInt() > 9) [[likely]] {
      std::atomic<uint64_t>* decoded = code->decodedInstruction(code->begin());
      uint64_t entry = decoded ? decoded[pc - code->begin()].load(std::memory_order_relaxed) : 0;
      if (DecodedInstruction::matches(entry, *pc)) [[likely]] {
        int index = DecodedInstruction::handler(entry);
        // A return mostly ends the run, returning to its end.
        bool staysInCode = index != H_RETURN || returnsInline();
        if (!window.counter) {
          // The run's return, as execReturn makes it, without a call to it.
          if (!staysInCode) {
            popCallRecord();
            continue;
          }
          // Without limits the loop runs every decoded instruction; one it
          // stopped at unrun, where it began, is step's.
          if (!runPureLoop(pc, code, decoded)) return;
          if (position.pc == pc && !step()) return;
          continue;
        }
        if (DecodedInstruction::inlineCase(entry) && pc != handedOn && staysInCode) {
          if (!runPureLoop(pc, code, decoded)) return;
          handedOn = position.pc;
          continue;
        }
      }
    }
    if (!step()) return;
  }
}
