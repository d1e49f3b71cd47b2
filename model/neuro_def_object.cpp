// model/neuro_def_object.cpp - NeuroDefObject, the script class NeuroDef: the f0 fields and inputs of one Neuro.
#include "model/neuro_def_object.h"

#include "model/model_element_ref.h"

#include "foundation/value/ext_value.h"
#include "foundation/param/param.h"
#include "model/f0_tables.h"
#include "model/neuro.h"
#include "model/neuro_class_lib_object.h"
#include "model/script_table_internal.h"
#include <atomic>

namespace {

// Shows one Neuro to scripts by joining the f0 neuron fields with extra members whose callbacks
// recover the Neuro through self. The input callbacks check the index before they ask the Neuro,
// and answer a bad one with null or -1. liveNeuro is answered by a function that another layer
// registers, so it stays null until setLiveNeuroLookup has been called.
Neuro* self(void* object) { return static_cast<Neuro*>(object); }

// The source of input a[0] (null outside 0..count-1), with its weight.
Neuro* inputAt(void* object, const ExtValue* a, double& weight) {
  int i = a[0].getInt();
  Neuro* n = self(object);
  // Returns before weight is written, which is why the callers start it at 0.
  if (i < 0 || i >= n->getInputCount()) return nullptr;
  return n->getInput(i, weight);
}

void get_getInputCount(void* object, ExtValue* result) { result->setInt(self(object)->getInputCount()); }

void p_getInputNeuroDef(void* object, ExtValue* a, ExtValue* result) {
  double weight = 0;
  Neuro* source = inputAt(object, a, weight);
  if (source)
    result->setObject(NeuroDefObject::wrap(source));
  else
    result->setNull();
}

void p_getInputNeuroIndex(void* object, ExtValue* a, ExtValue* result) {
  double weight = 0;
  Neuro* source = inputAt(object, a, weight);
  // -1 cannot be mistaken for an input's refno of 0, the first valid index.
  result->setInt(source ? source->refno : -1);
}

void p_getInputWeight(void* object, ExtValue* a, ExtValue* result) {
  int i = a[0].getInt();
  Neuro* n = self(object);
  // Checks the range itself instead of using inputAt, so the weight is given without looking at
  // the source neuron. With 3 inputs, 0 to 2 give a number, and -1 or 3 give null.
  if (i >= 0 && i < n->getInputCount())
    result->setDouble(n->getInputWeight(i));
  else
    result->setNull();
}

void get_classObject(void* object, ExtValue* result) {
  result->setObject(NeuroClassLibObject::wrapClass(self(object)->getClass()));
}

// Atomic: the first network, on any simulator's thread, sets it while other
// threads' scripts may read liveNeuro.
std::atomic<NeuroDefObject::LiveNeuroLookup> liveNeuroLookup{nullptr};

void get_liveNeuro(void* object, ExtValue* result) {
  // Loaded once, so the pointer that is tested is also the one called, even if another thread
  // stores a new lookup in between.
  NeuroDefObject::LiveNeuroLookup lookup = liveNeuroLookup.load();
  ExtObject live = lookup ? lookup(self(object)) : ExtObject();
  if (live.isEmpty())
    result->setNull();
  else
    result->setObject(live);
}

}  // namespace

Param& NeuroDefObject::getStaticParam() {
  // param is built on table.data(), so the vector is static too and must not be resized
  // afterwards. renamedTable raises the header's field count by the length of this list, here 6,
  // so a new row needs no count changed by hand.
  static const std::vector<ParamEntry> table = renamedTable(
      f0NeuroTable, "NeuroDef",
      {
          {"getInputCount", 0, PARAM_READONLY | PARAM_NOTSAVED, "input count", "d", 0, get_getInputCount, nullptr,
           nullptr},
          {"getInputNeuroDef", 0, 0, "get input neuron", "p oNeuroDef(d)", 0, p_getInputNeuroDef, nullptr, nullptr},
          {"getInputNeuroIndex", 0, 0, "get input neuron index", "p d(d)", 0, p_getInputNeuroIndex, nullptr,
           nullptr},
          {"getInputWeight", 0, 0, "get input weight", "p f(d)", 0, p_getInputWeight, nullptr, nullptr},
          {"classObject", 0, PARAM_READONLY | PARAM_NOTSAVED, "neuron class", "oNeuroClass", 0, get_classObject,
           nullptr, nullptr},
          {"liveNeuro", 0, PARAM_READONLY | PARAM_NOTSAVED, "Live Neuro object", "oNeuro", 0, get_liveNeuro, nullptr,
           "The running neuron built from this definition, or null when there is none."},
      });
  static Param param(table.data());
  return param;
}

void NeuroDefObject::setLiveNeuroLookup(LiveNeuroLookup lookup) { liveNeuroLookup.store(lookup); }

// neuro must not be null, as its anchor and owner are read here; callers test first, as
// p_getInputNeuroDef does.
ExtObject NeuroDefObject::wrap(Neuro* neuro) { return ModelElementRef::refer(neuro, neuro->scriptAnchor, getStaticParam(), neuro->owner); }
