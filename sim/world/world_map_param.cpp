// sim/world/world_map_param.cpp - the script class WorldMap: heights, map cells and ray intersection of the ground.
#include "sim/world/world.h"

#include "foundation/param/param_entry.h"
#include "foundation/value/ext_object.h"
#include "foundation/value/ext_value.h"
#include "script/classes/vector_object.h"

namespace {

ZyloSurface* ground(void* object) { return static_cast<World*>(object)->getSurface(); }

void get_xsize(void* object, ExtValue* result) {
  ZyloSurface* s = ground(object);
  result->setInt(s ? s->getMapXSize() : 0);
}

void get_ysize(void* object, ExtValue* result) {
  ZyloSurface* s = ground(object);
  result->setInt(s ? s->getMapYSize() : 0);
}

// Arguments come last first.
void p_getHeight(void* object, ExtValue* a, ExtValue* result) {
  ZyloSurface* s = ground(object);
  result->setDouble(s ? s->getHeight(a[1].getDouble(), a[0].getDouble()) : 0.0);
}

// The cell in place, as an object of the ground's cell class; an object
// without a cell on a flat world or without a ground.
void p_getMap(void* object, ExtValue* a, ExtValue* result) {
  ZyloSurface* s = ground(object);
  result->setObject(s ? s->getMapCellObject(a[1].getInt(), a[0].getInt()) : ExtObject());
}

bool vectorPoint(const ExtValue& value, Pt3D& point) {
  VectorObject* vector = VectorObject::fromObject(value.getObject(), false);
  if (!vector) {
    value.getObjectTarget("Vector", true);  // the usual warning
    return false;
  }
  double* c[3] = {&point.x, &point.y, &point.z};
  for (int i = 0; i < 3; i++) {
    const ExtValue* element = vector->element(i);
    *c[i] = element ? element->getDouble() : 0;
  }
  return true;
}

// intersect(point, direction) or intersect(point, direction, range): the last
// argument tells which. [x, y, z, distance] of the first hit, or null. The
// result may share its cell with the last argument, so it is written last.
void p_intersect(void* object, ExtValue* a, ExtValue* result) {
  bool withRange = !VectorObject::fromObject(a[0].getObject(), false);
  const ExtValue& pointArg = withRange ? a[2] : a[1];
  const ExtValue& directionArg = withRange ? a[1] : a[0];
  double range = withRange ? a[0].getDouble() : 1e99;
  Pt3D point, direction;
  ZyloSurface* s = ground(object);
  bool vectors = vectorPoint(pointArg, point) && vectorPoint(directionArg, direction);
  if (vectors) direction.normalize();
  Pt3D hit;
  double distance = vectors && s ? s->ray(point, direction, &hit, range) : -1;
  if (distance < 0) {
    result->setNull();
    return;
  }
  VectorObject* vector = new VectorObject(hit);
  vector->add(ExtValue(distance));
  result->setObject(VectorObject::makeDynamicObject(vector));
}

constexpr ParamEntry worldMapTable[] = {
    {"WorldMap", 1, 6, "WorldMap",
     "The ground of the world. Blocks worlds have x/y sizes of the map size + 4 (map size + 2 of them inside the "
     "world); height fields have map size + 2 vertices, making map size + 1 rows of triangles.",
     0, nullptr, nullptr, nullptr},
    {"xsize", 0, PARAM_READONLY, "Map x size", "d", 0, get_xsize, nullptr, nullptr},
    {"ysize", 0, PARAM_READONLY, "Map y size", "d", 0, get_ysize, nullptr, nullptr},
    {"getHeight", 0, 0, "Height", "p f(f x,f y)", 0, p_getHeight, nullptr, "Height at any 2d coordinate"},
    {"getMap", 0, 0, "getMap", "p o(d x,d y)", 0, p_getMap, nullptr, "retrieve map cell object"},
    {"intersect", 0, 0, "intersect", "p oVector(oVector 3d point,oVector 3d direction,f range)", 0, p_intersect,
     nullptr,
     "Points and directions are 3-element Vector objects. The result has a fourth element, the distance, or is "
     "null when there is no intersection within the range."},
    {"intersect", 0, 0, "intersect", "p oVector(oVector 3d point,oVector 3d direction)", 0, p_intersect, nullptr,
     "The same with no range limit."},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
static_assert(paramFieldCountMatches(worldMapTable));

}  // namespace

const ParamEntry* World::getMapParamTable() { return worldMapTable; }
