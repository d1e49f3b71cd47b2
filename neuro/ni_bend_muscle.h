// neuro/ni_bend_muscle.h - NI_BendMuscle, the bend muscle "|".
#pragma once

#include "neuro/ni_muscle_r.h"

// "|": bends its Joint about z by up to ±π × r from where it started.
class NI_BendMuscle : public NI_MuscleR {
 public:
  NI_BendMuscle();
  NeuroImpl* makeNew() override { return new NI_BendMuscle; }

 protected:
  int kinetrelAngle() const override { return 2; }
  double kinetrelRange() const override;
  double odeTarget(double m) const override;
};
