// neuro/ni_diff.h - NI_Diff, the differentiator "D".
#pragma once

#include "neuro/neuro_impl.h"

// "D": the change of the weighted input sum since the previous step.
class NI_Diff : public NeuroImpl {
 public:
  NeuroImpl* makeNew() override { return new NI_Diff; }
  bool lateinit() override;
  void go() override;

 private:
  double previous = 0;
};
