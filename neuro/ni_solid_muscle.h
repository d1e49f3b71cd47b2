// neuro/ni_solid_muscle.h - NI_SolidMuscle, the muscle for solids "M".
#pragma once

#include "neuro/ni_muscle_r.h"

// "M": in ODE drives hinge axis a of a solid Joint across the Joint's x hinge
// limits; in the built-in engine it twists like "@". Axis 0 and axis 1 claim
// different bits, so one Joint can carry one muscle per axis.
class NI_SolidMuscle : public NI_MuscleR {
 public:
  NI_SolidMuscle();
  NeuroImpl* makeNew() override { return new NI_SolidMuscle; }
  bool lateinit() override;

 protected:
  int kinetrelAngle() const override { return 0; }
  double kinetrelRange() const override;
  int odeAxis() const override { return props.axis == 0 ? 0 : 1; }
  double odeTarget(double m) const override;
  // The body builder makes the solid hinge from the Joint's shape, not for a muscle.
  bool odeJointIsOwn() const override { return false; }
};
