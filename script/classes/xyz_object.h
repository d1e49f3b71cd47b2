// script/classes/xyz_object.h - Pt3D_Ext, the script class XYZ: a 3D vector.
//
// `point` is where every member reads and writes. For an object of its own it
// is the object's storage; for a view it is a Pt3D that another object owns
// (a native field, an axis of an Orient). A view made from a script Orient
// holds a counted reference to it, so the axis outlives nothing it points
// into; a view onto a native field relies on that field's owner outliving it.
// Views are counted objects too: the class never fakes an object address.
#pragma once

#include "foundation/value/destr_base.h"
#include "foundation/value/ext_object.h"
#include "foundation/math/pt3d.h"
#include <cstdint>

class ExtValue;
class Param;
struct ParamEntry;

class Pt3D_Ext final : public DestrBase {
 public:
  Pt3D_Ext() : point(own), inPlace(&own) {}
  explicit Pt3D_Ext(const Pt3D& p) : own(p), point(own), inPlace(&own) {}
  // A view onto storage; owner (may be empty) is kept referenced while the view lives.
  Pt3D_Ext(Pt3D* storage, const ExtObject& owner)
      : point(*storage), owner(owner), inPlace(owner.isEmpty() ? storage : nullptr) {}

  // A view whose owner lost its native target points into freed storage.
  bool isExpired() const override { return owner.isExpired(); }

 private:
  Pt3D own;

 public:
  Pt3D& point;

 private:
  ExtObject owner;
  // &point when a coordinate is always read and set there (an own point, a
  // view with no owner to outlive); null for a view whose owner may expire,
  // which only the coordinates' getters and setters check.
  Pt3D* const inPlace;

 public:
  // Where inPlace lies in the object.
  static intptr_t inPlaceOffset();
  static const ParamEntry* getParamTable();
  // The process-wide class description, made on first use.
  static Param& getStaticParam();
  // The XYZ behind a value, else null (with "%s object expected, %s found" when warn is set;
  // an expired view gives null with an error).
  static Pt3D_Ext* fromObject(const ExtValue& value, bool warn = true);
  // A counted XYZ holding a copy of p.
  static ExtObject newObject(const Pt3D& p);
  // A counted reference to an existing object (its count raised by one).
  static ExtObject makeObject(Pt3D_Ext* object);
  // A view onto native storage whose owner outlives every use of the view.
  static ExtObject wrapPoint(Pt3D* storage);
  static void wrapPointValue(ExtValue& out, Pt3D* storage);
  // A view onto storage inside owner, which the view keeps alive.
  static ExtObject wrapPointOf(Pt3D* storage, const ExtObject& owner);
};
