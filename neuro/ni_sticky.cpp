// neuro/ni_sticky.cpp - NI_Sticky, the sticky effector "Sti".
#include "neuro/ni_sticky.h"

#include "model/neuro.h"
#include "neuro/neuro_body.h"
#include <algorithm>

bool NI_Sticky::lateinit() { return neuro->part != nullptr; }

void NI_Sticky::go() {
  if (NeuroBody* body = getBody()) body->setPartFriction(*neuro->part, std::clamp(neuro->state, 0.0, 1.0));
  // The commit that follows must not replace the state with a stale one.
  setState(getState());
}
