// neuro/ni_sticky.h - NI_Sticky, the sticky effector "Sti".
#pragma once

#include "neuro/neuro_impl.h"

// "Sti" on a Part: sets the Part's friction to the neuron's state clamped to
// 0..1. It reads no input, so its state stays what was committed or set.
class NI_Sticky : public NeuroImpl {
 public:
  NeuroImpl* makeNew() override { return new NI_Sticky; }
  bool lateinit() override;
  void go() override;
};
