// desktop/scriptgui/script_rectangle.cpp - RectObj: the Rectangle table and its arithmetic.
#include "desktop/scriptgui/script_rectangle.h"

#include "foundation/param/param.h"
#include "foundation/param/param_entry.h"
#include "foundation/value/ext_value.h"

// The margin comes off both sides, hence twice from each size: 0, 0, 100, 50 inset by 10 gives 10,
// 10, 80, 30. Sizes are not clamped, so a margin above half the width makes it negative;
// fitAspect() turns such a rectangle into an empty one at its centre.
RectObj RectObj::inset(float m) const { return RectObj(x + m, y + m, width - 2 * m, height - 2 * m); }

RectObj RectObj::fitAspect(float aspect) const {
  // Guarded: otherwise width / aspect divides by zero or gives a negative size.
  if (!(aspect > 0) || !(width > 0) || !(height > 0)) return RectObj(x + width / 2, y + height / 2, 0, 0);
  // Tries the full height first and falls back to the full width if that is too wide. For 200 by
  // 100 at 0, 0, aspect 1 gives 50, 0, 100, 100; aspect 4 would need a width of 400, so it gives
  // 0, 25, 200, 50.
  float w = aspect * height, h = height;
  if (width < w) {
    w = width;
    h = width / aspect;
  }
  return RectObj(x + (width - w) / 2, y + (height - h) / 2, w, h);
}

namespace {

// Goes through DestrBase, as fromValue() does, because a void pointer must be cast back to the
// type it was made from before the downcast can adjust it.
RectObj* self(void* object) { return static_cast<RectObj*>(static_cast<DestrBase*>(object)); }

// The member pointer is a template argument, so each field gets its own plain function whose
// address fits in the table.
template <float RectObj::*field>
void getField(void* o, ExtValue* r) {
  r->setDouble(self(o)->*field);
}
// Narrows the script's double to float and reports a change even when the value is the same.
template <float RectObj::*field>
int setField(void* o, const ExtValue* v) {
  self(o)->*field = static_cast<float>(v->getDouble());
  return PSET_CHANGED;
}

float f(const ExtValue& v) { return static_cast<float>(v.getDouble()); }

// Arguments come last first.
void p_newFromXYWH(ExtValue* a, ExtValue* r) {
  // For newFromXYWH(1, 2, 3, 4), a[3] is 1 and a[0] is 4.
  r->setObject(RectObj::makeValue(f(a[3]), f(a[2]), f(a[1]), f(a[0])));
}
// Returns a new rectangle and leaves the one it is called on as it was.
void p_inset(void* o, ExtValue* a, ExtValue* r) { r->setObject(RectObj::makeValue(self(o)->inset(f(a[0])))); }
void p_fitAspect(void* o, ExtValue* a, ExtValue* r) {
  r->setObject(RectObj::makeValue(self(o)->fitAspect(f(a[0]))));
}

constexpr int IM = PARAM_INSTANCEMEMBER;

constexpr ParamEntry rectangleTable[] = {
    {"Rectangle", 1, 7, "Rectangle", "GUI Rectangle", 0, nullptr, nullptr, nullptr},
    {"x", 0, IM, "X position", "f", 0, getField<&RectObj::x>, setField<&RectObj::x>, nullptr},
    {"y", 0, IM, "Y position", "f", 0, getField<&RectObj::y>, setField<&RectObj::y>, nullptr},
    {"width", 0, IM, "Width", "f", 0, getField<&RectObj::width>, setField<&RectObj::width>, nullptr},
    {"height", 0, IM, "Height", "f", 0, getField<&RectObj::height>, setField<&RectObj::height>, nullptr},
    {"newFromXYWH", 0, 0, "Create from position and size", "p oRectangle(f x,f y,f width,f height)", 0,
     p_newFromXYWH, nullptr, nullptr},
    {"inset", 0, IM, "Shrink by margin", "p oRectangle(f inset)", 0, p_inset, nullptr,
     "Negative inset value extends the rectangle"},
    {"fitAspect", 0, IM, "Fit aspect inside rectangle", "p oRectangle(f aspect)", 0, p_fitAspect, nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
static_assert(paramFieldCountMatches(rectangleTable));

}  // namespace

// Built on the first call and kept until exit, since makeValue() hands its address to each object
// it wraps.
Param& RectObj::getStaticParam() {
  static Param param(rectangleTable);
  return param;
}

ExtObject RectObj::makeValue(float x, float y, float width, float height) {
  return ExtObject::refCounted(new RectObj(x, y, width, height), &getStaticParam());
}

// A null target stays null through both casts, so callers must check the result.
RectObj* RectObj::fromValue(const ExtValue& value) {
  return static_cast<RectObj*>(static_cast<DestrBase*>(value.getObjectTarget("Rectangle", false)));
}
