// script/classes/orient_object.h - Orient_Ext, the script class Orient: a 3D orientation stored as a 3x3 matrix.
//
// `orientation` is where every member reads and writes: the object's own
// storage, or for a view an Orient that another object owns (which must
// outlive the view). The axis members x, y, z give XYZ views onto the axes
// that keep a counted Orient alive (see pt3d_ext.h).
#pragma once

#include "foundation/value/destr_base.h"
#include "foundation/value/ext_object.h"
#include "foundation/math/orient.h"

class ExtValue;
class Param;
struct ParamEntry;

class Orient_Ext : public DestrBase {
 public:
  Orient_Ext() : orientation(own) {}
  explicit Orient_Ext(const Orient& o) : own(o), orientation(own) {}
  // A view onto storage inside owner (may be empty), kept referenced while the view lives.
  Orient_Ext(Orient* storage, const ExtObject& owner) : orientation(*storage), owner(owner) {}

  // A view whose owner lost its native target points into freed storage.
  bool isExpired() const override { return owner.isExpired(); }

 private:
  Orient own = Orient::identity;

 public:
  Orient& orientation;

 private:
  ExtObject owner;

 public:

  static const ParamEntry* getParamTable();
  // The process-wide class description, made on first use.
  static Param& getStaticParam();
  // The Orient behind a value, else null with "%s object expected, %s found" (an
  // expired view gives null with an error).
  static Orient_Ext* fromObject(const ExtValue& value);
  // A counted Orient holding a copy of o.
  static ExtObject newObject(const Orient& o);
  // A counted reference to an existing object (its count raised by one).
  static ExtObject makeObject(Orient_Ext* object);
  // A view onto native storage whose owner outlives every use of the view.
  static ExtObject wrapOrient(Orient* storage);
  // A view onto storage inside owner, which the view keeps referenced.
  static ExtObject wrapOrientOf(Orient* storage, const ExtObject& owner);
};
