// model/geno_object.cpp - GenoObject, the script class Geno: its table and the Geno objects scripts hold.
#include "model/geno_object.h"

#include "foundation/value/ext_value.h"
#include "foundation/param/param.h"
#include "foundation/value/script_handle.h"
#include "model/auto_name.h"
#include "model/geno.h"
#include "model/model.h"
#include "script/classes/vector_object.h"

namespace {

// Gives scripts access to a genotype: the accessors and procedures are tied to names in one table,
// and those that work on an existing object receive it as an untyped pointer that self turns back
// into a Geno. Procedures that create a genotype pass it to makeObject, which trades the creator's
// reference for a script reference. Genotypes owned by native code go out through wrapGeno and
// their anchor instead. fromObject leads back from a script value to the Geno.
Geno* self(void* object) { return static_cast<Geno*>(static_cast<DestrBase*>(object)); }

// The result may share the cell of the last argument, so procedures write it
// only after reading their arguments.

void get_name(void* object, ExtValue* result) { result->setString(self(object)->getName()); }

int set_name(void* object, const ExtValue* value) {
  self(object)->setName(value->getString());
  return PSET_CHANGED;
}

void get_rawgenotype(void* object, ExtValue* result) { result->setString(self(object)->getRawGenotype()); }

void get_info(void* object, ExtValue* result) { result->setString(self(object)->getInfo()); }

int set_info(void* object, const ExtValue* value) {
  self(object)->setInfo(value->getString());
  return PSET_CHANGED;
}

void get_format(void* object, ExtValue* result) { result->setString(self(object)->getFormat()); }

void get_genotype(void* object, ExtValue* result) { result->setString(self(object)->getGenotype()); }

// Asking isValid() instead of getValidity() makes an undetermined genotype be checked on reading,
// and the result is folded to 0 or 1, so -1 never reaches the script.
void get_isValid(void* object, ExtValue* result) { result->setInt(self(object)->isValid() ? 1 : 0); }

int set_is_valid(void* object, const ExtValue* value) {
  Geno* geno = self(object);
  int validity = value->getInt();
  // Compares with the stored value, so writing does not start a check: setting -1 on a genotype
  // already at -1 reports no change.
  if (geno->getValidity() == validity) return 0;
  geno->setValidity(validity);
  return PSET_CHANGED;
}

// An int is a format's character code (48 is "0"), a string the format itself;
// anything else names no format.
SString formatArgument(const ExtValue& value) {
  switch (value.getType()) {
    case TypeInt: return SString(static_cast<char>(value.asInt()));
    case TypeString: return value.asString();
    // Same text as Geno::invalidFormat(), so a null or an object is not mistaken for an empty
    // format, which would mean "take it from the declaration".
    default: return SString("invalid");
  }
}

void convert(void* object, const ExtValue& format, bool checkpoints, ExtValue* result) {
  // The format may sit in the same cell as the result, so it is used up here before the next line
  // writes. A failed conversion still yields an object, with empty genes and the cause in its
  // info, so scripts must not expect null.
  Geno* converted = new Geno(self(object)->getConverted(formatArgument(format), nullptr, checkpoints));
  result->setObject(GenoObject::makeObject(converted));
}

void p_getConverted(void* object, ExtValue* a, ExtValue* result) {
  convert(object, a[0], false, result);
}

void p_getConvertedWithCheckpoints(void* object, ExtValue* a, ExtValue* result) {
  convert(object, a[0], true, result);
}

void get_f0genotype(void* object, ExtValue* result) {
  // Gives the genes without a declaration; a failed conversion reads as an empty text.
  result->setString(self(object)->getConverted(Geno::f0Family()).getRawGenotype());
}

void p_new(ExtValue*, ExtValue* result) {
  result->setObject(GenoObject::makeObject(new Geno()));
}

void p_newFromString(ExtValue* a, ExtValue* result) {
  // The format comes from the text's own declaration, or is "1" when there is none.
  result->setObject(GenoObject::makeObject(new Geno(a[0].getString())));
}

void p_newFrom(ExtValue* a, ExtValue* result) {
  // Arguments lie in reverse order: for newFrom(genotype, format, name, description), a[3] is the
  // genotype and a[0] the description. An empty format string lets the declaration decide; with
  // any other format the whole text becomes the genes.
  Geno* geno = new Geno(a[3].getString(), formatArgument(a[2]), a[1].getString(), a[0].getString());
  result->setObject(GenoObject::makeObject(geno));
}

// The model lives only for this call.
void get_autoname(void* object, ExtValue* result) {
  Model model(*self(object), Model::SHAPETYPE_UNKNOWN, false, false, false);
  result->setString(makeAutoName(model));
}

void get_toVector(void* object, ExtValue* result) {
  Geno* geno = self(object);
  VectorObject* vector = new VectorObject();
  ExtObject reference = VectorObject::makeDynamicObject(vector);
  // The order genotype, name, info is the one p_newFromVector reads by index. The format has no
  // slot of its own because getGenotype() includes the declaration; validity is not stored.
  vector->add(ExtValue(geno->getGenotype()));
  vector->add(ExtValue(geno->getName()));
  vector->add(ExtValue(geno->getInfo()));
  result->setObject(reference);
}

// An empty slot or a null value gives the empty text, not "null".
SString slotText(const VectorObject* vector, int i) {
  const ExtValue* element = vector->element(i);
  return element && !element->isNull() ? element->getString() : SString();
}

void p_newFromVector(ExtValue* a, ExtValue* result) {
  const VectorObject* vector = VectorObject::fromObject(a[0].getObject(), true);
  // Longer vectors are accepted and their extra elements ignored.
  if (!vector || vector->size() < 3) {
    result->setNull();
    return;
  }
  // noFormat() makes the constructor parse the declaration that toVector stored. All slots are
  // read before the result is set, since the result may overwrite the cell that holds the vector.
  Geno* geno = new Geno(slotText(vector, 0), Geno::noFormat(), slotText(vector, 1), slotText(vector, 2));
  result->setObject(GenoObject::makeObject(geno));
}

// The header's 16 is the number of rows between it and the end marker. Rows without
// PARAM_INSTANCEMEMBER are the creating procedures, whose functions take no object.
constexpr ParamEntry genoTable[] = {
    {"Geno", 1, 16, "Geno",
     "All information about a single genotype.\nThis is a genetics-only object which does not contain any "
     "performance data. See also: Genotype class",
     0, nullptr, nullptr, nullptr},
    {"name", 0, PARAM_INSTANCEMEMBER, "Name", "s 0 40", 0, get_name, set_name, nullptr},
    {"rawgenotype", 0, PARAM_READONLY | PARAM_INSTANCEMEMBER, "Raw genotype", "s 1", 0, get_rawgenotype, nullptr,
     "Genotype, excluding the format specifier"},
    {"info", 0, PARAM_INSTANCEMEMBER, "Info", "s 1", 0, get_info, set_info, "Additional information or comments"},
    {"format", 0, PARAM_READONLY | PARAM_INSTANCEMEMBER, "Format", "s", 0, get_format, nullptr, "Genotype format"},
    {"genotype", 0, PARAM_READONLY | PARAM_INSTANCEMEMBER, "Genotype", "s 1", 0, get_genotype, nullptr,
     "Genes as a string of characters"},
    {"isValid", 0, PARAM_READONLY | PARAM_INSTANCEMEMBER | PARAM_DEPRECATED, "Valid", "d 0 1", 0, get_isValid, nullptr,
     "Use 'is_valid' instead of 'isValid'."},
    {"is_valid", 0, PARAM_INSTANCEMEMBER, "Validity", "d -1 1 -1", 0, get_isValid, set_is_valid,
     "0 = invalid genotype\n1 = valid genotype\n-1 = validity is not known. This is a transient state. The value "
     "of \"is_valid\" will never be -1 when read. It is safe to treat is_valid as boolean in statements like "
     "\"if (g.is_valid) ...\". Setting \"is_valid=-1\" will cause the validity to be checked again the next "
     "time it is read."},
    {"getConverted", 0, PARAM_READONLY | PARAM_INSTANCEMEMBER, "Get converted genotype", "p oGeno(s format)", 0,
     p_getConverted, nullptr, nullptr},
    {"getConvertedWithCheckpoints", 0, PARAM_READONLY | PARAM_INSTANCEMEMBER, "Get converted genotype",
     "p oGeno(s format)", 0, p_getConvertedWithCheckpoints, nullptr, "See also Model.newWithCheckpoints()"},
    {"f0genotype", 0, PARAM_READONLY | PARAM_INSTANCEMEMBER, "f0 genotype", "s 1", 0, get_f0genotype, nullptr,
     "converted to f0 genotype"},
    {"new", 0, 0, "create new empty object", "p oGeno()", 0, p_new, nullptr, nullptr},
    {"newFromString", 0, 0, "create new object from supplied string argument", "p oGeno(s genotype)", 0,
     p_newFromString, nullptr, nullptr},
    {"newFrom", 0, 0, "create new object", "p oGeno(s genotype,s format,s name,s description)", 0, p_newFrom,
     nullptr, nullptr},
    {"autoname", 0, PARAM_READONLY | PARAM_INSTANCEMEMBER, "Autogenerated name", "s", 0, get_autoname, nullptr,
     nullptr},
    {"toVector", 0, PARAM_READONLY | PARAM_INSTANCEMEMBER, "serialization support", "oVector", 0, get_toVector, nullptr,
     nullptr},
    {"newFromVector", 0, 0, "serialization support", "p oGeno(oVector)", 0, p_newFromVector, nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
// Stops the build when a row is added or removed without adjusting the header's count.
static_assert(paramFieldCountMatches(genoTable));

// Geno values must be readable back from serialized text.
[[maybe_unused]] const bool registered =
    (ExtValue::getSerializableClasses().push_back(&GenoObject::getStaticParam()), true);

}  // namespace

const ParamEntry* GenoObject::getParamTable() { return genoTable; }

Param& GenoObject::getStaticParam() {
  // A local static is ready even during static initialization, when the registration above already
  // calls this function.
  static Param param(genoTable);
  return param;
}

ParamInterface& GenoObject::getStaticParamInterface() { return getStaticParam(); }

ExtObject GenoObject::makeObject(Geno* geno) {
  // The count goes from 1 to 2 here and back to 1 below. Dropping the creator's reference first
  // would leave the Geno without an owner before the script reference exists. Call this once per
  // new Geno: a second call would give up a reference that belongs to someone else.
  ExtObject reference = ExtObject::refCounted(geno, &getStaticParam());
  geno->decref();  // the creator's reference; the count stays above 0
  return reference;
}

ExtObject GenoObject::wrapGeno(Geno* geno) {
  // The cast fixes the address as that of the DestrBase, the type that self casts back from.
  return geno->scriptAnchor.get(static_cast<DestrBase*>(geno), getStaticParam());
}

Geno* GenoObject::fromObject(const ExtValue& value, bool warn) {
  // Goes back through DestrBase, mirroring wrapGeno; a null target stays null through both casts.
  return static_cast<Geno*>(static_cast<DestrBase*>(ScriptHandle::targetOfShared(value, "Geno", warn)));
}
