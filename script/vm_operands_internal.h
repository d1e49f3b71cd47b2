// script/vm_operands_internal.h - how VMachine's instructions address cells and read and write their operands, inline.
//
// Sections: cells; members (by index, name or a cell's value) and their
// reads and writes; operands of any mode; read-modify-write; native calls'
// read-only check; the entry of a handler; a branch.
#pragma once

#include "script/classes/ref_object.h"
#include "script/vm_member_cache_internal.h"
#include "script/vm_step_internal.h"
#include "script/vmachine.h"
#include <cstdio>
#include <optional>

// Inline: every step addresses one to four cells.
[[gnu::always_inline]] inline ExtValue* VMachine::addressCell(int mode) {
  int64_t n = *position.pc++;
  ExtValue* reg = stackCell(n);
  switch (mode) {
    case MODE_REGISTER: return reg;
    case MODE_INDIRECT: return stackCell(vm_step::intOf(*reg));
    case MODE_OFFSET: {
      int64_t offset = *position.pc++;
      return stackCell(vm_step::intOf(*reg) + offset);
    }
    case MODE_PUSH: {
      int32_t index = wrapDecrement(vm_step::intOf(*reg));
      reg->setInt(index);
      return stackCell(index);
    }
    default: {  // MODE_POP
      int32_t index = vm_step::intOf(*reg);
      ExtValue* cell = stackCell(index);
      reg->setInt(wrapIncrement(index));
      return cell;
    }
  }
}

inline int VMachine::checkedIndex(ParamInterface* object, int64_t index) {
  int count = object->getPropCount();
  if (index >= 0 && index < count) return (int)index;
  logPrintf("VMachine", "getObject", LOG_ERROR, "Member index %lld out of range for '%s' (0..%d)", (long long)index,
            vm_step::nameOf(object), count - 1);
  return -1;
}

inline void VMachine::warnIfDeprecated(ParamInterface* object, int index) {
  if (object->getFlags(index) & PARAM_DEPRECATED)
    logPrintf("VMachine", "getObject", LOG_WARN, "'%s.%s' is deprecated", vm_step::nameOf(object), vm_step::idOf(object, index));
}

[[gnu::always_inline]] inline int VMachine::namedMember(ParamInterface* object, Param* bound,
                                                        ParamInterface* describer) {
  const ExtValue* member = reinterpret_cast<const ExtValue*>(*position.pc++);
  VMWord* cache = position.pc;
  position.pc += 2;
  if (object) [[likely]] {
    int cached = vm_step::cachedMember(object, bound, describer, member, cache);
    if (cached >= 0) return cached;
  }
  return findNamedMember(object, bound, describer, member, cache);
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

template <typename Use>
inline auto VMachine::withMember(int mode, Use use) {
  return vm_step::forMemberMode(mode,
                                [this, &use](auto m) { return this->template withMember<decltype(m)::value>(use); });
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
      if (position.pc[-1] > vm_step::INDEX_MASK && (direct & vm_step::DIRECT_KIND) == vm_step::DIRECT_GETTER)
        getterRow = reinterpret_cast<const ParamEntry*>(direct >> vm_step::DIRECT_BITS);
    }
    void* target = object->fieldTarget();
    if (getterRow && target)
      ParamInterface::readGetterRow(getterRow, target, out);
    else if (!object->getThroughGetter(index, out))
      object->get(index, out);
    if (readOnly) vm_step::setReadOnly(out);
  });
  if (trace) printf("\t\t\t# o=%s\n", out.getString().c_str());
}

template <int M>
[[gnu::always_inline]] inline void VMachine::writeMember(const ExtValue& value) {
  withMember<M>([&value](ParamInterface* object, int index, bool readOnly) {
    if (index < 0) return;
    if (readOnly) {
      logPrintf("VMachine", "setOperand", LOG_WARN, "Attempt to set a field in a read-only object '%s.%s'",
                vm_step::nameOf(object), vm_step::idOf(object, index));
      return;
    }
    if (object->set(index, value) & PSET_READONLY)
      logPrintf("VMachine", "setOperand", LOG_WARN, "Attempt to set a read-only field '%s.%s'", vm_step::nameOf(object),
                vm_step::idOf(object, index));
  });
}

template <int M>
[[gnu::always_inline]] inline bool VMachine::writeKeptField(const ExtValue& value) {
  static_assert(M - (M & 1) == MODE_MEMBER_NAME);
  ExtValueType type = value.getType();
  if (type != TypeInt && type != TypeFloat) return false;
  vm_step::CellObject site;
  const ExtValue* cell = nullptr;
  const VMWord* cache = vm_step::writableSite<M>(*this, position.pc, site, &cell);
  if (!cache) return false;
  ParamInterface* describer = site.describer;
  void* target = site.target;
  const ExtObject* holder = cell ? &cell->asObject() : nullptr;
  VMWord direct = cache[0];
  if (!(direct & vm_step::DIRECT_WRITE) || !target || !vm_step::stampHit(describer, site.mark, cache[1])) return false;
  // Converted for the field's type as set converts a number.
  VMWord kind = direct & vm_step::DIRECT_KIND;
  char* place = kind == vm_step::DIRECT_GETTER ? nullptr : vm_step::directPlace(target, direct);
  if (kind != vm_step::DIRECT_GETTER && !place) return false;
  if (kind == vm_step::DIRECT_INT) {
    *reinterpret_cast<int32_t*>(place) = value.getInt();
  } else if (kind == vm_step::DIRECT_FLOAT) {
    *reinterpret_cast<double*>(place) = value.getDouble();
  } else {
    const ParamEntry* row = reinterpret_cast<const ParamEntry*>(direct >> vm_step::DIRECT_BITS);
    ExtValue argument = row->type[0] == 'd' ? ExtValue(value.getInt()) : ExtValue(value.getDouble());
    int index = (int)(cache[1] & vm_step::INDEX_MASK);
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

[[gnu::always_inline]] inline void VMachine::callParamInterface(ParamInterface* object, int index,
                                                                 ExtValue* arguments, ExtValue* result,
                                                                 bool readOnly) {
  if (readOnly) [[unlikely]]
    callReadOnly(object, index, arguments, result);
  else
    object->call(index, arguments, result);
}

// Out of the class: only the handler files instantiate it, each with its
// handler inline, and the table takes their addresses.
template <bool (VMachine::*Method)(VMWord, VMWord*)>
bool VMachine::handle(VMachine& vm, VMWord word, VMWord* next) {
  return (vm.*Method)(word, next);
}

// A jump inside the running code; any other stops the run.
inline bool VMachine::branch(VMWord* target) {
  if (!position.code->contains(target)) {
    logPrintf("VM", "step", LOG_ERROR, "Jump outside the code");
    stopped = true;
    return false;
  }
  position.pc = target;
  return true;
}
