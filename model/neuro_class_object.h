// model/neuro_class_object.h - NeuroClassObject, the script class NeuroClass: a read-only view of one neuron class.
//
// For now it shows the class's names and description only; the classes live
// in the process-wide library, so references are never counted.
#pragma once

#include "foundation/value/ext_object.h"

class NeuroClass;
class Param;

class NeuroClassObject {
 public:
  static Param& getStaticParam();
  // A null class gives the empty (null) reference.
  static ExtObject wrap(NeuroClass* neuroClass);
};
