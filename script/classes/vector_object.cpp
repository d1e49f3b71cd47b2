// script/classes/vector_object.cpp - VectorObject, the script class Vector: a list of values indexed from 0.
#include "script/classes/vector_object.h"

#include "foundation/log/log.h"
#include "foundation/param/param.h"
#include "script/merge_sort_internal.h"
#include "script/printing_list_internal.h"
#include "script/value_releaser_internal.h"
#include "script/value_serializer.h"
#include "script/vector_element_comparator_internal.h"
#include "script/classes/vector_block_cache.h"
#include "script/classes/vector_iterator_object.h"
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <new>
#include <utility>
#include <vector>

namespace {

// Binds the script procedures in the table to VectorObject's methods and implements those methods
// over two pieces of state that must agree: the values array and the emptySlots bitmap. A change
// that shifts slots moves the bits with them, so bit i keeps describing slot i. When setOrInsert,
// appendCopiesOf or repeat grow the vector, canGrowBy checks the limits and a reserve call finds
// the memory before any slot changes, so a refusal leaves the list as it was. Values taken out by
// remove, set and clear are released last, once array and bitmap agree again, because a release
// may run code that uses this vector.
VectorObject* self(void* object) { return VectorObject::of(object); }

void p_clear(void* object, ExtValue*, ExtValue*) { self(object)->clear(); }
void get_size(void* object, ExtValue* result) { result->setInt(self(object)->size()); }
void p_remove(void* object, ExtValue* arguments, ExtValue*) { self(object)->remove(arguments[0]); }
void p_get(void* object, ExtValue* arguments, ExtValue* result) {
  // The quick form answers an int index of a filled slot; get() takes the rest: other index types
  // through getInt, empty slots as null, and bad indices with a logged error.
  if (!VectorObject::quickGet(object, arguments, result)) *result = self(object)->get(arguments[0]);
}
void p_set(void* object, ExtValue* arguments, ExtValue*) {
  // Arguments lie in reverse of the declared order: the value is arguments[0], the position
  // arguments[1].
  self(object)->setOrInsert(arguments[1].getInt(), arguments[0], false);
}
void p_insert(void* object, ExtValue* arguments, ExtValue*) {
  self(object)->setOrInsert(arguments[1].getInt(), arguments[0], true);
}
void p_add(void* object, ExtValue* arguments, ExtValue* result) { result->setInt(self(object)->add(arguments[0])); }
void p_find(void* object, ExtValue* arguments, ExtValue* result) { result->setInt(self(object)->find(arguments[0])); }
void get_avg(void* object, ExtValue* result) { *result = self(object)->average(); }
void get_stdev(void* object, ExtValue* result) { *result = self(object)->standardDeviation(); }
void get_toString(void* object, ExtValue* result) { result->setString(self(object)->toString()); }
void p_new(ExtValue*, ExtValue* result) {
  result->setObject(VectorObject::makeDynamicObject(new VectorObject()));
}
void p_sort(void* object, ExtValue* arguments, ExtValue* result) {
  self(object)->sort(arguments[0]);
  result->setNull();
}
void p_sortNatural(void* object, ExtValue*, ExtValue* result) {
  // A null comparator is no FunctionReference, which sends sort() down its natural-order branch.
  self(object)->sort(ExtValue());
  result->setNull();
}
void get_iterator(void* object, ExtValue* result) {
  result->setObject(VectorIterator::makeDynamicObject(new VectorIterator(self(object))));
}
void p_clone(void* object, ExtValue*, ExtValue* result) {
  result->setObject(VectorObject::makeDynamicObject(self(object)->clone()));
}

// A row with two functions in braces pairs the full procedure with its quick form. The two sort
// rows differ in their parameter lists, with and without a comparator. The row of nulls ends the
// table.
constexpr ParamEntry vectorTable[] = {
    {"Vector", 1, 16, "Vector",
     "Vector is a list of values indexed from 0 (the first element is at position 0).\n"
     "Several dimensions are made by nesting vectors: a vector of vectors is a two-dimensional array.\n"
     "A vector can be written as a bracket literal and walked with for-in.\n"
     "Examples:\n"
     "var v1=Vector.new();\n"
     "v1.add(123);\n"
     "v1.add(\"string\");\n"
     "var v2=[123,\"string\",[4,5]];\n"
     "for(var x in v2) Simulator.print(x);",
     0, nullptr, nullptr, nullptr},
    {"clear", 0, PARAM_INSTANCEMEMBER, "Clear data", "p()", 0, p_clear, nullptr, nullptr},
    {"size", 0, PARAM_READONLY | PARAM_INSTANCEMEMBER, "Element count", "d", 0, get_size, nullptr, nullptr},
    {"remove", 0, PARAM_INSTANCEMEMBER, "Remove at position", "p(d position)", 0, p_remove, nullptr, nullptr},
    {"get", 0, PARAM_READONLY | PARAM_INSTANCEMEMBER, "Get value at position", "p x(d position)", 0,
     {p_get, VectorObject::quickGet}, nullptr,
     "object[position] can be always used instead of object.get(position)"},
    {"set", 0, PARAM_INSTANCEMEMBER, "Set value at position", "p(d position,x value)", 0,
     {p_set, VectorObject::quickSet}, nullptr,
     "object[position]=value can be always used instead of object.set(position,value)"},
    {"insert", 0, PARAM_INSTANCEMEMBER, "Insert value at position", "p(d position,x value)", 0, p_insert, nullptr,
     nullptr},
    {"add", 0, PARAM_INSTANCEMEMBER, "Append at the end", "p(x value)", 0, {p_add, VectorObject::quickAdd}, nullptr,
     nullptr},
    {"find", 0, PARAM_READONLY | PARAM_INSTANCEMEMBER, "Find", "p d(x value)", 0, p_find, nullptr,
     "returns the element index or -1 if not found"},
    {"avg", 0, PARAM_READONLY | PARAM_INSTANCEMEMBER, "Average", "x", 0, get_avg, nullptr, nullptr},
    {"stdev", 0, PARAM_READONLY | PARAM_INSTANCEMEMBER, "Standard deviation", "x", 0, get_stdev, nullptr,
     "=sqrt(sum((element[i]-avg)^2)/(size-1)) which is estimated population std.dev. from sample std.dev."},
    {"toString", 0, PARAM_READONLY | PARAM_INSTANCEMEMBER, "Textual form", "s", 0, get_toString, nullptr, nullptr},
    {"new", 0, 0, "Create new Vector", "p oVector()", 0, p_new, nullptr, nullptr},
    {"sort", 0, PARAM_INSTANCEMEMBER, "Sort elements (in place)", "p(oFunctionReference comparator)", 0, p_sort,
     nullptr,
     "comparator can be null, giving the \"natural\" sorting order (depending on element type), "
     "otherwise it must be a function reference obtained from the 'function' operator.\n\n"
     "Example:\n"
     "function compareLastDigit(a,b) {return (a%10)<(b%10);}\n"
     "var v=[16,23,35,42,54,61];\n"
     "v.sort(function compareLastDigit);"},
    {"sort", 0, PARAM_INSTANCEMEMBER, "Sort elements (in place)", "p()", 0, p_sortNatural, nullptr,
     "in the \"natural\" sorting order (depending on element type)"},
    {"iterator", 0, PARAM_READONLY | PARAM_INSTANCEMEMBER, "Iterator", "o", 0, get_iterator, nullptr, nullptr},
    {"clone", 0, PARAM_READONLY | PARAM_INSTANCEMEMBER, "Create a clone", "p oVector()", 0, p_clone, nullptr,
     "The resulting clone is a shallow copy (contains the same object references as the original). "
     "A deep copy can be obtained through serialization: String.deserialize(String.serialize(object));"},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
static_assert(paramFieldCountMatches(vectorTable));

}  // namespace

// --- Empty slots ---

void VectorObject::EmptySlots::trim() {
  while (!words->empty() && words->back() == 0) words->pop_back();
  // none() tests only the pointer, so the words must go with the last set bit; otherwise
  // slotSetInPlace would go on refusing slots of a vector that has no empty ones.
  if (words->empty()) words.reset();
}

// Sets the bits one word at a time. For 60..70 two words are needed: the first pass sets 4 bits
// from bit 60 of word 0, the second sets 6 bits from bit 0 of word 1.
void VectorObject::EmptySlots::add(int from, int to) {
  // An empty range must leave before the words are made, since words that exist are taken to mean
  // that some slot is empty.
  if (from >= to) return;
  if (!words) words = std::make_unique<Words>();
  Words& bits = *words;
  size_t needed = (static_cast<size_t>(to) + 63) / 64;
  if (bits.size() < needed) bits.resize(needed, 0);
  for (int i = from; i < to;) {
    int bit = i % 64;
    int count = std::min(64 - bit, to - i);
    // A full word is a case of its own because shifting a 64-bit value by 64 is undefined.
    uint64_t run = count == 64 ? ~uint64_t{0} : (uint64_t{1} << count) - 1;
    bits[i / 64] |= run << bit;
    i += count;
  }
}

void VectorObject::EmptySlots::remove(int i) {
  size_t word = static_cast<size_t>(i) / 64;
  // The bitmap ends at the last empty slot, so an index past it already counts as filled.
  if (!words || word >= words->size()) return;
  (*words)[word] &= ~(uint64_t{1} << (i % 64));
  trim();
}

// Opens a clear bit at i. With i = 2 and bits 11001 for slots 0, 3 and 4, the low two bits stay
// and the others double, giving 110001: slots 0, 4 and 5 are now the empty ones.
void VectorObject::EmptySlots::insertAt(int i) {
  size_t first = static_cast<size_t>(i) / 64;
  if (!words || first >= words->size()) return;
  Words& bits = *words;
  // The top bit of the last word would be lost by the shift, so a word is added to receive it.
  // That word ends up non-zero, which is why no trim follows.
  if (bits.back() >> 63) bits.push_back(0);
  // Goes from the last word down, so each word takes the top bit of its lower neighbour before
  // that neighbour is shifted.
  for (size_t w = bits.size() - 1; w > first; w--) bits[w] = (bits[w] << 1) | (bits[w - 1] >> 63);
  uint64_t below = (uint64_t{1} << (i % 64)) - 1;
  bits[first] = (bits[first] & below) | ((bits[first] & ~below) << 1);
}

// Undoes what insertAt does: with i = 2, bits 110001 become 11001. If slot i itself was empty, its
// bit lands just below i and the mask drops it.
void VectorObject::EmptySlots::eraseAt(int i) {
  size_t first = static_cast<size_t>(i) / 64;
  if (!words || first >= words->size()) return;
  Words& bits = *words;
  uint64_t below = (uint64_t{1} << (i % 64)) - 1;
  uint64_t word = bits[first];
  bits[first] = (word & below) | ((word >> 1) & ~below);
  // Each word's lowest bit becomes the top bit of the word before it, and must be copied there
  // before its own word is shifted.
  for (size_t w = first; w + 1 < bits.size(); w++) {
    bits[w] |= (bits[w + 1] & 1) << 63;
    bits[w + 1] >>= 1;
  }
  // The shift may have cleared the last word, or dropped the only set bit.
  trim();
}

// --- Values ---

VectorObject::VectorObject(const Pt3D& point) {
  values.reserve(3);
  for (double coordinate : {point.x, point.y, point.z}) values.push_back(ExtValue(coordinate));
}

VectorObject::~VectorObject() { releaseValues(values); }

void* VectorObject::operator new(size_t size) {
  // Only blocks of exactly this size use the cache, which keeps one size; a derived class of
  // another size gets its memory from the heap.
  if (void* block = size == sizeof(VectorObject) ? VectorBlockCache::take(size) : nullptr) return block;
  return ::operator new(size);
}

void VectorObject::operator delete(void* block, size_t size) {
  // The destructor is virtual, so size is that of the object really deleted, and the test matches
  // the one in operator new. A block the cache refuses goes to the heap.
  if (size != sizeof(VectorObject) || !VectorBlockCache::keep(block, size)) ::operator delete(block);
}

// Moves only the objects out; numbers and texts stay in the span, to be destroyed with the array
// that holds them.
void VectorObject::releaseValues(std::span<ExtValue> taken) {
  for (ExtValue& value : taken)
    if (value.getType() == TypeObject) ValueReleaser::release(std::move(value));
}

void VectorObject::clear() {
  // Without values there are no empty slots either, so the bitmap needs no clearing here.
  if (values.empty()) return;
  // Detach first: releasing a value may run destructors that use this vector.
  VectorSlots released(std::move(values));
  // Must come before the release: code run by it may add values, and old bits would mark those as
  // empty.
  emptySlots.clear();
  releaseValues(released);
}

bool VectorObject::checkIndex(int index, const char* method) const {
  if (index >= 0 && index < size()) return true;
  // An empty list has its own message, since the range would otherwise read 0..-1.
  if (values.empty())
    logPrintf("VectorObject", method, LOG_ERROR, "Invalid index %d (this list is empty)", index);
  else
    logPrintf("VectorObject", method, LOG_ERROR, "Invalid index %d (allowed range is 0..%d)", index, size() - 1);
  return false;
}

// total counts all slots, not just the new ones. Running out of memory comes back as false rather
// than as an exception, so callers reserve first and change the list afterwards.
bool VectorObject::reserveFor(int64_t total, const char* method) {
  if (total <= values.capacity()) return true;
  try {
    values.reserve(total);
  } catch (const std::bad_alloc&) {
    logPrintf("VectorObject", method, LOG_CRITICAL, "Out of memory for %lld elements", (long long)total);
    return false;
  }
  return true;
}

// A full list grows to 2 * size + 3 slots, for instance 0 to 3, 3 to 9 and 9 to 21, so a long run
// of appends moves the values only a few times. A list full at kMaxSize gets true but no further
// room, so callers check the size limit beforehand.
bool VectorObject::reserveOneMore(const char* method) {
  if (size() < values.capacity()) return true;
  return reserveFor(grownRoom(), method);
}

void VectorObject::remove(const ExtValue& index) {
  int i = index.getInt();
  if (!checkIndex(i, "remove")) return;
  // Held here until array and bitmap have both closed the gap, because its release may run code
  // that reaches this vector.
  ExtValue removed(std::move(values[i]));
  values.erase(i);
  emptySlots.eraseAt(i);
  ValueReleaser::release(std::move(removed));
}

ExtValue VectorObject::get(const ExtValue& index) const {
  int i = index.getInt();
  if (!checkIndex(i, "get")) return ExtValue();
  return values[i];
}

bool VectorObject::canGrowBy(int64_t extra, const char* method, int64_t textBytes) const {
  if ((int64_t)size() + extra > kMaxSize) {
    logPrintf("VectorObject", method, LOG_ERROR, "Vector size %lld exceeds the limit of %d elements",
              (long long)size() + extra, kMaxSize);
    return false;
  }
  // Without texts, 512 MiB at 40 bytes a slot allows 13,421,772 new slots in one change, which is
  // fewer than kMaxSize.
  int64_t bytes = extra * kGrowthBytesPerSlot + textBytes;
  if (bytes > kMaxGrowthBytes) {
    logPrintf("VectorObject", method, LOG_ERROR, "Vector growth by %lld bytes exceeds the limit of %lld bytes",
              (long long)bytes, (long long)kMaxGrowthBytes);
    return false;
  }
  return true;
}

// A text counts its length plus one: for the values "ab" and 5 the sum is 3, as the number has no
// string pointer and adds nothing.
int64_t VectorObject::textBytes(int count) const {
  int64_t bytes = 0;
  for (int i = 0; i < count; i++)
    if (const SString* text = values[i].getStringPtr()) bytes += text->len() + 1;
  return bytes;
}

void VectorObject::setOrInsert(int position, const ExtValue& value, bool insert) {
  if (position < 0) return;
  const char* method = insert ? "insert" : "set";
  int size = this->size();
  // The size after the change. With 3 slots, set at 1 needs 3, insert at 1 needs 4, and either one
  // at 5 needs 6.
  int64_t needed = position >= size ? (int64_t)position + 1 : (insert ? size + 1 : size);
  if (!canGrowBy(needed - size, method)) return;
  ExtValue copy(value);  // before any move: value may lie in this vector
  // Growth by one slot takes the doubling path, so repeated inserts stay cheap; a longer jump asks
  // for just the slots it needs.
  if (needed > size && !(needed == size + 1 ? reserveOneMore(method) : reserveFor(needed, method))) return;
  if (position > size) {  // empty slots up to the position
    values.padTo(position);
    emptySlots.add(size, position);
  }
  // The size is read again because padding may have raised it. A set at or past the old end now
  // finds position equal to the size, and so is carried out as an insert.
  if (insert || position == this->size()) {
    values.insert(position, std::move(copy));
    emptySlots.insertAt(position);
  } else {
    ExtValue old(std::move(values[position]));
    values[position] = std::move(copy);
    // A slot set to null still counts as filled from here on; only padding marks a slot empty.
    emptySlots.remove(position);
    ValueReleaser::release(std::move(old));
  }
}

int VectorObject::add(const ExtValue& value) {
  // Fails when the room is used up or the list is at kMaxSize; canGrowBy below then logs the
  // second case.
  int index = addInRoom(value);
  if (index >= 0) return index;
  if (!canGrowBy(1, "add")) return -1;
  ExtValue copy(value);
  if (!reserveOneMore("add")) return -1;
  values.push_back(std::move(copy));
  return size() - 1;
}

int VectorObject::addQuietly(const ExtValue& value) {
  // At kMaxSize added is -1, so the one return serves both the finished append and the silent
  // refusal.
  if (const int added = addInRoom(value); added >= 0 || size() >= kMaxSize) return added;
  const int index = size();
  ExtValue copy(value);  // before any move: value may lie in this vector
  try {
    values.reserve(grownRoom());
  } catch (const std::bad_alloc&) {
    return -1;
  }
  values.push_back(std::move(copy));
  return index;
}

// Reads by index up to a fixed count, because the list being read grows during the loop when
// source is this vector.
void VectorObject::appendSlots(const VectorObject& source, int count) {
  int start = size();
  for (int i = 0; i < count; i++) values.push_back(source.values[i]);  // room made: slot i stays where it is
  if (source.emptySlots.none()) return;
  // Slot i of source becomes slot start + i: with 3 slots and slot 1 empty, a self-append marks
  // slot 4. In that case the new marks fall at start or later, past the bits still to be read.
  for (int i = 0; i < count; i++)
    if (source.emptySlots.contains(i)) emptySlots.add(start + i, start + i + 1);
}

void VectorObject::appendCopiesOf(const VectorObject& source) {
  int count = source.size();
  // count was taken before any growth, so a vector appended to itself doubles once and the loop
  // ends.
  if (!canGrowBy(count, "add", source.textBytes(count)) || !reserveFor((int64_t)size() + count, "add")) return;
  // Room is made first, so the copies never move the slots they are read from
  // (source may be this vector).
  appendSlots(source, count);
}

void VectorObject::repeat(int n) {
  if (n == 1) return;
  if (n < 1) {
    clear();
    return;
  }
  int count = size();
  if (count == 0) return;
  // Held in 64 bits so that the products below cannot overflow an int before canGrowBy has judged
  // them.
  int64_t copies = n - 1;
  // The texts are counted only for a count the size limit lets through, so
  // that a refused repetition costs nothing.
  if (!canGrowBy(count * copies, "multiply")) return;
  if (!canGrowBy(count * copies, "multiply", textBytes(count) * copies)) return;
  if (!reserveFor((int64_t)count * n, "multiply")) return;
  // count stays that of the original slots, so each round adds one copy of them: [1,2] with n = 3
  // runs two rounds and ends with 6 values.
  for (int round = 1; round < n; round++) appendSlots(*this, count);
}

int VectorObject::find(const ExtValue& value) const {
  for (int i = 0; i < size(); i++)
    if (values[i] == value) return i;
  return -1;
}

ExtValue VectorObject::average() const {
  if (values.empty()) return ExtValue();
  double sum = 0;
  for (const ExtValue& value : values) sum += value.getDouble();
  // Empty slots count as elements in the divisor.
  return ExtValue(sum / size());
}

ExtValue VectorObject::standardDeviation() const {
  if (values.empty()) return ExtValue();
  double average = this->average().getDouble();
  double sum = 0;
  for (const ExtValue& value : values) {
    double difference = average - value.getDouble();
    sum += difference * difference;
  }
  // Divides by size - 1: for [2,4,6] the average is 4, the squares sum to 8, and sqrt(8 / 2) gives
  // 2. A single value divides by 1 and gives 0 instead of 0 / 0.
  return ExtValue(std::sqrt(sum / (size() > 1 ? size() - 1 : 1)));
}

SString VectorObject::toString() const {
  // Keeps a vector that contains itself from recursing without end: a vector v holding 1 and v
  // prints as [1,[...]].
  PrintingGuard guard(this, "VectorObject");
  if (!guard.entered()) return SString("[...]");
  SString text("[");
  // Re-read the size each time: an object's text may run code that changes this vector.
  for (int i = 0; i < size(); i++) {
    if (i > 0) text += ",";
    ExtValue held(values[i]);  // alive even if the slot is overwritten meanwhile
    text += held.getString();
  }
  text += "]";
  return text;
}

// Callers reserve the room beforehand. base must be the start of the array that order points into,
// as the distance from it gives the slot a value came from.
void VectorObject::appendTaken(const std::vector<ExtValue*>& order, const ExtValue* base, const EmptySlots& baseEmpty) {
  for (ExtValue* value : order) {
    // Marked before the push, while size() is still the index the value is about to get.
    if (baseEmpty.contains(static_cast<int>(value - base))) emptySlots.add(size(), size() + 1);
    values.push_back(std::move(*value));
  }
}

void VectorObject::sort(const ExtValue& comparator) {
  ExtObject function = comparator.getObject();
  // Anything but a FunctionReference, null included, means natural order, and the false argument
  // keeps the class check from warning about it.
  if (!function.getParam() || !function.getTarget("FunctionReference", true, false)) {
    // Comparing values runs no script: the values stay where they are meanwhile.
    VectorSlots unsorted(std::move(values));
    // The bitmap leaves together with the values, since its bits describe their old order.
    EmptySlots unsortedEmpty = std::exchange(emptySlots, EmptySlots());
    std::vector<ExtValue*> order;
    order.reserve(unsorted.size());
    // Pointers are sorted instead of values: each address still tells the original slot, which
    // appendTaken needs to carry the empty marks over.
    for (ExtValue& value : unsorted) order.push_back(&value);
    mergeSort(order.data(), (int)order.size(),
              [](const ExtValue* a, const ExtValue* b) { return a->compare(*b) == CompareLess; });
    // The values were moved away, so the list needs room of its own again before they come back in
    // order.
    if (!reserveFor((int64_t)unsorted.size(), "sort")) {  // left as it was
      values = std::move(unsorted);
      emptySlots = std::move(unsortedEmpty);
      return;
    }
    appendTaken(order, unsorted.data(), unsortedEmpty);  // what is left in unsorted holds nothing
    return;
  }
  // The script may change or empty this vector while it compares: sort copies
  // that nobody else can touch and put them in place at the end.
  std::vector<ExtValue> snapshot(values.begin(), values.end());
  // Taken along with the snapshot, as the comparator may pad or fill slots of this vector
  // meanwhile.
  EmptySlots snapshotEmpty = emptySlots;
  std::vector<ExtValue*> order;
  order.reserve(snapshot.size());
  for (ExtValue& value : snapshot) order.push_back(&value);
  VectorElementComparator comparison(function);
  mergeSort(order.data(), (int)order.size(),
            [&comparison](const ExtValue* a, const ExtValue* b) { return comparison.compare(a, b) < 0; });
  // Drops what the vector holds by now, including values the comparator added while the sort ran.
  clear();
  // Releases in clear() may have run code that added values again; size() counts those in, and the
  // sorted values go behind them.
  if (reserveFor((int64_t)size() + (int64_t)order.size(), "sort")) appendTaken(order, snapshot.data(), snapshotEmpty);
  releaseValues(snapshot);  // what was not moved back, when out of memory
}

VectorObject* VectorObject::clone() const {
  VectorObject* copy = new VectorObject();
  // When memory runs out the caller still gets a vector, an empty one, and never null.
  if (copy->reserveFor(size(), "clone")) {
    for (const ExtValue& value : values) copy->values.push_back(value);
    copy->emptySlots = emptySlots;
  }
  return copy;
}

SString VectorObject::serialize(int mode) {
  // Not counted: this vector need not be referenced by anyone yet.
  return ValueSerializer::serializeObject(ExtObject(ExtObject::FlagBoundObject, this, &getStaticParam()), mode);
}

const ParamEntry* VectorObject::getParamTable() { return vectorTable; }

Param& VectorObject::getStaticParam() {
  // Built on the first call and shared by every vector's reference from then on.
  static Param param(vectorTable);
  return param;
}

ExtObject VectorObject::makeDynamicObject(VectorObject* object) {
  return ExtObject::refCounted(object, &getStaticParam());
}

VectorObject* VectorObject::fromObject(const ExtObject& object, bool warn) {
  // The target is read as a DestrBase first and only then cast down to VectorObject, as of() does.
  return static_cast<VectorObject*>(static_cast<DestrBase*>(object.getTarget("Vector", true, warn)));
}
