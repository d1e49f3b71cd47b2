// sim/qm_object.cpp - QMObject: leaving the grid on destruction.
#include "sim/qm_object.h"

#include "sim/collision_grid.h"

QMObject::~QMObject() {
  if (grid) grid->remove(this);
}
