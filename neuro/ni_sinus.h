// neuro/ni_sinus.h - NI_Sinus, the sine generator "Sin".
#pragma once

#include "neuro/neuro_impl.h"

// "Sin": sin of a phase that advances by f0 plus the weighted input sum per step.
class NI_Sinus : public NeuroImpl {
 public:
  struct Properties {
    double f0;  // "f0": base frequency, radians per step
    double t;   // "t": start phase (the phase is never wrapped)
  };

  NI_Sinus();
  NeuroImpl* makeNew() override { return new NI_Sinus; }
  void go() override;

 private:
  Properties props;
};
