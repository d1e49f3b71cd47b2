// neuro/ni_rot_muscle.h - NI_RotMuscle, the rotation muscle "@".
#pragma once

#include "neuro/ni_muscle_r.h"

// "@": twists its Joint about x by up to ±π from where it started.
class NI_RotMuscle : public NI_MuscleR {
 public:
  NI_RotMuscle();
  NeuroImpl* makeNew() override { return new NI_RotMuscle; }

 protected:
  int kinetrelAngle() const override { return 0; }
  double kinetrelRange() const override;
  double odeTarget(double m) const override;
};
