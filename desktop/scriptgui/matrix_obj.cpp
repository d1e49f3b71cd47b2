// desktop/scriptgui/matrix_obj.cpp - MatrixObj, the script class Matrix: its table of constructors and products.
#include "desktop/scriptgui/matrix_obj.h"

#include "foundation/param/param.h"
#include "foundation/value/ext_value.h"
#include "script/classes/xyz_object.h"
#include <cmath>

namespace {

// Returns a reference into the handle, not a copy. The matrix there is const, so members that
// change one work on a local copy.
const Matrix4& self(void* object) {
  return static_cast<MatrixObj*>(static_cast<DestrBase*>(object))->matrix;
}

void give(const Matrix4& matrix, ExtValue* result) { result->setObject(MatrixObj::makeValue(matrix)); }

// An XYZ's components, or one number for all three axes; looked up silently.
Vec3f scaleFactors(const ExtValue& value) {
  // The lookup is silent because a plain number is an ordinary argument here: 2 becomes {2, 2, 2}
  // without an error in the log.
  if (const Pt3D_Ext* p = Pt3D_Ext::fromObject(value, false)) return toVec3f(p->point);
  float s = float(value.getDouble());
  return {s, s, s};
}

void p_new(ExtValue*, ExtValue* result) { give(Matrix4(), result); }

// a[0]: angles in radians
void p_newRotation(ExtValue* a, ExtValue* result) {
  // If the argument is no XYZ, the identity matrix is still returned. The constructors here give a
  // matrix in either case, unlike add, mul, translate and rotate, which answer null.
  Matrix4 matrix;
  if (const Pt3D_Ext* p = Pt3D_Ext::fromObject(a[0])) matrix.setRotationXYZ(toVec3f(p->point));
  give(matrix, result);
}

// a[0]: translation
void p_newTranslation(ExtValue* a, ExtValue* result) {
  Matrix4 matrix;
  if (const Pt3D_Ext* p = Pt3D_Ext::fromObject(a[0])) matrix.setTranslation(toVec3f(p->point));
  give(matrix, result);
}

// a[0]: an XYZ or one number
void p_newScale(ExtValue* a, ExtValue* result) {
  Matrix4 matrix;
  // Scaling starts from the identity, so the factors end up alone on the diagonal.
  matrix.scale(scaleFactors(a[0]));
  give(matrix, result);
}

// a[0]: another matrix
void p_add(void* object, ExtValue* a, ExtValue* result) {
  // The other matrix belongs to the handle in a[0], so the sum is finished and copied into a new
  // object before the result is written.
  const MatrixObj* other = MatrixObj::fromValue(a[0]);
  if (other)
    give(Matrix4::add(self(object), other->matrix), result);
  else
    result->setNull();
}

// a[0]: another matrix
void p_mul(void* object, ExtValue* a, ExtValue* result) {
  const MatrixObj* other = MatrixObj::fromValue(a[0]);
  if (!other) {
    result->setNull();
    return;
  }
  Matrix4 product;
  // The object is the first factor and the argument the second. Matrix products do not commute, so
  // swapping them would change what scripts get.
  Matrix4::multiply(self(object), other->matrix, product);
  give(product, result);
}

// a[0]: translation
void p_translate(void* object, ExtValue* a, ExtValue* result) {
  const Pt3D_Ext* p = Pt3D_Ext::fromObject(a[0]);
  if (!p) {
    result->setNull();
    return;
  }
  // Works on a copy, which leaves the script's own matrix as it was.
  Matrix4 matrix = self(object);
  matrix.translate(toVec3f(p->point));
  give(matrix, result);
}

// a[1]: axis, a[0]: angle in radians. The axis is normalised; a zero axis turns nothing.
void p_rotate(void* object, ExtValue* a, ExtValue* result) {
  // Script arguments arrive last one first, so the axis, written first in a script, is a[1] and
  // the angle is a[0].
  const Pt3D_Ext* p = Pt3D_Ext::fromObject(a[1]);
  if (!p) {
    result->setNull();
    return;
  }
  Matrix4 matrix = self(object);
  // The length is taken in double precision and brings the axis to length one: (0, 3, 4) has
  // length 5 and becomes (0, 0.6, 0.8). The test below also keeps a zero axis from dividing by
  // zero, and the unturned copy is returned.
  double length = std::sqrt(p->point.x * p->point.x + p->point.y * p->point.y + p->point.z * p->point.z);
  if (length > 0) matrix.rotate(float(a[0].getDouble()), toVec3f(p->point * (1 / length)));
  give(matrix, result);
}

// a[0]: an XYZ or one number
void p_scale(void* object, ExtValue* a, ExtValue* result) {
  // There is no null answer here, because scaleFactors turns whatever is not an XYZ into a number.
  Matrix4 matrix = self(object);
  matrix.scale(scaleFactors(a[0]));
  give(matrix, result);
}

// The type strings list arguments in script order, the reverse of their index in a[]. The 9 counts
// the member rows and has to follow any change to them.
constexpr ParamEntry matrixTable[] = {
    {"Matrix", 1, 9, "Matrix", "4x4 Marix object", 0, nullptr, nullptr, nullptr},
    {"new", 0, 0, "create identity matrix", "poMatrix()", 0, p_new, nullptr, nullptr},
    {"newRotation", 0, 0, "create rotation matrix", "poMatrix(oXYZ angles)", 0, p_newRotation, nullptr, nullptr},
    {"newTranslation", 0, 0, "create translation matrix", "poMatrix(oXYZ translation)", 0, p_newTranslation,
     nullptr, nullptr},
    {"newScale", 0, 0, "create scaling matrix", "poMatrix(oXYZ angles)", 0, p_newScale, nullptr, nullptr},
    {"add", 0, PARAM_INSTANCEMEMBER, "add matrix", "poMatrix(oMatrix another matrix)", 0, p_add, nullptr, nullptr},
    {"mul", 0, PARAM_INSTANCEMEMBER, "multiply by matrix", "poMatrix(oMatrix another matrix)", 0, p_mul, nullptr,
     nullptr},
    {"translate", 0, PARAM_INSTANCEMEMBER, "translate by vector", "poMatrix(oXYZ translation)", 0, p_translate,
     nullptr, nullptr},
    {"rotate", 0, PARAM_INSTANCEMEMBER, "rotate by any axis", "poMatrix(oXYZ axis,f angle)", 0, p_rotate, nullptr,
     nullptr},
    {"scale", 0, PARAM_INSTANCEMEMBER, "scale by x/y/z factors", "poMatrix(oXYZ scale)", 0, p_scale, nullptr,
     nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
static_assert(paramFieldCountMatches(matrixTable));

}  // namespace

// The static is built on the first call and shared by the handles made afterwards.
Param& MatrixObj::getStaticParam() {
  static Param param(matrixTable);
  return param;
}

ExtObject MatrixObj::makeValue(const Matrix4& matrix) {
  return ExtObject::refCounted(new MatrixObj(matrix), &getStaticParam());
}

// A failed lookup gives null, and the casts keep it null, so callers need to test the result.
MatrixObj* MatrixObj::fromValue(const ExtValue& value, bool warn) {
  return static_cast<MatrixObj*>(static_cast<DestrBase*>(value.getObjectTarget("Matrix", warn)));
}
