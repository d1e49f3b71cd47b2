// neuro/ni_random.h - NI_Random, the noise source "Rnd".
#pragma once

#include "neuro/neuro_impl.h"

// "Rnd": a new uniform value in -1..1 every step.
class NI_Random : public NeuroImpl {
 public:
  NeuroImpl* makeNew() override { return new NI_Random; }
  void go() override;
};
