// script/classes/xyz_object.cpp - Pt3D_Ext, the script class XYZ: a 3D vector.
#include "script/classes/xyz_object.h"

#include "foundation/log/log.h"
#include "foundation/value/ext_value.h"
#include "foundation/param/member_offset.h"
#include "foundation/param/param.h"
#include "script/classes/orient_object.h"
#include "script/classes/vector_object.h"

namespace {

// An expired view reads and writes a scratch point instead of freed storage.
Pt3D& pointOf(void* object) {
  // The void pointer holds the address of the DestrBase part, so the cast goes through DestrBase
  // before it goes down to Pt3D_Ext.
  Pt3D_Ext* self = static_cast<Pt3D_Ext*>(static_cast<DestrBase*>(object));
  if (!self->isExpired()) return self->point;
  logPrintf("XYZ", "access", LOG_ERROR, "The object this XYZ belongs to was deleted");
  thread_local Pt3D scratch;
  // Reset on each call, so a value written through one expired view never shows up in a later
  // read. The reference returned is good until the next expired access on the same thread.
  scratch = Pt3D(0, 0, 0);
  return scratch;
}

// The result may share the cell of the last argument, so procedures write it
// only after reading their arguments.

template <double Pt3D::*coordinate>
void get_coordinate(void* object, ExtValue* result) {
  // Read through pointOf on each call, so an own point and a view take the same path and an
  // expired view reads as 0.
  result->setDouble(pointOf(object).*coordinate);
}

template <double Pt3D::*coordinate>
int set_coordinate(void* object, const ExtValue* value) {
  // The reference is taken once and used for both the comparison and the write, so an expired view
  // is reported once per assignment and the value lands in the scratch point.
  double& stored = pointOf(object).*coordinate;
  double requested = value->getDouble();
  bool changed = !(stored == requested);  // NaN always counts as a change
  stored = requested;
  return changed ? PSET_CHANGED : 0;
}

void p_new(ExtValue* a, ExtValue* result) {
  // Arguments lie in reverse: a[0] is the last one. For XYZ.new(1,2,3), a[2] is 1, a[1] is 2 and
  // a[0] is 3.
  result->setObject(Pt3D_Ext::newObject(Pt3D(a[2].getDouble(), a[1].getDouble(), a[0].getDouble())));
}

// A slot for which element() gives no value counts as 0, so a vector lacking one still makes a
// point.
double slotDouble(const VectorObject* vector, int i) {
  const ExtValue* element = vector->element(i);
  return element ? element->getDouble() : 0.0;
}

void p_newFromVector(ExtValue* a, ExtValue* result) {
  // The three coordinates are read into a Pt3D before result is written. With a single argument,
  // result may be the very cell that holds the vector, and writing it first could release the
  // vector while it is still being read.
  const VectorObject* vector = VectorObject::fromObject(a[0].getObject(), true);
  if (vector)
    result->setObject(Pt3D_Ext::newObject(Pt3D(slotDouble(vector, 0), slotDouble(vector, 1), slotDouble(vector, 2))));
  else
    result->setNull();
}

void p_clone(void* object, ExtValue*, ExtValue* result) {
  // The coordinates are copied into a new object with its own storage, so cloning a view gives an
  // XYZ that no longer depends on the view's owner.
  result->setObject(Pt3D_Ext::newObject(pointOf(object)));
}

void p_set(void* object, ExtValue* a, ExtValue* result) {
  // Copies the coordinates, not the reference: the two objects stay separate afterwards. When the
  // argument is no usable XYZ, fromObject has given null and this point keeps its value.
  if (Pt3D_Ext* other = Pt3D_Ext::fromObject(a[0])) pointOf(object) = other->point;
  result->setNull();
}

void p_set3(void* object, ExtValue* a, ExtValue* result) {
  // Same reversed order as in p_new: x comes from a[2] and z from a[0].
  pointOf(object) = Pt3D(a[2].getDouble(), a[1].getDouble(), a[0].getDouble());
  result->setNull();
}

void p_add(void* object, ExtValue* a, ExtValue* result) {
  if (Pt3D_Ext* other = Pt3D_Ext::fromObject(a[0])) pointOf(object) += other->point;
  result->setNull();
}

void p_sub(void* object, ExtValue* a, ExtValue* result) {
  if (Pt3D_Ext* other = Pt3D_Ext::fromObject(a[0])) pointOf(object) -= other->point;
  result->setNull();
}

void p_scale(void* object, ExtValue* a, ExtValue* result) {
  pointOf(object) *= a[0].getDouble();
  result->setNull();
}

void get_length(void* object, ExtValue* result) { result->setDouble(pointOf(object).length()); }

void p_normalize(void* object, ExtValue*, ExtValue* result) {
  pointOf(object).normalize();
  result->setNull();
}

void get_toString(void* object, ExtValue* result) {
  const Pt3D& p = pointOf(object);
  SString text("(");
  text += SString::valueOf(p.x);
  text += ",";
  text += SString::valueOf(p.y);
  text += ",";
  text += SString::valueOf(p.z);
  text += ")";
  result->setString(text);
}

void get_toVector(void* object, ExtValue* result) {
  result->setObject(VectorObject::makeDynamicObject(new VectorObject(pointOf(object))));
}

void p_rotate(void* object, ExtValue* a, ExtValue* result) {
  // The transformed point is written back over the original, so a view turns the storage it looks
  // at. Without a usable Orient the point stays as it was.
  if (Orient_Ext* o = Orient_Ext::fromObject(a[0])) pointOf(object) = o->orientation.transform(pointOf(object));
  result->setNull();
}

void p_revRotate(void* object, ExtValue* a, ExtValue* result) {
  if (Orient_Ext* o = Orient_Ext::fromObject(a[0])) pointOf(object) = o->orientation.revTransform(pointOf(object));
  result->setNull();
}

void p_get(void* object, ExtValue* a, ExtValue* result) {
  // One pointOf call serves all indexes, so an expired view logs its error even when the index is
  // out of range.
  const Pt3D& p = pointOf(object);
  switch (a[0].getInt()) {
    case 0: result->setDouble(p.x); break;
    case 1: result->setDouble(p.y); break;
    case 2: result->setDouble(p.z); break;
    default: result->setNull(); break;
  }
}

const char inPlaceHelp[] = "Note: it does not return a new object, just modifies the existing one";

// The order matters: x, y and z must stay the first three members, because
// XyzParam::getFieldThroughPointer takes the indexes 0 to 2 for them. The 18 in the first entry is
// the number of members between it and the closing null entry, so it changes with every member
// added or removed.
constexpr ParamEntry xyzTable[] = {
    {"XYZ", 1, 18, "XYZ", "3D vector", 0, nullptr, nullptr, nullptr},
    {"x", 0, PARAM_INSTANCEMEMBER, "x", "f", 0, get_coordinate<&Pt3D::x>, set_coordinate<&Pt3D::x>, nullptr},
    {"y", 0, PARAM_INSTANCEMEMBER, "y", "f", 0, get_coordinate<&Pt3D::y>, set_coordinate<&Pt3D::y>, nullptr},
    {"z", 0, PARAM_INSTANCEMEMBER, "z", "f", 0, get_coordinate<&Pt3D::z>, set_coordinate<&Pt3D::z>, nullptr},
    {"new", 0, 0, "create new XYZ object", "p oXYZ(f x,f y,f z)", 0, p_new, nullptr,
     "3D vectors objects can be also created using the (x,y,z) notation, i.e. var v=(1,2,3) is the same as "
     "var v=XYZ.new(1,2,3);"},
    {"newFromVector", 0, 0, "create new XYZ object", "p oXYZ(oVector)", 0, p_newFromVector, nullptr,
     "used for deserialization"},
    {"clone", 0, PARAM_READONLY | PARAM_INSTANCEMEMBER, "create new XYZ object copying the coordinates", "p oXYZ()", 0,
     p_clone, nullptr,
     "Note: copying object references does not create new objects. Use clone() if a new object is needed.\n\n"
     "Example:\nvar o1=(1,2,3), o2=o1, o3=o1.clone();\no1.y=9999;\n"
     "//o2 is now (1,9999,3), but o3 is still (1,2,3)"},
    {"set", 0, PARAM_INSTANCEMEMBER, "set (copy) coordinates from another XYZ object", "p(oXYZ)", 0, p_set, nullptr,
     nullptr},
    {"set3", 0, PARAM_INSTANCEMEMBER, "set individual 3 coordinates", "p(f x,f y,f z)", 0, p_set3, nullptr, nullptr},
    {"add", 0, PARAM_INSTANCEMEMBER, "add", "p(oXYZ)", 0, p_add, nullptr, inPlaceHelp},
    {"sub", 0, PARAM_INSTANCEMEMBER, "subtract", "p(oXYZ)", 0, p_sub, nullptr, inPlaceHelp},
    {"scale", 0, PARAM_INSTANCEMEMBER, "multiply by scalar", "p(f)", 0, p_scale, nullptr, nullptr},
    {"length", 0, PARAM_READONLY | PARAM_INSTANCEMEMBER, "length", "f", 0, get_length, nullptr, nullptr},
    {"normalize", 0, PARAM_INSTANCEMEMBER, "normalize", "p()", 0, p_normalize, nullptr,
     "scales the vector length to 1.0"},
    {"toString", 0, PARAM_READONLY | PARAM_INSTANCEMEMBER, "textual form", "s", 0, get_toString, nullptr, nullptr},
    {"toVector", 0, PARAM_READONLY | PARAM_INSTANCEMEMBER, "vector of [x,y,z]", "oVector", 0, get_toVector, nullptr,
     nullptr},
    {"rotate", 0, PARAM_INSTANCEMEMBER, "rotate using Orient object", "p(oOrient)", 0, p_rotate, nullptr, nullptr},
    {"revRotate", 0, PARAM_INSTANCEMEMBER, "reverse rotate using Orient object", "p(oOrient)", 0, p_revRotate, nullptr,
     nullptr},
    {"get", 0, PARAM_READONLY | PARAM_INSTANCEMEMBER, "get one of coordinates", "p f(d index)", 0, p_get, nullptr,
     "index 0 gives x, 1 gives y, 2 gives z; other indexes give null. "
     "This function makes XYZ objects indexable with brackets like a Vector: v[1] is the same as v.y"},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
// Stops the build when the member count in the first entry and the table's length disagree.
static_assert(paramFieldCountMatches(xyzTable));

// XYZ values must be readable back from serialized text.
[[maybe_unused]] const bool registered =
    (ExtValue::getSerializableClasses().push_back(&Pt3D_Ext::getStaticParam()), true);

// The class description: a coordinate lies where inPlace points, unless it is null.
class XyzParam final : public Param {
 public:
  XyzParam() : Param(xyzTable) {}
  // Lets a caller reach a coordinate without its getter: read the pointer at pointerPlace in the
  // object, then the double at fieldPlace behind it. For i = 1 that is inPlace and the offset of
  // y. A null pointer there means the getter or setter has to be used, since only they check for
  // expiry.
  bool getFieldThroughPointer(int i, char& letter, intptr_t& pointerPlace, intptr_t& fieldPlace) override {
    static constexpr intptr_t coordinates[] = {MEMBER_OFFSET(Pt3D, x), MEMBER_OFFSET(Pt3D, y), MEMBER_OFFSET(Pt3D, z)};
    // The indexes stand for x, y and z in xyzTable only, so a description that uses another table
    // is refused, as is each later member.
    if (getParamTable() != xyzTable || i < 0 || i > 2) return false;
    letter = 'f';
    pointerPlace = Pt3D_Ext::inPlaceOffset();
    fieldPlace = coordinates[i];
    return true;
  }
};

}  // namespace

const ParamEntry* Pt3D_Ext::getParamTable() { return xyzTable; }

Param& Pt3D_Ext::getStaticParam() {
  // Built on the first call rather than at program start, so the registration above can ask for it
  // during static initialization, whatever order the files are initialized in.
  static XyzParam param;
  return param;
}

// inPlace is private, so its offset has to be taken inside a member of the class.
intptr_t Pt3D_Ext::inPlaceOffset() { return MEMBER_OFFSET(Pt3D_Ext, inPlace); }

Pt3D_Ext* Pt3D_Ext::fromObject(const ExtValue& value, bool warn) {
  Pt3D_Ext* found = static_cast<Pt3D_Ext*>(static_cast<DestrBase*>(value.getObjectTarget("XYZ", warn)));
  // The type is checked first, by getObjectTarget; only a real XYZ is asked whether it expired.
  // The expiry error is logged even when warn is false.
  if (found && found->isExpired()) {
    logPrintf("XYZ", "fromObject", LOG_ERROR, "The object this XYZ belongs to was deleted");
    return nullptr;
  }
  return found;
}

ExtObject Pt3D_Ext::newObject(const Pt3D& p) { return ExtObject::refCounted(new Pt3D_Ext(p), &getStaticParam()); }

ExtObject Pt3D_Ext::makeObject(Pt3D_Ext* object) { return ExtObject::refCounted(object, &getStaticParam()); }

// The empty owner makes the constructor set inPlace to storage, so coordinates may be reached
// directly, with no expiry check.
ExtObject Pt3D_Ext::wrapPoint(Pt3D* storage) { return wrapPointOf(storage, ExtObject()); }

void Pt3D_Ext::wrapPointValue(ExtValue& out, Pt3D* storage) { out.setObject(wrapPoint(storage)); }

ExtObject Pt3D_Ext::wrapPointOf(Pt3D* storage, const ExtObject& owner) {
  // With a non-empty owner the constructor leaves inPlace null, which sends each coordinate access
  // through pointOf and its expiry check.
  return ExtObject::refCounted(new Pt3D_Ext(storage, owner), &getStaticParam());
}
