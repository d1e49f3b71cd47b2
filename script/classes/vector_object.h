// script/classes/vector_object.h - VectorObject, the script class Vector: a list of values indexed from 0.
//
// The values lie in one array (VectorSlots), so a long vector costs one block
// instead of a heap block per element, and copying n of them is one
// reservation and n plain copies; a short one holds them in its own block. A slot is a value or empty (padding past the end by set or
// insert); an empty slot holds null, so it reads and prints as null, and
// element() gives null for it. Which slots are empty is kept in a bitmap
// beside the values that ends at the last empty slot, so a vector that was
// never padded keeps nothing but its values. Growth is limited to kMaxSize
// slots, and one change (a repetition, an append, a jump of set or insert
// past the end) may make at most kMaxGrowthBytes of new slots (each counted
// at kGrowthBytesPerSlot) and copied texts, so that no single script
// instruction takes more memory or time than that: a request beyond either
// logs an error and changes nothing. An address given by element() lasts
// until the vector next changes.
#pragma once

#include "foundation/value/destr_base.h"
#include "foundation/value/ext_object.h"
#include "foundation/value/ext_value.h"
#include "foundation/math/pt3d.h"
#include "foundation/text/sstring.h"
#include "script/classes/vector_slots.h"
#include <algorithm>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

class Param;
struct ParamEntry;

class VectorObject : public DestrBase {
 public:
  static constexpr int kMaxSize = 1 << 25;
  static constexpr int64_t kMaxGrowthBytes = int64_t{1} << 29;  // 512 MiB
  // A value and the room the array keeps to grow into; fixed, so that scripts
  // meet the same limits whatever a value takes.
  static constexpr int64_t kGrowthBytesPerSlot = 40;

  // Not defaulted: new VectorObject() would first zero the whole block, the room in place among it.
  VectorObject() {}
  // The three floats x, y and z.
  explicit VectorObject(const Pt3D& point);
  ~VectorObject() override;
  // Blocks come from and go back to this thread's VectorBlockCache.
  static void* operator new(size_t size);
  static void operator delete(void* block, size_t size);

  int size() const { return static_cast<int>(values.size()); }
  // The value in slot i, or null for an empty slot or an index outside the list.
  const ExtValue* element(int i) const {
    // One unsigned test for both ends.
    if (static_cast<uint32_t>(i) >= static_cast<uint32_t>(values.size())) return nullptr;
    return emptySlots.none() || !emptySlots.contains(i) ? values.data() + i : nullptr;
  }

  // The vector a procedure of the class is called on.
  static VectorObject* of(void* object) { return static_cast<VectorObject*>(static_cast<DestrBase*>(object)); }
  // The quick forms of get and set (their rows' ParamFunction::quick), here
  // inline so that the machine, finding one at a call site, runs it as a
  // direct access: an int index of a slot holding a value, copied into the
  // result; a slot inside the list set in place where it holds no object
  // (an object's reference may be the last: left to set). False, nothing
  // changed, for every other case.
  static bool quickGet(void* object, ExtValue* arguments, ExtValue* result) {
    const ExtValue* value =
        arguments[0].getType() == TypeInt ? of(object)->element(arguments[0].asInt()) : nullptr;
    if (!value) return false;
    *result = *value;
    return true;
  }
  // Growing may log: left to the add procedure.
  static bool quickAdd(void* object, ExtValue* arguments, ExtValue* result) {
    const int index = of(object)->addInRoom(arguments[0]);
    if (index < 0) return false;
    result->setInt(index);
    return true;
  }
  static bool quickSet(void* object, ExtValue* arguments, ExtValue*) {
    ExtValue* slot = arguments[1].getType() == TypeInt ? of(object)->slotSetInPlace(arguments[1].asInt()) : nullptr;
    if (!slot) return false;
    *slot = arguments[0];
    return true;
  }
  // The slot i that quickSet writes: inside a list without empty slots, holding no object.
  ExtValue* slotSetInPlace(int i) {
    ExtValue* slot = const_cast<ExtValue*>(element(i));
    return slot && emptySlots.none() && slot->getType() != TypeObject ? slot : nullptr;
  }

  // Deletes all values.
  void clear();
  // Index checked (errors under "VectorObject"/"remove"); the later slots move down.
  void remove(const ExtValue& index);
  // A copy of the value, null for an empty slot; an invalid index logs and gives null.
  ExtValue get(const ExtValue& index) const;
  // Negative positions are ignored; positions past the end pad with empty slots.
  void setOrInsert(int position, const ExtValue& value, bool insert);
  // Appends a copy; the new index, -1 (logged) when the list cannot grow.
  int add(const ExtValue& value);
  // As add when the list has room for the copy without growing; else -1 and
  // nothing done (nothing logged).
  int addInRoom(const ExtValue& value) {
    // Room already made, and one slot is within every limit: value cannot move.
    static_assert(kGrowthBytesPerSlot <= kMaxGrowthBytes);
    const int index = size();
    if (index >= values.capacity() || index >= kMaxSize) return -1;
    values.push_back(value);
    return index;
  }
  // As add where that logs nothing: -1 and nothing done where it would (past
  // kMaxSize, out of memory).
  int addQuietly(const ExtValue& value);
  // True when the list may grow by extra slots holding textBytes of copied
  // texts; otherwise logs under method.
  bool canGrowBy(int64_t extra, const char* method, int64_t textBytes = 0) const;
  // Appends copies of source's slots (source may be this vector); refused
  // (logged under "add", nothing appended) past kMaxSize.
  void appendCopiesOf(const VectorObject& source);
  // The slots repeated to n times as many; n < 1 empties the vector. Refused
  // (logged under "multiply", unchanged) past kMaxSize.
  void repeat(int n);
  // Index of the first slot equal to value (empty slots equal null), -1 when none.
  int find(const ExtValue& value) const;
  // Float average; null for an empty vector.
  ExtValue average() const;
  ExtValue standardDeviation() const;
  // "[a,b,...]"; a vector already being printed gives "[...]".
  SString toString() const;
  // Natural order when comparator is not a FunctionReference; otherwise through
  // the script function, on a held snapshot that is written back at the end.
  void sort(const ExtValue& comparator);
  // A new vector holding copies of the values (objects shared).
  VectorObject* clone() const;
  // Serialized (mode 0) or JSON (mode 1) text of this vector.
  SString serialize(int mode);

  static const ParamEntry* getParamTable();
  static Param& getStaticParam();
  // A counted, class-bound reference to object (takes it over).
  static ExtObject makeDynamicObject(VectorObject* object);
  // The vector behind a reference of class "Vector" (through wrappers), else
  // null, with the class-check warning when warn is set.
  static VectorObject* fromObject(const ExtObject& object, bool warn = true);

 private:
  // The empty slots' indices, bit i for slot i. Bits at and past size() are
  // clear, so appending changes nothing here.
  class EmptySlots {
   public:
    EmptySlots() = default;
    EmptySlots(const EmptySlots& other) : words(other.words ? std::make_unique<Words>(*other.words) : nullptr) {}
    EmptySlots& operator=(const EmptySlots& other) {
      if (this != &other) words = other.words ? std::make_unique<Words>(*other.words) : nullptr;
      return *this;
    }
    EmptySlots(EmptySlots&&) noexcept = default;
    EmptySlots& operator=(EmptySlots&&) noexcept = default;

    bool contains(int i) const {
      size_t word = static_cast<size_t>(i) / 64;
      return words && word < words->size() && (((*words)[word] >> (i % 64)) & 1) != 0;
    }
    bool none() const { return !words; }
    void clear() { words.reset(); }
    // Marks slots from..to-1 empty.
    void add(int from, int to);
    // Marks slot i as holding a value.
    void remove(int i);
    // A slot holding a value comes in at i: the bits from i move up by one.
    void insertAt(int i);
    // Slot i goes: the bits after it move down by one.
    void eraseAt(int i);

   private:
    using Words = std::vector<uint64_t>;
    // Drops the clear words at the end, and the words once none is left.
    void trim();

    // Null while no slot is empty, as in most vectors, whose blocks stay one pointer smaller.
    std::unique_ptr<Words> words;
  };

  // Bytes of the texts in the first count slots, as copies would take them.
  int64_t textBytes(int count) const;
  // Index checked for a script's request, logged under method.
  bool checkIndex(int index, const char* method) const;
  // Room for total slots without moving them again; false (logged) when out of memory.
  bool reserveFor(int64_t total, const char* method);
  // Room for one more slot, doubling the room (up to kMaxSize) when full.
  bool reserveOneMore(const char* method);
  // The room reserveOneMore makes when the list is full.
  int64_t grownRoom() const { return std::min<int64_t>(2 * static_cast<int64_t>(size()) + 3, kMaxSize); }
  // Appends copies of the first count slots of source (room already made, so
  // source may be this vector).
  void appendSlots(const VectorObject& source, int count);
  // Moves the values order points to, in that order, to the end of this
  // vector; those at empty slots of the array at base stay empty.
  void appendTaken(const std::vector<ExtValue*>& order, const ExtValue* base, const EmptySlots& baseEmpty);
  // Releases values that were taken out of a vector; containers among them go
  // through ValueReleaser, so a deep chain does not recurse.
  static void releaseValues(std::span<ExtValue> taken);

  VectorSlots values;  // an empty slot holds null
  EmptySlots emptySlots;
};
