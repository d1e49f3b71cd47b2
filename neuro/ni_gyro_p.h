// neuro/ni_gyro_p.h - NI_GyroP, the Part tilt sensor "Gpart".
#pragma once

#include "neuro/neuro_impl.h"

// "Gpart" on a Part: the elevation of the sensor axis (the Part's X axis
// turned by ry, rz) as a fraction of 90 degrees.
class NI_GyroP : public NeuroImpl {
 public:
  struct Properties {
    double ry, rz;  // "ry", "rz": the sensor axis in the Part's axes
  };

  NI_GyroP();
  NeuroImpl* makeNew() override { return new NI_GyroP; }
  bool lateinit() override;
  void go() override;
  Orient getOrientation() override { return sensorOrient; }

 private:
  Properties props;
  Orient sensorOrient = Orient::identity;
};
