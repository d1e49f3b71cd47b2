// model/part_object.cpp - PartObject, the script class Part: the f0 Part fields of one Part of a Model.
#include "model/part_object.h"

#include "model/model_element_ref.h"

#include "foundation/param/param.h"
#include "model/f0_tables.h"
#include "model/part.h"
#include "model/script_table_internal.h"

Param& PartObject::getStaticParam() {
  static const std::vector<ParamEntry> table = renamedTable(f0PartTable, "Part");
  static Param param(table.data());
  return param;
}

ExtObject PartObject::wrap(Part* part) { return ModelElementRef::refer(part, part->scriptAnchor, getStaticParam(), part->owner); }
