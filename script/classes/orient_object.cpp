// script/classes/orient_object.cpp - Orient_Ext, the script class Orient: a 3D orientation as a 3x3 matrix.
#include "script/classes/orient_object.h"

#include "foundation/log/log.h"
#include "foundation/value/ext_value.h"
#include "foundation/param/param.h"
#include "script/classes/xyz_object.h"
#include "script/classes/vector_object.h"

namespace {

// Implements the script class Orient, whose objects hold an orientation of their own or are views
// of one stored elsewhere. Script pointers are DestrBase addresses, so casts go through that type
// before reaching Orient_Ext. Procedures mostly reach the called object through orientOf and
// Orient arguments through fromObject; both check for an expired view, the first falling back to
// scratch storage and the second returning null. Arguments arrive last first. Results are packed
// into new counted objects sharing one static Param, which is also registered at start-up for
// reading serialized values.
Orient_Ext* self(void* object) { return static_cast<Orient_Ext*>(static_cast<DestrBase*>(object)); }
// An expired view reads and writes a scratch orientation instead of freed storage.
Orient& orientOf(void* object) {
  Orient_Ext* o = self(object);
  if (!o->isExpired()) return o->orientation;
  logPrintf("Orient", "access", LOG_ERROR, "The object this Orient belongs to was deleted");
  thread_local Orient scratch;
  // Reset at each access, so nothing written through one expired view shows up in a later read. A
  // procedure should therefore call orientOf once and keep the reference; a second call would wipe
  // what it wrote. Being thread_local, the scratch is not shared between threads.
  scratch = Orient::identity;
  return scratch;
}

// The result may share the cell of the last argument, so procedures write it
// only after reading their arguments.

template <Pt3D Orient::*axis, double Pt3D::*coordinate>
void get_element(void* object, ExtValue* result) {
  // The two member pointers pick the element: with &Orient::y and &Pt3D::z this reads y.z, the
  // script's field yz.
  result->setDouble(orientOf(object).*axis.*coordinate);
}

template <Pt3D Orient::*axis, double Pt3D::*coordinate>
int set_element(void* object, const ExtValue* value) {
  double& stored = orientOf(object).*axis.*coordinate;
  double requested = value->getDouble();
  bool changed = !(stored == requested);  // NaN always counts as a change
  // Stored even when no change is reported: 0.0 and -0.0 compare equal but are different values.
  stored = requested;
  return changed ? PSET_CHANGED : 0;
}

// The view keeps this Orient alive when it is counted. An Orient referenced
// without counting (count 0) belongs to native code, which must outlive the
// view; counting it here would delete it when the view goes.
template <Pt3D Orient::*axis>
void get_axis(void* object, ExtValue* result) {
  Orient_Ext* o = self(object);
  ExtObject owner;
  if (o->getRefCount() > 0) owner = Orient_Ext::makeObject(o);
  // Points at the axis inside this matrix, not at a copy, so writing o.x.y from a script changes
  // element xy of o.
  result->setObject(Pt3D_Ext::wrapPointOf(&(o->orientation.*axis), owner));
}

void p_new(ExtValue*, ExtValue* result) {
  result->setObject(Orient_Ext::newObject(Orient::identity));
}

double slotDouble(const VectorObject* vector, int i) {
  const ExtValue* element = vector->element(i);
  // An empty slot counts as 0.
  return element ? element->getDouble() : 0.0;
}

Pt3D slotPoint(const VectorObject* vector, int first) {
  return Pt3D(slotDouble(vector, first), slotDouble(vector, first + 1), slotDouble(vector, first + 2));
}

// Takes nine numbers, three per axis: slots 0 to 2 are x, 3 to 5 are y, 6 to 8 are z. They are
// used as given, without orthonormalizing, so a matrix saved by get_toVector comes back unaltered.
// An argument that is no Vector gives null.
void p_newFromVector(ExtValue* a, ExtValue* result) {
  const VectorObject* vector = VectorObject::fromObject(a[0].getObject(), true);
  if (vector)
    result->setObject(
        Orient_Ext::newObject(Orient(slotPoint(vector, 0), slotPoint(vector, 3), slotPoint(vector, 6))));
  else
    result->setNull();
}

void get_toVector(void* object, ExtValue* result) {
  const Orient& o = orientOf(object);
  VectorObject* vector = new VectorObject();
  // The counted reference is made before filling, so the vector has an owner from the start.
  ExtObject reference = VectorObject::makeDynamicObject(vector);
  // The order xx, xy, xz, yx and so on is what p_newFromVector expects; change both together.
  for (const Pt3D* axis : {&o.x, &o.y, &o.z})
    for (double value : {axis->x, axis->y, axis->z}) vector->add(ExtValue(value));
  result->setObject(reference);
}

void p_clone(void* object, ExtValue*, ExtValue* result) {
  // Built from the value, so the clone of a view is an independent orientation and later changes
  // to either do not reach the other.
  result->setObject(Orient_Ext::newObject(orientOf(object)));
}

void p_set(void* object, ExtValue* a, ExtValue* result) {
  // With an unsuitable or expired argument the orientation is left as it was; the procedure
  // returns null in either case.
  if (Orient_Ext* other = Orient_Ext::fromObject(a[0])) orientOf(object) = other->orientation;
  result->setNull();
}

void p_reset(void* object, ExtValue*, ExtValue* result) {
  orientOf(object) = Orient::identity;
  result->setNull();
}

void p_rotate3(void* object, ExtValue* a, ExtValue* result) {
  // For rotate3(x,y,z) the x angle is a[2], y is a[1] and z is a[0].
  orientOf(object).rotate(Pt3D(a[2].getDouble(), a[1].getDouble(), a[0].getDouble()));
  result->setNull();
}

void p_rotate(void* object, ExtValue* a, ExtValue* result) {
  Orient& o = orientOf(object);
  // o is both source and destination, and other may be the same object too, so transformOrient has
  // to cope with being given one matrix in several roles.
  if (Orient_Ext* other = Orient_Ext::fromObject(a[0])) other->orientation.transformOrient(o, o);
  result->setNull();
}

void p_revRotate(void* object, ExtValue* a, ExtValue* result) {
  Orient& o = orientOf(object);
  // The counterpart of p_rotate, using the reverse transform, with the same overlap of source and
  // destination.
  if (Orient_Ext* other = Orient_Ext::fromObject(a[0])) other->orientation.revTransformOrient(o, o);
  result->setNull();
}

void p_lookAt(void* object, ExtValue* a, ExtValue* result) {
  Pt3D_Ext* direction = Pt3D_Ext::fromObject(a[1]);
  Pt3D_Ext* up = Pt3D_Ext::fromObject(a[0]);
  // Both arguments are looked up before this test, so each gets its own type check; if either
  // fails, the orientation does not change.
  if (direction && up) orientOf(object).lookAtDir(direction->point, up->point);
  result->setNull();
}

void p_normalize(void* object, ExtValue*, ExtValue* result) {
  // Element writes and newFromVector accept arbitrary numbers, so the axes may have lost unit
  // length or right angles; this is how a script restores them.
  orientOf(object).orthonormalize();
  result->setNull();
}

// amount is the share of first: 1 gives first, 0 gives second, and 0.25 between (1,0,0) and
// (0,1,0) gives (0.25,0.75,0). It is not limited to 0..1, so 2 gives 2 * first - second.
Pt3D blend(const Pt3D& first, const Pt3D& second, double amount) {
  return first * amount + second * (1 - amount);
}

void p_between2(void* object, ExtValue* a, ExtValue* result) {
  Orient_Ext* first = Orient_Ext::fromObject(a[2]);
  // Looked up only if the first Orient was accepted; a null here covers both failures and leaves
  // the target unchanged.
  Orient_Ext* second = first ? Orient_Ext::fromObject(a[1]) : nullptr;
  if (second) {
    double amount = a[0].getDouble();
    const Orient& o1 = first->orientation;
    const Orient& o2 = second->orientation;
    // Computed aside: this orientation may be o1 or o2.
    Orient mixed(blend(o1.x, o2.x, amount), blend(o1.y, o2.y, amount), blend(o1.z, o2.z, amount));
    Orient& o = orientOf(object);
    o = mixed;
    // Mixing axis by axis does not keep them unit length: halfway between (1,0,0) and (0,1,0) is
    // (0.5,0.5,0), about 0.71 long.
    o.orthonormalize();
  }
  result->setNull();
}

void p_betweenOV(void* object, ExtValue* a, ExtValue* result) {
  Orient_Ext* first = Orient_Ext::fromObject(a[2]);
  Pt3D_Ext* vector = first ? Pt3D_Ext::fromObject(a[1]) : nullptr;
  if (vector) {
    Orient& o = orientOf(object);
    // Only x is replaced; y and z stay those of the calling object until the next line adjusts the
    // axes to each other. first may be this same object, as blend returns its result by value
    // before the assignment.
    o.x = blend(first->orientation.x, vector->point, a[0].getDouble());
    o.orthonormalize();
  }
  result->setNull();
}

// Rotates first, then shifts by center. With an identity orientation, point (1,0,0) and center
// (5,0,0) give (6,0,0).
void p_localToWorld(void* object, ExtValue* a, ExtValue* result) {
  Pt3D_Ext* point = Pt3D_Ext::fromObject(a[1]);
  Pt3D_Ext* center = point ? Pt3D_Ext::fromObject(a[0]) : nullptr;
  if (center)
    result->setObject(Pt3D_Ext::newObject(orientOf(object).transform(point->point) + center->point));
  else
    result->setNull();
}

void p_worldToLocal(void* object, ExtValue* a, ExtValue* result) {
  Pt3D_Ext* point = Pt3D_Ext::fromObject(a[1]);
  Pt3D_Ext* center = point ? Pt3D_Ext::fromObject(a[0]) : nullptr;
  // Undoes p_localToWorld in the opposite order, so the shift is removed before the reverse
  // rotation: (6,0,0) with center (5,0,0) becomes (1,0,0) for an identity orientation.
  if (center)
    result->setObject(Pt3D_Ext::newObject(orientOf(object).revTransform(point->point - center->point)));
  else
    result->setNull();
}

void get_angles(void* object, ExtValue* result) {
  result->setObject(Pt3D_Ext::newObject(orientOf(object).getAngles()));
}

void get_toString(void* object, ExtValue* result) {
  // The temporary XYZ object is held by this value while its text is made; the result is that text
  // after the prefix "Orient@", so it shows angles and not the nine elements.
  ExtValue angles(Pt3D_Ext::newObject(orientOf(object).getAngles()));
  SString text("Orient@");
  text += angles.getString();
  result->setString(text);
}

// Builds the description and both accessors from the same two tokens, so they cannot disagree;
// only id is given separately and has to match, e.g. "xy" with x, y.
#define ORIENT_ELEMENT(id, axis, coordinate)                                                             \
  {                                                                                                      \
    id, 1, 0x100, "orientation." #axis "." #coordinate, "f", 0, get_element<&Orient::axis, &Pt3D::coordinate>, \
        set_element<&Orient::axis, &Pt3D::coordinate>, nullptr                                           \
  }

// The first row's 29 is made up of 9 elements, 3 axes and 17 further members; adjust it when a row
// comes or goes.
constexpr ParamEntry orientTable[] = {
    {"Orient", 1, 29, "Orient", "3D orientation, stored as 3x3 matrix.", 0, nullptr, nullptr, nullptr},
    ORIENT_ELEMENT("xx", x, x),
    ORIENT_ELEMENT("xy", x, y),
    ORIENT_ELEMENT("xz", x, z),
    ORIENT_ELEMENT("yx", y, x),
    ORIENT_ELEMENT("yy", y, y),
    ORIENT_ELEMENT("yz", y, z),
    ORIENT_ELEMENT("zx", z, x),
    ORIENT_ELEMENT("zy", z, y),
    ORIENT_ELEMENT("zz", z, z),
    {"x", 0, PARAM_READONLY | PARAM_INSTANCEMEMBER, "x vector", "oXYZ", 0, get_axis<&Orient::x>, nullptr, nullptr},
    {"y", 0, PARAM_READONLY | PARAM_INSTANCEMEMBER, "y vector", "oXYZ", 0, get_axis<&Orient::y>, nullptr, nullptr},
    {"z", 0, PARAM_READONLY | PARAM_INSTANCEMEMBER, "z vector", "oXYZ", 0, get_axis<&Orient::z>, nullptr, nullptr},
    {"new", 0, 0, "create new Orient object", "p oOrient()", 0, p_new, nullptr, nullptr},
    {"newFromVector", 0, 0, "create new Orient object", "p oOrient(oVector)", 0, p_newFromVector, nullptr, nullptr},
    {"toVector", 0, PARAM_READONLY | PARAM_INSTANCEMEMBER, "vector representation", "oVector", 0, get_toVector, nullptr,
     "for serialization"},
    {"clone", 0, PARAM_INSTANCEMEMBER, "create new Orient object", "p oOrient()", 0, p_clone, nullptr, nullptr},
    {"set", 0, PARAM_INSTANCEMEMBER, "copy from another Orient object", "p(oOrient)", 0, p_set, nullptr, nullptr},
    {"reset", 0, PARAM_INSTANCEMEMBER, "set identity matrix", "p()", 0, p_reset, nullptr, nullptr},
    {"rotate3", 0, PARAM_INSTANCEMEMBER, "rotate around 3 axes", "p(f x,f y,f z)", 0, p_rotate3, nullptr, nullptr},
    {"rotate", 0, PARAM_INSTANCEMEMBER, "rotate using Orient object", "p(oOrient)", 0, p_rotate, nullptr, nullptr},
    {"revRotate", 0, PARAM_INSTANCEMEMBER, "reverse rotate using Orient object", "p(oOrient)", 0, p_revRotate, nullptr,
     nullptr},
    {"lookAt", 0, PARAM_INSTANCEMEMBER, "calculate rotation from 2 vectors", "p(oXYZ direction,oXYZ up)", 0, p_lookAt,
     nullptr, nullptr},
    {"normalize", 0, PARAM_INSTANCEMEMBER, "normalize", "p()", 0, p_normalize, nullptr, nullptr},
    {"between2", 0, PARAM_INSTANCEMEMBER, "interpolate orientation", "p(oOrient,oOrient,f amount)", 0, p_between2,
     nullptr,
     "The calling Orient receives the orientation interpolated from 2 input orientations.\n"
     "Example:\nvar o1=Orient.new(), o2=Orient.new(), o3=Orient.new();\no2.rotate3(0,Math.pi/2,0);\n"
     "o3.between2(o1,o2,0); // o3 equals o2\no3.between2(o1,o2,1); // o3 equals o1\n"
     "o3.between2(o1,o2,0.5); // o3 is halfway between o1 and o2"},
    {"betweenOV", 0, PARAM_INSTANCEMEMBER, "interpolate orientation", "p(oOrient,oXYZ,f amount)", 0, p_betweenOV,
     nullptr,
     "Like between2(), but the second Orient is composed of the supplied XYZ vector (X component) and Y Z "
     "vectors from the calling object.\n"
     "Example:\nvar o=Orient.new();\no.betweenOV(o,(0,1,0),0); // o.x points along (0,1,0) now"},
    {"localToWorld", 0, PARAM_INSTANCEMEMBER, "transform coordinates", "p oXYZ(oXYZ point,oXYZ center)", 0,
     p_localToWorld, nullptr, nullptr},
    {"worldToLocal", 0, PARAM_INSTANCEMEMBER, "transform coordinates", "p oXYZ(oXYZ point,oXYZ center)", 0,
     p_worldToLocal, nullptr, nullptr},
    {"angles", 0, PARAM_READONLY | PARAM_INSTANCEMEMBER, "Euler angles representation", "oXYZ", 0, get_angles, nullptr,
     nullptr},
    {"toString", 0, PARAM_READONLY | PARAM_INSTANCEMEMBER, "textual form", "s", 0, get_toString, nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
static_assert(paramFieldCountMatches(orientTable));

#undef ORIENT_ELEMENT

// Orient values must be readable back from serialized text.
[[maybe_unused]] const bool registered =
    (ExtValue::getSerializableClasses().push_back(&Orient_Ext::getStaticParam()), true);

}  // namespace

const ParamEntry* Orient_Ext::getParamTable() { return orientTable; }

Param& Orient_Ext::getStaticParam() {
  // Created on first use, which matters because the registration above calls this during static
  // initialization. The table is constexpr, so it is ready by then.
  static Param param(orientTable);
  return param;
}

// Null stands for a value that is no Orient as well as for an expired view, so callers have to
// test the result before touching the orientation.
Orient_Ext* Orient_Ext::fromObject(const ExtValue& value) {
  Orient_Ext* found = static_cast<Orient_Ext*>(static_cast<DestrBase*>(value.getObjectTarget("Orient", true)));
  if (found && found->isExpired()) {
    logPrintf("Orient", "fromObject", LOG_ERROR, "The object this Orient belongs to was deleted");
    return nullptr;
  }
  return found;
}

ExtObject Orient_Ext::newObject(const Orient& o) {
  return ExtObject::refCounted(new Orient_Ext(o), &getStaticParam());
}

// Adds a counted reference to an existing object. Do not use it on an Orient that native code owns
// without counting: the object would be deleted when this reference goes.
ExtObject Orient_Ext::makeObject(Orient_Ext* object) { return ExtObject::refCounted(object, &getStaticParam()); }

// Passes an empty owner, so the view holds nothing that keeps storage alive; the caller has to see
// to its lifetime.
ExtObject Orient_Ext::wrapOrient(Orient* storage) { return wrapOrientOf(storage, ExtObject()); }

// The view refers to storage in place, and owner should be a reference that keeps the object
// containing it alive.
ExtObject Orient_Ext::wrapOrientOf(Orient* storage, const ExtObject& owner) {
  return ExtObject::refCounted(new Orient_Ext(storage, owner), &getStaticParam());
}
