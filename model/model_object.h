// model/model_object.h - ModelObject, the script class Model: a body-and-brain Model seen by scripts.
//
// A Model made by a script (or by an operation that makes a new Model) is
// reference counted: the script object keeps it alive. A Model owned
// elsewhere (a creature's) is seen through the handle of its anchor, which
// expires with the Model, so a stale value reads null with an error. Parts,
// Joints, NeuroDefs and checkpoints handed out keep a script-owned Model
// alive and expire with a native one (model_element_ref.h).
#pragma once

#include "foundation/value/ext_object.h"

class ExtValue;
class Model;
class Param;
class ParamInterface;

class ModelObject {
 public:
  // The class description, made on first use.
  static Param& getStaticParam();
  static ParamInterface& getStaticParamInterface();

  // The handle of a Model owned elsewhere (the same one on every call).
  static ExtObject wrapModel(Model* model);
  // A counted reference; the Model gains one reference (a new Model becomes
  // owned by its script objects).
  static ExtObject makeObject(Model* model);
  // The Model behind a value of class Model, else null (warning when asked).
  static Model* fromObject(const ExtValue& value, bool warn = true);
};
