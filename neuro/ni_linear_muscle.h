// neuro/ni_linear_muscle.h - NI_LinearMuscle, the linear muscle "LMu".
#pragma once

#include "neuro/ni_muscle.h"

// "LMu": stretches its Joint along the muscle's axis (the Neuro's rotation
// turning the Joint's X axis) by up to half the rest length either way.
class NI_LinearMuscle : public NI_Muscle {
 public:
  NI_LinearMuscle();
  NeuroImpl* makeNew() override { return new NI_LinearMuscle; }
  void goPhysics() override;

 protected:
  void start() override;

 private:
  Pt3D restDelta;
  double restLength = 0;
  Orient muscleOrient = Orient::identity;
  double extension = 0;
};
