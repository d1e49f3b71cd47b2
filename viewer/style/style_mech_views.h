// viewer/style/style_mech_views.h - the style scripts' reduced views MechPart and MechJoint of a body's mechanical parts and joints.
//
// Not the simulation's own classes of those names: fewer members, and the
// joint view adds the orientations a style draws a stick with.
#pragma once

class Orient;
struct MechJoint;
struct ParamEntry;

// Target: a MechPart.
const ParamEntry* styleMechPartTable();
// Target: a MechJoint.
const ParamEntry* styleMechJointTable();

// The joint's x axis along the line from part 1 to part 2, z towards the
// joint's reference axis; the absolute orientation when the parts are closer than 0.01.
Orient calculatedJointOrient(const MechJoint& joint);
