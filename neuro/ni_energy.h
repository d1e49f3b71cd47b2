// neuro/ni_energy.h - NI_Energy, the energy level sensor "Energy".
#pragma once

#include "neuro/neuro_impl.h"

// "Energy": the creature's energy as a fraction of its Model's start energy (0 without one).
class NI_Energy : public NeuroImpl {
 public:
  NeuroImpl* makeNew() override { return new NI_Energy; }
  void go() override;
};
