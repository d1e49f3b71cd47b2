// neuro/ni_simple.h - NI_Const, NI_Diff, NI_Sinus and NI_Random: small signal sources and filters.
#pragma once

#include "neuro/neuro_impl.h"

// "*": always 1.0; computed at level 0 so that every reader sees it in the first step.
class NI_Const : public NeuroImpl {
 public:
  NeuroImpl* makeNew() override { return new NI_Const; }
  bool lateinit() override;
};

// "D": the change of the weighted input sum since the previous step.
class NI_Diff : public NeuroImpl {
 public:
  NeuroImpl* makeNew() override { return new NI_Diff; }
  bool lateinit() override;
  void go() override;

 private:
  double previous = 0;
};

// "Sin": sin of a phase that advances by f0 plus the weighted input sum per step.
class NI_Sinus : public NeuroImpl {
 public:
  struct Properties {
    double f0;  // "f0": base frequency, radians per step
    double t;   // "t": start phase (the phase is never wrapped)
  };

  NI_Sinus();
  NeuroImpl* makeNew() override { return new NI_Sinus; }
  void go() override;

 private:
  Properties props;
};

// "Rnd": a new uniform value in -1..1 every step.
class NI_Random : public NeuroImpl {
 public:
  NeuroImpl* makeNew() override { return new NI_Random; }
  void go() override;
};
