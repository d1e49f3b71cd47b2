// sim/physics/qm_object.cpp - QMObject: leaving the grid on destruction.
#include "sim/physics/qm_object.h"

#include "sim/physics/collision_grid.h"

QMObject::~QMObject() {
  if (grid) grid->remove(this);
}
