// neuro/sig_vector.cpp - SigVector, the read-only list of signals of radius queries.
#include "neuro/sig_vector.h"

#include "foundation/param/param.h"
#include "foundation/param/param_entry.h"
#include "foundation/value/ext_value.h"
#include "neuro/sig_source.h"

// Keeps the results of a radius query as Signal handles and turns each back into a source when it
// is read. Scripts reach the list through a table of size, get and find, whose functions go
// through the same C++ methods.
void SigVector::add(SigSource* source) { elements.push_back(source->wrapSignal()); }

SigSource* SigVector::get(int index) const {
  if (index < 0 || index >= size()) return nullptr;
  // An expired entry is an expected case here, so it gives null without a warning.
  ExtValue element(elements[(size_t)index]);
  return SigSource::fromObject(element, false);
}

namespace {

// A void pointer has to be cast back to the type it came from, so this goes through DestrBase
// first, as fromObject does.
SigVector* self(void* object) { return static_cast<SigVector*>(static_cast<DestrBase*>(object)); }

// Counts entries, not live sources: one deleted since keeps its index.
void get_size(void* object, ExtValue* result) { result->setInt(self(object)->size()); }

void p_get(void* object, ExtValue* a, ExtValue* result) {
  SigSource* s = self(object)->get(a[0].getInt());
  if (s)
    result->setObject(s->wrapSignal());
  else
    result->setNull();
}

void p_find(void* object, ExtValue* a, ExtValue* result) {
  SigSource* wanted = SigSource::fromObject(a[0], false);
  SigVector* v = self(object);
  int found = -1;
  // A null wanted skips the loop and gives -1. Without that test it would match the first expired
  // entry, which get() also returns as null. With A, a deleted source and C listed, finding C
  // gives 2.
  for (int i = 0; wanted && i < v->size(); i++)
    if (v->get(i) == wanted) {
      found = i;
      break;
    }
  result->setInt(found);
}

constexpr ParamEntry sigVectorTable[] = {
    {"SigVector", 1, 3, "SigVector", "Read-only vector that stores SigSource objects.", 0, nullptr, nullptr, nullptr},
    {"size", 0, PARAM_READONLY | PARAM_INSTANCEMEMBER, "Element count", "d", 0, get_size, nullptr, nullptr},
    {"get", 0, PARAM_INSTANCEMEMBER, "Get value at position", "p x (d position)", 0, p_get, nullptr, nullptr},
    {"find", 0, PARAM_INSTANCEMEMBER, "Find", "p d(x value)", 0, p_find, nullptr,
     "Returns the element index or -1 if not found."},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
static_assert(paramFieldCountMatches(sigVectorTable));

}  // namespace

Param& SigVector::getStaticParam() {
  static Param param(sigVectorTable);
  return param;
}

ExtObject SigVector::makeDynamicObject(SigVector* vector) { return ExtObject::refCounted(vector, &getStaticParam()); }

SigVector* SigVector::fromObject(const ExtValue& value, bool warn) {
  return static_cast<SigVector*>(static_cast<DestrBase*>(value.getObjectTarget("SigVector", warn)));
}
