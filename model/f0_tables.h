// model/f0_tables.h - the property tables of the f0 lines (m:, p:, j:, n:, c:) and the element property views.
//
// Each table describes the fields of one line kind: ids, names, ranges and
// defaults. Reading an f0 line sets an element's fields through its table;
// writing one lists them. Fields flagged PARAM_NAMEOPTIONAL may be given
// without their id right after the field before them.
#pragma once

#include "foundation/param/param.h"
#include "foundation/param/param_entry.h"
#include "foundation/text/sstring.h"

class Part;
class Joint;
class Neuro;

// The record a c: line describes: an input of Neuro n1 from Neuro n2.
struct F0Connection {
  int32_t n1 = -1;
  int32_t n2 = -1;
  double w = 1.0;
  SString i;
};

extern const ParamEntry f0ModelTable[];
extern const ParamEntry f0PartTable[];
// Recommended volume range of solid Parts (reference Parts and genetic operators).
extern const ParamEntry f0PartVolumeTable[];
// With the delta fields rx..dz after p2.
extern const ParamEntry f0JointTable[];
extern const ParamEntry f0JointNoDeltaTable[];
extern const ParamEntry f0NeuroTable[];
extern const ParamEntry f0ConnectionTable[];
// Element properties that converters and operators set by id.
extern const ParamEntry f0PartExtraTable[];
extern const ParamEntry f0JointExtraTable[];
extern const ParamEntry f0NeuroExtraTable[];

// Property views bound to one element.
void initPartParam(Param& param, Part* part);
// Through the delta table when the Joint uses delta.
void initJointParam(Param& param, Joint* joint);
void initNeuroParam(Param& param, Neuro* neuro);
void initNeuroExtraParam(Param& param, Neuro* neuro);
void initPartExtraParam(Param& param, Part* part);
void initJointExtraParam(Param& param, Joint* joint);
