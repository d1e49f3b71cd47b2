// script/vm_member_handlers.cpp - VMachine's handlers of the moves that read or write a member of an object.
//
// Sections: a member read into a cell (execFromMember); a kept getter's read
// (execGetterRead); a write to a member (execToMember); their instantiations.
#include "script/vm_handler_groups_internal.h"
#include "script/vm_operands_internal.h"
#include "script/vm_step_internal.h"

using namespace vm_step;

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

#define VM_FROM_MEMBER_INSTANCE(a, b) \
  template bool VMachine::handle<&VMachine::execFromMember<a, b>>(VMachine&, VMWord, VMWord*);
VM_FROM_MEMBER_HANDLERS(VM_FROM_MEMBER_INSTANCE)
#define VM_GETTER_READ_INSTANCE(a, b) \
  template bool VMachine::handle<&VMachine::execGetterRead<a, b>>(VMachine&, VMWord, VMWord*);
VM_GETTER_READ_HANDLERS(VM_GETTER_READ_INSTANCE)
#define VM_TO_MEMBER_INSTANCE(op, a, b) \
  template bool VMachine::handle<&VMachine::execToMember<op, a, b>>(VMachine&, VMWord, VMWord*);
VM_TO_MEMBER_HANDLERS(VM_TO_MEMBER_INSTANCE)
