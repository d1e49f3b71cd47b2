// desktop/scriptgui/script_rectangle.h - RectObj, the script class Rectangle: an axis-aligned rectangle in GUI units.
//
// Every member that gives a Rectangle makes a new one; the receiver never changes.
#pragma once

#include "foundation/value/destr_base.h"
#include "foundation/value/ext_object.h"

class ExtValue;
class Param;

class RectObj : public DestrBase {
 public:
  RectObj(float x, float y, float width, float height) : x(x), y(y), width(width), height(height) {}

  // (x + m, y + m, width - 2m, height - 2m); a negative m grows it.
  RectObj inset(float m) const;
  // The largest rectangle of width/height = aspect centred in this one; an
  // empty one at the centre when aspect or the size is not positive.
  RectObj fitAspect(float aspect) const;

  static ExtObject makeValue(float x, float y, float width, float height);
  static ExtObject makeValue(const RectObj& r) { return makeValue(r.x, r.y, r.width, r.height); }
  // Null when value is no Rectangle.
  static RectObj* fromValue(const ExtValue& value);
  static Param& getStaticParam();

  float x, y, width, height;
};
