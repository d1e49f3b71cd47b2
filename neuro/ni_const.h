// neuro/ni_const.h - NI_Const, the constant signal "*".
#pragma once

#include "neuro/neuro_impl.h"

// "*": always 1.0; computed at level 0 so that every reader sees it in the first step.
class NI_Const : public NeuroImpl {
 public:
  NeuroImpl* makeNew() override { return new NI_Const; }
  bool lateinit() override;
};
