// desktop/scriptgui/script_transform.cpp - TransformObj: the Transform table; each step is applied in the local frame.
#include "desktop/scriptgui/script_transform.h"

#include "foundation/param/param.h"
#include "foundation/param/param_entry.h"
#include "foundation/value/ext_value.h"

namespace {

// Goes back through DestrBase before the downcast, the route fromValue takes too; a straight cast
// from void* would skip any offset between base and derived object.
Transform2D& self(void* object) { return static_cast<TransformObj*>(static_cast<DestrBase*>(object))->transform; }
float f(const ExtValue& v) { return static_cast<float>(v.getDouble()); }

// Arguments come last first.
void p_new(ExtValue*, ExtValue* r) { r->setObject(TransformObj::makeValue(Transform2D())); }
void p_reset(void* o, ExtValue*, ExtValue* r) {
  // Overwrites the transform in place, so every script reference to this object sees the reset.
  self(o) = Transform2D();
  r->setNull();
}
void p_translate(void* o, ExtValue* a, ExtValue* r) {
  // With the last argument first, translate(10, 20) arrives as a[1] = 10 and a[0] = 20.
  self(o).translate(f(a[1]), f(a[0]));
  r->setNull();
}
void p_rotate(void* o, ExtValue* a, ExtValue* r) {
  self(o).rotate(f(a[0]));
  r->setNull();
}
void p_scale(void* o, ExtValue* a, ExtValue* r) {
  self(o).scale(f(a[1]), f(a[0]));
  r->setNull();
}

// Marks the members that work on an object through self(); "new" goes without it, as p_new gets no
// object pointer.
constexpr int IM = PARAM_INSTANCEMEMBER;

constexpr ParamEntry transformTable[] = {
    {"Transform", 1, 5, "Transform", "GUI Transform", 0, nullptr, nullptr, nullptr},
    {"new", 0, 0, "Create", "p oTransform()", 0, p_new, nullptr, nullptr},
    {"reset", 0, IM, "Reset transform", "p()", 0, p_reset, nullptr, nullptr},
    {"translate", 0, IM, "Translate", "p(f x,f y)", 0, p_translate, nullptr, nullptr},
    {"rotate", 0, IM, "Rotate", "p(f angle)", 0, p_rotate, nullptr, nullptr},
    {"scale", 0, IM, "Scale", "p(f x,f y)", 0, p_scale, nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
static_assert(paramFieldCountMatches(transformTable));

}  // namespace

Param& TransformObj::getStaticParam() {
  // Built on the first call and shared by every Transform value, which all point at it.
  static Param param(transformTable);
  return param;
}

ExtObject TransformObj::makeValue(const Transform2D& t) {
  // The new object holds its own copy of t, so later script changes don't reach the caller's
  // transform.
  return ExtObject::refCounted(new TransformObj(t), &getStaticParam());
}

TransformObj* TransformObj::fromValue(const ExtValue& value) {
  return static_cast<TransformObj*>(static_cast<DestrBase*>(value.getObjectTarget("Transform", false)));
}
