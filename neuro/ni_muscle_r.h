// neuro/ni_muscle_r.h - NI_MuscleR, the base of the muscles that turn a Joint.
#pragma once

#include "neuro/ni_muscle.h"

// A rotational muscle turns its Joint about one angle of the joint record
// (built-in engine) or drives the angle of its ODE hinge or universal joint,
// followed across whole turns.
class NI_MuscleR : public NI_Muscle {
 public:
  void goPhysics() override;

 protected:
  using NI_Muscle::NI_Muscle;
  void start() override;

  // Built-in engine: the angle moved (0 twist about x, 2 bend about z) and
  // the half-width of its range about the start angle.
  virtual int kinetrelAngle() const = 0;
  virtual double kinetrelRange() const = 0;
  // ODE: the motor axis, the motor's target angle for smoothed state m, and
  // whether the ODE joint must have been made for this muscle.
  virtual int odeAxis() const { return 0; }
  virtual double odeTarget(double m) const = 0;
  virtual bool odeJointIsOwn() const { return true; }

 private:
  void goKinetrel(NeuroBody& body);
  void goOde(NeuroBody& body);

  Pt3D startRotation;
  double totalAngle = 0;
};
