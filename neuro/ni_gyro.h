// neuro/ni_gyro.h - NI_Gyro, the stick tilt sensor "G".
#pragma once

#include "neuro/neuro_impl.h"

// "G" on a Joint: sin of the stick's elevation, 1 when the first Part is straight above the second.
class NI_Gyro : public NeuroImpl {
 public:
  NeuroImpl* makeNew() override { return new NI_Gyro; }
  bool lateinit() override;
  void go() override;
};
