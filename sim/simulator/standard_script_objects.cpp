// sim/simulator/standard_script_objects.cpp - registerStandardScriptObjects, which shows the standard classes to a code's
// scripts.
#include "sim/simulator/standard_script_objects.h"

#include "foundation/param/param.h"
#include "script/classes/dictionary_object.h"
#include "script/classes/math_object.h"
#include "script/classes/message_catcher_object.h"
#include "script/classes/orient_object.h"
#include "script/classes/interface_object.h"
#include "script/classes/xyz_object.h"
#include "script/classes/ref_object.h"
#include "script/classes/string_object.h"
#include "script/classes/vector_object.h"
#include "script/vm_code.h"

// The code receives addresses, so each object must outlive every code it is added to. That is why
// math and string are function-local statics: they are built on the first call, reused by later
// ones and never tied to a single code. A plain local here would leave dangling pointers in the
// object list.
void registerStandardScriptObjects(VMCode& code) {
  static MathObject math;
  static StringObject string;
  code.addObject(&ParamVMObj::getClassObject().self);
  code.addObject(&math);
  code.addObject(&string);
  code.addObject(&VectorObject::getStaticParam());
  code.addObject(&DictionaryObject::getStaticParam());
  code.addObject(&Pt3D_Ext::getStaticParam());
  code.addObject(&Orient_Ext::getStaticParam());
  code.addObject(&ReferenceObj::getStaticParam());
  code.addObject(&MessageCatcherObj::getStaticParam());
}
