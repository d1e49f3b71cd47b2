// desktop/scriptgui/script_transform.h - TransformObj, the script class Transform: a 2D affine transform for a control.
#pragma once

#include "desktop/base/transform2d.h"
#include "foundation/value/destr_base.h"
#include "foundation/value/ext_object.h"

class ExtValue;
class Param;

class TransformObj : public DestrBase {
 public:
  explicit TransformObj(const Transform2D& t = Transform2D()) : transform(t) {}

  static ExtObject makeValue(const Transform2D& t);
  // Null when value is no Transform.
  static TransformObj* fromValue(const ExtValue& value);
  static Param& getStaticParam();

  Transform2D transform;
};
