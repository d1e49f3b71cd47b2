// neuro/ni_ch_sel.h - NI_ChSel, "ChSel": one channel of a multichannel signal.
#pragma once

#include "neuro/neuro_impl.h"
#include <cstdint>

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
