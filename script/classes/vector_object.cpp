#include "script/classes/vector_object.h"

#include "foundation/log/log.h"
#include "foundation/param/param.h"
#include "script/merge_sort_internal.h"
#include "script/printing_list_internal.h"
#include "script/value_releaser_internal.h"
#include "script/value_serializer.h"
#include "script/vector_element_comparator_internal.h"
#include "script/classes/vector_iterator_object.h"
#include <cmath>
#include <initializer_list>
#include <vector>

namespace {

VectorObject* self(void* object) { return static_cast<VectorObject*>(static_cast<DestrBase*>(object)); }

// Empty slots count as null wherever values are compared.
const ExtValue& orNull(const ExtValue* value) {
  static const ExtValue null;
  return value ? *value : null;
}

void p_clear(void* object, ExtValue*, ExtValue*) { self(object)->clear(); }
void get_size(void* object, ExtValue* result) { result->setInt(self(object)->size()); }
void p_remove(void* object, ExtValue* arguments, ExtValue*) { self(object)->remove(arguments[0]); }
void p_get(void* object, ExtValue* arguments, ExtValue* result) { *result = self(object)->get(arguments[0]); }
void p_set(void* object, ExtValue* arguments, ExtValue*) {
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
void get_iterator(void* object, ExtValue* result) {
  result->setObject(VectorIterator::makeDynamicObject(new VectorIterator(self(object))));
}
void p_clone(void* object, ExtValue*, ExtValue* result) {
  result->setObject(VectorObject::makeDynamicObject(self(object)->clone()));
}

constexpr ParamEntry vectorTable[] = {
    {"Vector", 1, 15, "Vector",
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
    {"get", 0, PARAM_READONLY | PARAM_INSTANCEMEMBER, "Get value at position", "p x(d position)", 0, p_get, nullptr,
     "object[position] can be always used instead of object.get(position)"},
    {"set", 0, PARAM_INSTANCEMEMBER, "Set value at position", "p(d position,x value)", 0, p_set, nullptr,
     "object[position]=value can be always used instead of object.set(position,value)"},
    {"insert", 0, PARAM_INSTANCEMEMBER, "Insert value at position", "p(d position,x value)", 0, p_insert, nullptr,
     nullptr},
    {"add", 0, PARAM_INSTANCEMEMBER, "Append at the end", "p(x value)", 0, p_add, nullptr, nullptr},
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
    {"iterator", 0, PARAM_READONLY | PARAM_INSTANCEMEMBER, "Iterator", "o", 0, get_iterator, nullptr, nullptr},
    {"clone", 0, PARAM_READONLY | PARAM_INSTANCEMEMBER, "Create a clone", "p oVector()", 0, p_clone, nullptr,
     "The resulting clone is a shallow copy (contains the same object references as the original). "
     "A deep copy can be obtained through serialization: String.deserialize(String.serialize(object));"},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
static_assert(paramFieldCountMatches(vectorTable));

}  // namespace

VectorObject::VectorObject(const Pt3D& point) {
  data.allocate(3);
  for (double coordinate : {point.x, point.y, point.z}) data.push(new ExtValue(coordinate));
}

VectorObject::~VectorObject() {
  for (ExtValue* value : data) ValueReleaser::release(value);
}

void VectorObject::clear() {
  if (data.size() == 0) return;
  // Detach first: releasing a value may run destructors that use this vector.
  std::vector<ExtValue*> released(data.begin(), data.end());
  data.clear();
  for (ExtValue* value : released) ValueReleaser::release(value);
}

void VectorObject::remove(const ExtValue& index) {
  int i = index.getInt();
  if (!data.checkIndex(i, "VectorObject", "remove")) return;
  ExtValue* removed = data[i];
  data.remove(i);
  ValueReleaser::release(removed);
}

ExtValue VectorObject::get(const ExtValue& index) const {
  int i = index.getInt();
  if (!data.checkIndex(i, "VectorObject", "get")) return ExtValue();
  return orNull(data[i]);
}

bool VectorObject::canGrowBy(int64_t extra, const char* method) const {
  if ((int64_t)data.size() + extra <= kMaxSize) return true;
  logPrintf("VectorObject", method, LOG_ERROR, "Vector size %lld exceeds the limit of %d elements",
            (long long)data.size() + extra, kMaxSize);
  return false;
}

void VectorObject::setOrInsert(int position, const ExtValue& value, bool insert) {
  if (position < 0) return;
  const char* method = insert ? "insert" : "set";
  int size = data.size();
  int64_t needed = position >= size ? (int64_t)position + 1 : (insert ? size + 1 : size);
  if (!canGrowBy(needed - size, method)) return;
  if (position > size) {  // a jump: allocate once instead of growing step by step
    if (needed > data.getAllocated()) data.allocate((int)needed);
    if (data.getAllocated() < needed) return;  // out of memory, logged by the list
    while (data.size() < position) data.push(nullptr);
  }
  ExtValue* copy = new ExtValue(value);
  if (insert || position == data.size()) {
    if (data.insert(position, copy) < 0) ValueReleaser::release(copy);
  } else {
    ExtValue* old = data[position];
    data[position] = copy;
    ValueReleaser::release(old);
  }
}

int VectorObject::add(const ExtValue& value) {
  if (!canGrowBy(1, "add")) return -1;
  ExtValue* copy = new ExtValue(value);
  int index = data.push(copy);
  if (index < 0) delete copy;
  return index;
}

int VectorObject::find(const ExtValue& value) const {
  for (int i = 0; i < data.size(); i++)
    if (orNull(data[i]) == value) return i;
  return -1;
}

ExtValue VectorObject::average() const {
  if (data.size() == 0) return ExtValue();
  double sum = 0;
  for (const ExtValue* value : data) sum += orNull(value).getDouble();
  return ExtValue(sum / data.size());
}

ExtValue VectorObject::standardDeviation() const {
  if (data.size() == 0) return ExtValue();
  double average = this->average().getDouble();
  double sum = 0;
  for (const ExtValue* value : data) {
    double difference = average - orNull(value).getDouble();
    sum += difference * difference;
  }
  return ExtValue(std::sqrt(sum / (data.size() > 1 ? data.size() - 1 : 1)));
}

SString VectorObject::toString() const {
  PrintingGuard guard(this, "VectorObject");
  if (!guard.entered()) return SString("[...]");
  SString text("[");
  // Re-read the size each time: an object's text may run code that changes this vector.
  for (int i = 0; i < data.size(); i++) {
    if (i > 0) text += ",";
    if (!data[i]) {
      text += "null";
    } else {
      ExtValue held(*data[i]);  // alive even if the slot is overwritten meanwhile
      text += held.getString();
    }
  }
  text += "]";
  return text;
}

void VectorObject::sort(const ExtValue& comparator) {
  ExtObject function = comparator.getObject();
  if (!function.getParam() || !function.getTarget("FunctionReference", true, false)) {
    mergeSort(data.begin(), data.size(), [](const ExtValue* a, const ExtValue* b) {
      return orNull(a).compare(orNull(b)) == CompareLess;
    });
    return;
  }
  // The script may change or empty this vector while it compares: sort copies
  // that nobody else can touch and put them in place at the end.
  std::vector<ExtValue*> snapshot;
  snapshot.reserve(data.size());
  for (const ExtValue* value : data) snapshot.push_back(value ? new ExtValue(*value) : nullptr);
  VectorElementComparator order(function);
  mergeSort(snapshot.data(), (int)snapshot.size(),
            [&order](const ExtValue* a, const ExtValue* b) { return order.compare(a, b) < 0; });
  clear();
  data.allocate((int)snapshot.size());
  for (ExtValue* value : snapshot)
    if (data.push(value) < 0) ValueReleaser::release(value);
}

VectorObject* VectorObject::clone() const {
  VectorObject* copy = new VectorObject();
  copy->data.allocate(data.size());
  for (const ExtValue* value : data) {
    ExtValue* element = value ? new ExtValue(*value) : nullptr;
    if (copy->data.push(element) < 0) ValueReleaser::release(element);
  }
  return copy;
}

SString VectorObject::serialize(int mode) {
  // Not counted: this vector need not be referenced by anyone yet.
  return ValueSerializer::serializeObject(ExtObject(ExtObject::FlagBoundObject, this, &getStaticParam()), mode);
}

const ParamEntry* VectorObject::getParamTable() { return vectorTable; }

Param& VectorObject::getStaticParam() {
  static Param param(vectorTable);
  return param;
}

ExtObject VectorObject::makeDynamicObject(VectorObject* object) {
  return ExtObject::refCounted(object, &getStaticParam());
}

VectorObject* VectorObject::fromObject(const ExtObject& object, bool warn) {
  return static_cast<VectorObject*>(static_cast<DestrBase*>(object.getTarget("Vector", true, warn)));
}
