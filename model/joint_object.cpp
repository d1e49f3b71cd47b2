// model/joint_object.cpp - JointObject, the script class Joint: the f0 Joint fields (with delta) of one Joint.
#include "model/joint_object.h"

#include "model/model_element_ref.h"

#include "foundation/param/param.h"
#include "model/f0_tables.h"
#include "model/joint.h"
#include "model/script_table_internal.h"

Param& JointObject::getStaticParam() {
  static const std::vector<ParamEntry> table = renamedTable(f0JointTable, "Joint");
  static Param param(table.data());
  return param;
}

ExtObject JointObject::wrap(Joint* joint) { return ModelElementRef::refer(joint, joint->scriptAnchor, getStaticParam(), joint->owner); }
