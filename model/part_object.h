// model/part_object.h - PartObject, the script class Part: the f0 Part fields of one Part of a Model.
//
// Part objects refer into their Model and keep a script-owned Model alive
// (model_element_ref.h). Fields are read and written directly; writing a
// rotation does not recompute the orientation.
#pragma once

#include "foundation/value/ext_object.h"

class Param;
class Part;

class PartObject {
 public:
  // The class description named "Part", made on first use.
  static Param& getStaticParam();
  static ExtObject wrap(Part* part);
};
