// neuro/ni_channel.h - NI_Channelize, NI_ChMux and NI_ChSel: the neurons that build and read multichannel signals.
#pragma once

#include "neuro/neuro_impl.h"

// "Ch": one channel per input; channel i carries input i's weighted first channel.
class NI_Channelize : public NeuroImpl {
 public:
  NeuroImpl* makeNew() override { return new NI_Channelize; }
  void go() override;
};

// "ChMux": input 0 (-1..1) sweeps the channels of input 1 from the first to
// the last, blending linearly between neighbours.
class NI_ChMux : public NeuroImpl {
 public:
  NeuroImpl* makeNew() override { return new NI_ChMux; }
  void go() override;
};

// "ChSel": channel "ch" of input 0, weighted.
class NI_ChSel : public NeuroImpl {
 public:
  struct Properties {
    int32_t ch;  // "ch"
  };

  NI_ChSel();
  NeuroImpl* makeNew() override { return new NI_ChSel; }
  void go() override;

 private:
  Properties props;
};
