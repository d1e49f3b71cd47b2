// neuro/ni_touch.h - NI_Touch and its variants, the touch and proximity sensors "T", "Tcontact", "Tproximity".
#pragma once

#include "neuro/neuro_impl.h"

// "T" on a Part: with contact enabled, the pressing depth while the Part
// touches something (0 just touching); otherwise, with proximity enabled, the
// nearest obstacle along the sensor axis within the range R (the network's
// touch range times r): 0 at the Part, -1 (built-in engine) or -R (ODE) at R;
// -1 when nothing is in range.
class NI_Touch : public NeuroImpl {
 public:
  struct Properties {
    double r;       // "r": range factor
    double ry, rz;  // "ry", "rz": the sensor axis in the Part's axes
  };

  NI_Touch();
  NeuroImpl* makeNew() override { return new NI_Touch; }
  bool lateinit() override;
  void go() override;
  Pt3D getPosition() override { return sensorPosition; }
  Orient getOrientation() override { return proximityEnabled ? sensorOrient : Orient::identity; }

  // Part flag bit that tells the physics a touch sensor reads this Part.
  static constexpr int32_t kTouchSensorFlag = 4;

  // Where the sensor axis leaves a Part of that shape and scale (part
  // coordinates), and its distance from the centre; the centre for ball-and-stick.
  static Pt3D surfacePoint(int shape, const Pt3D& scale, const Pt3D& axis);

 protected:
  NI_Touch(bool contact, bool proximity, const ParamEntry* table);

 private:
  double proximityOutput(NeuroBody& body);

  Properties props;
  Pt3D sensorPosition;
  double sensorDistance = 0;
  Orient sensorOrient = Orient::identity;
  bool contactEnabled, proximityEnabled;
};

// "Tcontact": contact only; never looks for obstacles.
class NI_TouchC : public NI_Touch {
 public:
  NI_TouchC();
  NeuroImpl* makeNew() override { return new NI_TouchC; }
};

// "Tproximity": proximity only.
class NI_TouchP : public NI_Touch {
 public:
  NI_TouchP();
  NeuroImpl* makeNew() override { return new NI_TouchP; }
};
