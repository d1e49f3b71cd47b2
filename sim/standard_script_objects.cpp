/*
 * Gives a code access to the built-in script classes and helper objects by adding the param object
 * of each to it.
 */
#include "sim/standard_script_objects.h"

#include "foundation/param.h"
#include "script/dictionary_object.h"
#include "script/math_object.h"
#include "script/message_catcher_obj.h"
#include "script/orient_ext.h"
#include "script/param_vm_obj.h"
#include "script/pt3d_ext.h"
#include "script/ref_object.h"
#include "script/string_object.h"
#include "script/vector_object.h"
#include "script/vm_code.h"

void registerStandardScriptObjects(VMCode& code) {
  // Static, so one pair is built on the first call and every code gets the same two addresses,
  // valid until program exit.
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
