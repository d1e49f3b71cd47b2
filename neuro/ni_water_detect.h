// neuro/ni_water_detect.h - NI_WaterDetect, the water detector "Water".
#pragma once

#include "neuro/neuro_impl.h"

// "Water" on a Part: the Part's depth below the water surface, 0 on or above it.
class NI_WaterDetect : public NeuroImpl {
 public:
  NeuroImpl* makeNew() override { return new NI_WaterDetect; }
  bool lateinit() override;
  void go() override;
};
