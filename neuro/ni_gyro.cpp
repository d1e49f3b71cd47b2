// neuro/ni_gyro.cpp - NI_Gyro, the stick tilt sensor "G".
#include "neuro/ni_gyro.h"

#include "model/joint.h"
#include "model/neuro.h"
#include "neuro/neuro_body.h"

bool NI_Gyro::lateinit() {
  // go() dereferences both Parts without testing them again.
  if (!neuro->joint || !neuro->joint->part1 || !neuro->joint->part2) return false;
  priority = 0;
  return true;
}

void NI_Gyro::go() {
  NeuroBody* body = getBody();
  Pt3D p1, p2;
  if (!body || !body->getPartPosition(*neuro->joint->part1, p1) || !body->getPartPosition(*neuro->joint->part2, p2))
    return;
  Pt3D d = p1 - p2;
  double length = d.length();
  // A difference of (3, 0, 4) gives 4 / 5 = 0.8; Parts at the same place give 0 instead of a
  // division by 0.
  setState(length < 1e-10 ? 0 : d.z / length);
}
