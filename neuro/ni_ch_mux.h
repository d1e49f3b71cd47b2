// neuro/ni_ch_mux.h - NI_ChMux, "ChMux": one signal swept across the channels of another.
#pragma once

#include "neuro/neuro_impl.h"

// "ChMux": input 0 (-1..1) sweeps the channels of input 1 from the first to
// the last, blending linearly between neighbours.
class NI_ChMux : public NeuroImpl {
 public:
  NeuroImpl* makeNew() override { return new NI_ChMux; }
  void go() override;
};
