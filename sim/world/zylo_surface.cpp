// sim/world/zylo_surface.cpp - ZyloSurface: the cell table through the cell class.
#include "sim/world/zylo_surface.h"

#include "foundation/param/param.h"

const ParamEntry* ZyloSurface::getMapCellTable() {
  Param* cellClass = getMapCellClass();
  return cellClass ? cellClass->getParamTable() : nullptr;
}
