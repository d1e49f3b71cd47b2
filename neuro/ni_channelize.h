// neuro/ni_channelize.h - NI_Channelize, "Ch": a multichannel signal of its inputs.
#pragma once

#include "neuro/neuro_impl.h"

// "Ch": one channel per input; channel i carries input i's weighted first channel.
class NI_Channelize : public NeuroImpl {
 public:
  NeuroImpl* makeNew() override { return new NI_Channelize; }
  void go() override;
};
