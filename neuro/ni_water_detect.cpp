// neuro/ni_water_detect.cpp - NI_WaterDetect, the water detector "Water".
#include "neuro/ni_water_detect.h"

#include "model/neuro.h"
#include "neuro/neuro_body.h"
#include <algorithm>

// Sets the state to the water level minus the Part's z, floored at 0; lateinit requires the Part
// that go dereferences.
bool NI_WaterDetect::lateinit() { return neuro->part != nullptr; }

void NI_WaterDetect::go() {
  NeuroBody* body = getBody();
  Pt3D position;
  if (!body || !body->getPartPosition(*neuro->part, position)) return;
  setState(std::max(0.0, body->getWaterLevel() - position.z));
}
