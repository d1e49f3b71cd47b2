// model/joint_object.h - JointObject, the script class Joint: the f0 Joint fields (with delta) of one Joint.
//
// Joint objects refer into their Model and keep a script-owned Model alive (model_element_ref.h).
#pragma once

#include "foundation/value/ext_object.h"

class Joint;
class Param;

class JointObject {
 public:
  // The class description named "Joint", made on first use.
  static Param& getStaticParam();
  static ExtObject wrap(Joint* joint);
};
