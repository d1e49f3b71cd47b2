// VMachine::step and the operand access of the instructions.
#include "script/vmachine.h"

#include "foundation/value/int32_arithmetic.h"
#include "foundation/log/log.h"
#include "foundation/param/param.h"
#include "script/classes/function_reference_object.h"
#include "script/classes/ref_object.h"
#include "script/vm_code.h"
#include <cstdio>
#include <cstring>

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

// w op= a for two ints or two floats, as the value operators do it; false
// leaves every other pair (and division, with its zero checks) to them.
inline bool numberFastPath(int op, ExtValue& w, const ExtValue& a) {
  if (w.getType() == TypeInt && a.getType() == TypeInt) {
    int32_t x = w.asInt(), y = a.asInt();
    switch (op) {
      case OP_ADD: w.setInt(wrapAdd(x, y)); return true;
      case OP_SUB: w.setInt(wrapSubtract(x, y)); return true;
      case OP_MUL: w.setInt(wrapMultiply(x, y)); return true;
      default: return false;
    }
  }
  if (w.getType() == TypeFloat && a.getType() == TypeFloat) {
    double x = w.asDouble(), y = a.asDouble();
    switch (op) {
      case OP_ADD: w.setDouble(x + y); return true;
      case OP_SUB: w.setDouble(x - y); return true;
      case OP_MUL: w.setDouble(x * y); return true;
      default: return false;
    }
  }
  return false;
}

// The condition on two ints or two floats (a NaN difference counting as
// equal, as in ExtValue::compare); false for every other pair.
inline bool numbersCompared(int condition, const ExtValue& left, const ExtValue& right, int& result) {
  int order;
  if (left.getType() == TypeInt && right.getType() == TypeInt) {
    order = left.asInt() < right.asInt() ? -1 : left.asInt() > right.asInt() ? 1 : 0;
  } else if (left.getType() == TypeFloat && right.getType() == TypeFloat) {
    double difference = left.asDouble() - right.asDouble();
    order = difference < 0 ? -1 : difference > 0 ? 1 : 0;
  } else {
    return false;
  }
  switch (condition) {
    case OperatorEqual:
    case OperatorLooseEqual: result = order == 0; return true;
    case OperatorNotEqual:
    case OperatorLooseNotEq: result = order != 0; return true;
    case OperatorGreaterEq: result = order >= 0; return true;
    case OperatorLessEq: result = order <= 0; return true;
    case OperatorGreater: result = order > 0; return true;
    default: result = order < 0; return true;
  }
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

int VMachine::getObject(int mode, ParamInterface*& object, Param& temp, bool& readOnly, ExtObject& holder) {
  object = nullptr;
  readOnly = false;
  if (mode & 1) {
    ExtValue* cell = stackCell(*position.pc++);
    if (cell->getType() == TypeObject) {
      holder = cell->asObject();
      object = holder.getParamInterface(temp);
      readOnly = holder.isReadOnly();
    }
  } else {
    object = reinterpret_cast<ParamInterface*>(*position.pc++);
    readOnly = *position.pc++ != 0;
  }
  switch ((mode - MODE_MEMBER_INDEX) / 2) {
    case 0: {
      VMWord index = *position.pc++;
      return object ? checkedIndex(object, index) : -1;
    }
    case 1: {
      const SString* member = reinterpret_cast<const ExtValue*>(*position.pc++)->getStringPtr();
      VMWord* cache = position.pc;
      position.pc += 2;
      const char* memberName = member ? member->c_str() : "";
      if (!object) {
        logPrintf("VMachine", "getObject", LOG_ERROR, "accessing '%s' in null object", memberName);
        return -1;
      }
      const ParamEntry* table = object->getParamTable();
      VMWord key = table ? reinterpret_cast<VMWord>(table) : reinterpret_cast<VMWord>(object);
      // Tables built at run time change under the same key: the id must still match.
      // A bound object is reached through temp, a Param, whose id lookup needs no dispatch.
      if (cache[0] == key && cache[1] >= 0) {
        int cached = (int)cache[1];
        const char* id = nullptr;
        if (object == &temp)
          id = temp.getId(cached);
        else if (cached < object->getPropCount())
          id = object->getId(cached);
        // Ids are short: compared in place, without a library call.
        const char* a = id ? id : "";
        const char* b = memberName;
        while (*a && *a == *b) a++, b++;
        if (id && *a == *b) return cached;
      }
      int index = object->findId(memberName);
      if (index < 0) {
        logPrintf("VMachine", "getObject", LOG_ERROR, "unknown member '%s.%s'", nameOf(object), memberName);
        return -1;
      }
      cache[0] = key;
      cache[1] = index;
      warnIfDeprecated(object, index);
      return index;
    }
    default: {
      ExtValue* selector = stackCell(*position.pc++);
      if (!object) return -1;
      if (selector->getType() == TypeInt) return checkedIndex(object, selector->asInt());
      if (selector->getType() != TypeString) return -1;
      int index = object->findId(selector->asString().c_str());
      if (index >= 0) warnIfDeprecated(object, index);
      return index;
    }
  }
}

// Cells, numbers and constants, most operands, are read inline; the others in readOtherOperand.
[[gnu::always_inline]] inline ExtValue* VMachine::getOperand(int mode, bool quiet, ExtValue& temp) {
  if (mode >= MODE_REGISTER && mode <= MODE_POP) {
    ExtValue* cell = addressCell(mode);
    if (trace || (!quiet && cell->isInvalid())) reportCellOperand(cell, quiet);
    return cell;
  }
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
  switch (mode) {
    case MODE_MEMBER_INDEX:
    case MODE_MEMBER_INDEX + 1:
    case MODE_MEMBER_NAME:
    case MODE_MEMBER_NAME + 1:
    case MODE_MEMBER_DYNAMIC:
    case MODE_MEMBER_DYNAMIC + 1: {
      ParamInterface* object;
      Param access;
      bool readOnly;
      ExtObject holder;
      int index = getObject(mode, object, access, readOnly, holder);
      temp.setNull();
      if (index < 0) {
        temp.setInvalid();
      } else {
        object->get(index, temp);
        if (readOnly && temp.getType() == TypeObject) {
          ExtObject value = temp.asObject();
          value.setReadOnly(true);
          temp.setObject(value);
        }
      }
      if (trace) printf("\t\t\t# o=%s\n", temp.getString().c_str());
      return &temp;
    }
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
[[gnu::always_inline]] inline void VMachine::modifyOperand(ExtValue& temp, int mode, Change change) {
  VMWord* at = position.pc;
  ExtValue* current = getOperand(mode, false, temp);
  bool fixedCell =
      mode == MODE_REGISTER || ((mode == MODE_INDIRECT || mode == MODE_OFFSET) && current != stackCell(*at));
  if (fixedCell) {
    change(*current);
    return;
  }
  ExtValue value(*current);
  bool store = change(value);
  position.pc = at;
  if (store) setOperand(mode, value);
}

void VMachine::setMemberOperand(int mode, const ExtValue& value) {
  if (mode < MODE_MEMBER_INDEX || mode > MODE_MEMBER_DYNAMIC + 1) return;
  ParamInterface* object;
  Param access;
  bool readOnly;
  ExtObject holder;
  int index = getObject(mode, object, access, readOnly, holder);
  if (index < 0) return;
  if (readOnly) {
    logPrintf("VMachine", "setOperand", LOG_WARN, "Attempt to set a field in a read-only object '%s.%s'",
              nameOf(object), idOf(object, index));
    return;
  }
  if (object->set(index, value) & PSET_READONLY)
    logPrintf("VMachine", "setOperand", LOG_WARN, "Attempt to set a read-only field '%s.%s'", nameOf(object),
              idOf(object, index));
}

void VMachine::callParamInterface(ParamInterface* object, int index, ExtValue* arguments, ExtValue* result,
                                  bool readOnly) {
  if (!readOnly) {
    object->call(index, arguments, result);
    return;
  }
  if (!(object->getFlags(index) & PARAM_READONLY)) {
    logPrintf("VMachine", "callParamInterface", LOG_WARN,
              "Attempt to call a non-read-only function in a read-only object '%s.%s()'", nameOf(object),
              idOf(object, index));
    return;
  }
  object->call(index, arguments, result);
  if (result->getType() == TypeObject) {
    ExtObject value = result->asObject();
    value.setReadOnly(true);
    result->setObject(value);
  }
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

bool VMachine::execCall(VMWord word, VMWord* instructionEnd) {
  int modes[4];
  for (int n = 0; n < 4; n++) modes[n] = instructionMode(word, n);
  int mode = modes[0];
  if (mode >= MODE_MEMBER_INDEX && mode <= MODE_MEMBER_DYNAMIC + 1) {
    ParamInterface* object;
    Param access;
    bool readOnly;
    ExtObject holder;
    int index = getObject(mode, object, access, readOnly, holder);
    if (modes[1] == MODE_NONE) {
      ExtValue* top = stackCell(getStackPointer());
      if (index < 0)
        top->setInvalid();
      else
        callParamInterface(object, index, top, top, readOnly);
    } else {
      ExtValue arguments[INLINE_ARGUMENTS];
      int count = modes[3] ? 3 : modes[2] ? 2 : 1;
      for (int i = 0; i < count; i++) {
        ExtValue temp;
        arguments[count - 1 - i] = *getOperand(modes[1 + i], false, temp);
      }
      ExtValue* top = stackCell(getStackPointer());
      if (index < 0)
        top->setInvalid();
      else
        callParamInterface(object, index, arguments, top, readOnly);
    }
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

bool VMachine::checkPosition() {
  VMCode* code = position.code;
  if (!code || code->getGeneration() != position.generation) {
    logPrintf("VM", "step", LOG_ERROR, "The code was changed or removed while running");
    return false;
  }
  if (!code->contains(position.pc)) {
    logPrintf("VM", "step", LOG_ERROR, "Code address outside the code");
    return false;
  }
  return true;
}

[[gnu::always_inline]] inline bool VMachine::step() {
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
  if (!checkPosition()) {
    stopped = true;
    return false;
  }
  VMCode* code = position.code;
  if (trace) code->printInstruction(position.pc);
  VMWord word = *position.pc++;
  int op = instructionOpcode(word);
  std::atomic<uint64_t>* checked = code->checkedInstruction(position.pc - 1);
  uint64_t known = checked ? checked->load(std::memory_order_relaxed) : 0;
  int64_t words = (int64_t)(known >> 32) - 1;
  if (words < 0 || static_cast<int32_t>(known) != word) {
    if (op < 0 || op >= OPCODE_COUNT || word != (int32_t)word) {
      logPrintf("VM", "step", LOG_ERROR, "Unknown opcode!");
      return true;
    }
    words = 0;
    for (int n = 0; n < 4; n++) {
      int count = operandWordCount(instructionMode(word, n));
      if (count < 0) {
        logPrintf("VM", "step", LOG_ERROR, "Unknown operand mode %d", instructionMode(word, n));
        stopped = true;
        return false;
      }
      words += count;
    }
    if (words > code->end() - position.pc) {
      logPrintf("VM", "step", LOG_ERROR, "Instruction runs past the end of the code");
      stopped = true;
      return false;
    }
    if (checked)
      checked->store(static_cast<uint64_t>(words + 1) << 32 | static_cast<uint32_t>(word), std::memory_order_relaxed);
  }
  auto mode = [word](int n) { return instructionMode(word, n); };
  VMWord* next = position.pc + words;
  ExtValue t1, t2, t3;

  switch (op) {
    case OP_NOP: break;
    case OP_MOVE:
    case OP_XMOVE: {
      const ExtValue* source = getOperand(mode(0), op == OP_XMOVE, t1);
      setOperand(mode(1), *source);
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
        if (v.getType() == TypeInt)
          v.setInt(op == OP_INC ? wrapIncrement(v.asInt()) : wrapDecrement(v.asInt()));
        else if (v.getType() == TypeFloat)
          v.setDouble(v.asDouble() + (op == OP_INC ? 1.0 : -1.0));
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
        if (numberFastPath(op, w, *a)) return true;
        switch (op) {
          case OP_ADD: w.add(*a); break;
          case OP_SUB: w.subtract(*a); break;
          case OP_MUL: w.multiply(*a); break;
          case OP_DIV: w.divide(*a); break;
          default: w.modulo(*a); break;
        }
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
        int32_t x = intOf(w);
        switch (op) {
          case OP_AND: x &= a; break;
          case OP_OR: x |= a; break;
          case OP_XOR: x ^= a; break;
          default: x = a > 0 ? shiftLeft(x, a) : shiftRight(x, (int32_t)(-(int64_t)a & 31)); break;
        }
        w.setInt(x);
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

void VMachine::runSteps() {
  while (step()) {
  }
}
