// model/neuro_class_object.cpp - NeuroClassObject, the script class NeuroClass: a read-only view of one neuron class.
#include "model/neuro_class_object.h"

#include "foundation/value/ext_value.h"
#include "foundation/param/param.h"
#include "model/neuro_class.h"

namespace {

// Gives scripts three read-only texts of a neuron class. wrap ties a NeuroClass pointer to the one
// shared Param, and a script's read of a field then reaches a get_ callback, which turns the
// untyped pointer back with self.
NeuroClass* self(void* object) { return static_cast<NeuroClass*>(object); }

void get_name(void* object, ExtValue* result) { result->setString(self(object)->getName()); }
void get_longname(void* object, ExtValue* result) { result->setString(self(object)->getLongName()); }
void get_description(void* object, ExtValue* result) { result->setString(self(object)->getDescription()); }

// The first row counts 1 group and 3 fields, and the all-null row ends the table. A new field
// needs the 3 raised as well, or the assertion below stops the build.
constexpr ParamEntry neuroClassTable[] = {
    {"NeuroClass", 1, 3, "NeuroClass", "Neuron class", 0, nullptr, nullptr, nullptr},
    {"name", 0, PARAM_READONLY | PARAM_NOTSAVED | PARAM_INSTANCEMEMBER, "Name", "s", 0, get_name, nullptr,
     "Short name, as used in neuron details"},
    {"longname", 0, PARAM_READONLY | PARAM_NOTSAVED | PARAM_INSTANCEMEMBER, "Long name", "s", 0, get_longname, nullptr,
     nullptr},
    {"description", 0, PARAM_READONLY | PARAM_NOTSAVED | PARAM_INSTANCEMEMBER, "Description", "s", 0, get_description,
     nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
static_assert(paramFieldCountMatches(neuroClassTable));

}  // namespace

Param& NeuroClassObject::getStaticParam() {
  static Param param(neuroClassTable);
  return param;
}

ExtObject NeuroClassObject::wrap(NeuroClass* neuroClass) {
  // Null is caught here because the callbacks dereference the pointer without a check.
  if (!neuroClass) return ExtObject();
  return ExtObject(ExtObject::FlagBoundObject, neuroClass, &getStaticParam());
}
