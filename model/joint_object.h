// model/joint_object.h - JointObject, the script class Joint: the f0 Joint fields (with delta) of one Joint.
//
// Joint objects are plain references into their Model (never counted).
#pragma once

#include "foundation/ext_object.h"

class Joint;
class Param;

class JointObject {
 public:
  // The class description named "Joint", made on first use.
  static Param& getStaticParam();
  static ExtObject wrap(Joint* joint);
};
