// sim/world/zylo_surface.h - ZyloSurface, the ground of the world: built from a map text, with heights and map cells.
#pragma once

#include "foundation/text/sstring.h"
#include "foundation/value/ext_object.h"
#include "sim/world/surface.h"

class Param;
struct ParamEntry;

class ZyloSurface : public Surface {
 public:
  // Rebuilds the surface from the map text for a square world of this side
  // length; false (and no cells) when the text is rejected.
  virtual bool setMap(const SString& text, double worldSize) = 0;
  // The cell at array index (x, y), margins included; an index outside the
  // array is replaced by 0 on that axis. Null without cells.
  virtual void* getMapCell(int /*x*/, int /*y*/) { return nullptr; }
  // The script value of that cell (empty without cells); it reads null with
  // an error once the cells are rebuilt or the surface goes.
  virtual ExtObject getMapCellObject(int /*x*/, int /*y*/) { return ExtObject(); }
  // The process-wide class of the cells (a Param over their table), so scripts
  // can read and write cells in place; null when the surface has no cells.
  virtual Param* getMapCellClass() { return nullptr; }
  virtual int getMapXSize() { return 0; }
  virtual int getMapYSize() { return 0; }
  virtual double getHeight(double x, double y) = 0;

  // The table describing one cell, or null.
  const ParamEntry* getMapCellTable();
};
