// script/vm_operands.cpp - VMachine's operand access off the inline paths: member lookups, the other modes, messages.
//
// Sections: a named member's lookup and its cache words; a kept write's
// messages; the other operand modes (members, functions, cell references)
// read and written; a read-only object's call.
#include "script/vm_operands_internal.h"
#include "script/classes/function_reference_object.h"
#include "script/classes/ref_object.h"
#include "script/vm_member_cache_internal.h"
#include "script/vm_step_internal.h"

using namespace vm_step;

namespace {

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

}  // namespace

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

void VMachine::reportKeptWrite(const ExtObject* held, ParamInterface* describer, int index, int result,
                               const ExtValue& requested) {
  Param access;
  ParamInterface* object = held ? held->getParamInterface(access) : describer;
  if (result & (PSET_RAISED | PSET_LOWERED)) object->reportOutOfRange(index, result, requested);
  if (result & PSET_READONLY)
    logPrintf("VMachine", "setOperand", LOG_WARN, "Attempt to set a read-only field '%s.%s'", nameOf(object),
              idOf(object, index));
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


void VMachine::setMemberOperand(int mode, const ExtValue& value) {
  if (isMember(mode)) forMemberMode(mode, [this, &value](auto m) { writeMember<decltype(m)::value>(value); });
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
