// neuro/ni_smell.cpp - NI_Smell, the smell sensor "S".
#include "neuro/ni_smell.h"

#include "model/neuro.h"
#include "neuro/neuro_body.h"

bool NI_Smell::lateinit() {
  // go dereferences the Part without a check and relies on this refusal.
  if (!neuro->part) return false;
  priority = 0;
  return true;
}

void NI_Smell::go() {
  NeuroBody* body = getBody();
  Pt3D position;
  if (!body || !body->getPartPosition(*neuro->part, position)) return;
  double sum = 0;
  body->forEachEnergySource([&](const Pt3D& centre, double energy) {
    double d = (centre - position).length();
    // The inner case stops the weight growing without bound near the centre and joins the outer
    // one at d = 1. A source of 200 at distance 2 adds 50, which is 0.5 in the output.
    sum += d < 1 ? energy : energy / (d * d);
  });
  setState(sum / 100);
}
