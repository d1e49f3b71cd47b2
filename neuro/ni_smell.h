// neuro/ni_smell.h - NI_Smell, the smell sensor "S".
#pragma once

#include "neuro/neuro_impl.h"

// "S" on a Part: the energy of the other creatures' bodies, each weighted by
// 1/d² (and fully within distance 1), divided by 100.
class NI_Smell : public NeuroImpl {
 public:
  NeuroImpl* makeNew() override { return new NI_Smell; }
  bool lateinit() override;
  void go() override;
};
