// script/vm_member_cache_internal.h - the cache words of a named member operand and what reads them inline.
//
// Sections: the cache words' bits; stamps and the objects of cells; the
// writable site of a write or call; the kept row, getter and procedure
// (a quick form run, a Vector's index access inline);
// number fields read in place.
#pragma once

#include "foundation/param/param.h"
#include "foundation/value/ext_value.h"
#include "script/classes/vector_object.h"
#include "script/vmachine.h"
#include <cstdint>

namespace vm_step {

// A named member's cache words: a direct read and the row. The row is the
// index, with, when the object's rows keep a layout stamp, the stamp above
// INDEX_BITS: a stamp stands for every id and row, and the place of each
// field in the target, so a hit needs nothing but the stamp compared, and the
// first word then says how the field reads (directRead). Without a stamp the
// first word is the key (the object's table, else the object) and the id is
// compared.
inline constexpr int INDEX_BITS = 20;
inline constexpr VMWord INDEX_MASK = (VMWord(1) << INDEX_BITS) - 1;
// A row is kept with its stamp and, in the two bits below it, one of two
// marks: a bound object's with its class description's stamp and BOUND_STAMP,
// so that it never stands for the class description read as an object, any
// other with OWN_STAMP. With a mark always in it, what is compared is never 0
// (no stamp kept), and no row without a stamp (an index, 0 when reset, or
// -1) is ever a hit. A stamp from STAMP_LIMIT on is not kept.
inline constexpr int MARK_BITS = 2;
inline constexpr uint64_t OWN_STAMP = 1;
inline constexpr uint64_t BOUND_STAMP = 2;
inline constexpr uint64_t STAMP_LIMIT = uint64_t(1) << (8 * sizeof(VMWord) - 1 - INDEX_BITS - MARK_BITS);

// The low bits of a direct read: how the field reads, in place in the target
// as an int or a float, or through the getter of the row kept above the bits;
// with DIRECT_WRITE, a set of it with a number of its type is a store there
// or a call of the row's setter (setsDirectly). With DIRECT_POINTER the int
// or float lies where a pointer in the target points (getFieldThroughPointer):
// the place above the bits holds the pointer's place in its low
// POINTER_PLACE_BITS and the field's from the pointer above them.
inline constexpr VMWord DIRECT_INT = 1;
inline constexpr VMWord DIRECT_FLOAT = 2;
inline constexpr VMWord DIRECT_GETTER = 3;
inline constexpr VMWord DIRECT_KIND = 3;
inline constexpr VMWord DIRECT_WRITE = 4;
inline constexpr VMWord DIRECT_POINTER = 8;
inline constexpr int DIRECT_BITS = 4;
inline constexpr int POINTER_PLACE_BITS = 16;
inline constexpr VMWord POINTER_PLACE_MASK = (VMWord(1) << POINTER_PLACE_BITS) - 1;

inline VMWord cacheKey(ParamInterface* object, const ParamEntry* table) {
  return table ? reinterpret_cast<VMWord>(table) : reinterpret_cast<VMWord>(object);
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

inline uint64_t boundMark(const Param* bound) { return bound ? BOUND_STAMP : OWN_STAMP; }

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

// A named call site keeps its callee's procedure row (getProcedureRow) in the
// direct-read word, beside the row index kept with the stamp: a row is
// aligned, so its DIRECT_ bits are 0 and no member read takes it for a field.
inline const ParamEntry* keptProcedure(const ParamInterface* describer, uint64_t mark, const VMWord* cache) {
  if ((cache[0] & DIRECT_KIND) != 0 || !stampHit(describer, mark, cache[1])) return nullptr;
  return reinterpret_cast<const ParamEntry*>(cache[0]);
}

// A kept procedure's quick form; a Vector's get and set, the index reads and
// writes v[i] and v[i] = x, inline as direct accesses, and (Statement: where
// a call's result is dropped, as v.add(x) mostly is) its add.
template <bool Statement = false>
[[gnu::always_inline]] inline bool runQuick(const ParamEntry* row, void* target, ExtValue* arguments,
                                            ExtValue* result) {
  const ParamQuickProcedure quick = row->function.quick;
  if constexpr (Statement)
    if (quick == &VectorObject::quickAdd) return VectorObject::quickAdd(target, arguments, result);
  if (quick == &VectorObject::quickGet) return VectorObject::quickGet(target, arguments, result);
  if (quick == &VectorObject::quickSet) return VectorObject::quickSet(target, arguments, result);
  return quick(target, arguments, result);
}

inline void runProcedure(const ParamEntry* row, void* target, ExtValue* arguments, ExtValue* result) {
  if (row->function.classProcedure)
    row->function.classProcedure(arguments, result);
  else
    row->function.procedure(target, arguments, result);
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

}  // namespace vm_step
