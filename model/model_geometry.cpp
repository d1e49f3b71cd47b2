// model/model_geometry.cpp - ModelGeometry, the script class that estimates one Model's volume, area, sizes and voxels.
#include "model/model_geometry.h"

#include "foundation/log/log.h"
#include "foundation/param/member_offset.h"
#include "model/model.h"
#include "model/model_geometry_info.h"
#include "model/model_object.h"
#include "model/solid_model_holder.h"
#include "script/classes/orient_object.h"
#include "script/classes/vector_object.h"
#include "script/classes/xyz_object.h"

namespace {

// Counted and bound references both point at the object's DestrBase.
ModelGeometry* self(void* object) { return static_cast<ModelGeometry*>(static_cast<DestrBase*>(object)); }

void p_forModel(void* object, ExtValue* arguments, ExtValue* result) {
  // An argument that holds no Model gives an empty object, which the script sees as null.
  ExtObject created = self(object)->forModel(arguments[0]);
  if (created.isEmpty())
    result->setNull();
  else
    result->setObject(created);
}

void p_volume(void* object, ExtValue*, ExtValue* result) {
  ModelGeometry* g = self(object);
  // The estimates dereference the Model without a test of their own, so each procedure asks
  // hasModel first. On the class object this logs an error under the method's name and the script
  // gets null.
  if (g->hasModel("volume"))
    result->setDouble(g->volume());
  else
    result->setNull();
}

void p_area(void* object, ExtValue*, ExtValue* result) {
  ModelGeometry* g = self(object);
  if (g->hasModel("area"))
    result->setDouble(g->area());
  else
    result->setNull();
}

void p_voxels(void* object, ExtValue*, ExtValue* result) {
  ModelGeometry* g = self(object);
  if (g->hasModel("voxels"))
    *result = g->voxels();
  else
    result->setNull();
}

void p_sizesAndAxes(void* object, ExtValue*, ExtValue* result) {
  ModelGeometry* g = self(object);
  if (!g->hasModel("sizesAndAxes")) {
    result->setNull();
    return;
  }
  Pt3D sizes;
  Orient axes;
  g->sizesAndAxes(sizes, axes);
  VectorObject* pair = new VectorObject();
  // The result holds the vector from here on, and the raw pointer is used only to fill it. Scripts
  // rely on the order: sizes at index 0, axes at index 1.
  result->setObject(VectorObject::makeDynamicObject(pair));
  pair->add(ExtValue(Pt3D_Ext::newObject(sizes)));
  pair->add(ExtValue(Orient_Ext::newObject(axes)));
}

// Marks the procedures that need an object made by forModel. forModel itself lacks the instance
// flag because scripts call it on the class object.
constexpr int32_t kInstanceProcedure = PARAM_UNLISTED | PARAM_INSTANCEMEMBER;

constexpr ParamEntry geometryTable[] = {
    {"Creature: Geometry", 1, 6, "ModelGeometry",
     "Approximately estimates sizes, volume, and area of a Model based on the geometry of its parts.\n"
     "Example usage:\n"
     "Simulator.print(ModelGeometry.forModel(Model.newFromString(\"//0s\\np:sh=1\")).area());\n"
     "\n"
     "ModelGeometry.geom_density refers to the global simulator parameter (also available in GUI).\n"
     "To set geom_density for individual ModelGeometry objects:\n"
     "var mg=ModelGeometry.forModel(GenePools[0][0].getModel()); mg.geom_density=2; "
     "GenePools[0][0].data->area=mg.area();\n",
     0, nullptr, nullptr, nullptr},
    {"geom_density", 0, 0, "Density", "f 0.01 100.0 3.0", MEMBER_OFFSET(ModelGeometry, geom_density), nullptr, nullptr,
     "The number of samples (per unit length in one dimension) that affects the precision of estimation of "
     "geometrical properties."},
    {"forModel", 0, PARAM_UNLISTED, "", "p oModelGeometry(oModel)", 0, p_forModel, nullptr,
     "The returned ModelGeometry object can be used to calculate geometric properties (volume, area, sizes) of the "
     "associated model. The density is copied from the current global ModelGeometry.geom_density on object "
     "creation."},
    {"volume", 0, kInstanceProcedure, "volume", "p f()", 0, p_volume, nullptr, nullptr},
    {"area", 0, kInstanceProcedure, "area", "p f()", 0, p_area, nullptr, nullptr},
    {"voxels", 0, kInstanceProcedure, "voxels", "p oVector()", 0, p_voxels, nullptr,
     "Returns a Vector of Pt3D objects from a regular 3D grid (sampled according to ModelGeometry.geom_density) "
     "that are inside of the Model body (Parts and Joints)."},
    {"sizesAndAxes", 0, kInstanceProcedure, "sizesAndAxes", "p oVector()", 0, p_sizesAndAxes, nullptr,
     "The returned vector contains XYZ (sizes) and Orient (axes) objects."},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
// The 6 in the first row counts the entries between it and the closing null row, so it must change
// whenever an entry is added or removed.
static_assert(paramFieldCountMatches(geometryTable));

}  // namespace

const ParamEntry* ModelGeometry::getParamTable() { return geometryTable; }

Param& ModelGeometry::getStaticParam() {
  static Param param(geometryTable);
  return param;
}

// The table is bound to the DestrBase pointer, not to this directly, because self() casts the void
// pointer back by way of DestrBase.
ModelGeometry::ModelGeometry() : param(geometryTable, static_cast<DestrBase*>(this)) {}

// modelObject holds the counted reference and model is a plain pointer into it for quick use, so
// model stays valid as long as this object lives.
ModelGeometry::ModelGeometry(Model* m)
    : param(geometryTable, static_cast<DestrBase*>(this)), modelObject(ModelObject::makeObject(m)), model(m) {}

ExtObject ModelGeometry::forModel(const ExtValue& value) const {
  Model* m = ModelObject::fromObject(value);
  if (!m) return ExtObject();
  Model* measured;
  // The shape test comes first, so a ball-and-stick Model is turned into solids even when a script
  // owns it. Only a counted solid Model is shared; one with a count of 0 is copied.
  if (m->getShapeType() == Model::SHAPETYPE_BALL_AND_STICK)
    measured = SolidModelHolder::newSolidCopy(*m);
  else if (m->getRefCount() > 0)  // a script's own Model
    measured = m;
  else
    measured = new Model(*m);  // owned elsewhere: it may go before this object does
  ModelGeometry* created = new ModelGeometry(measured);
  // The density is copied once, so a later change of the class object's setting does not reach
  // objects that already exist.
  created->geom_density = geom_density;
  return ExtObject::refCounted(created, &getStaticParam());
}

bool ModelGeometry::hasModel(const char* method) const {
  if (model) return true;
  logPrintf("ModelGeometry", method, LOG_ERROR, "No Model: call it on an object from ModelGeometry.forModel()");
  return false;
}

void ModelGeometry::checkCache() {
  // cacheDensity starts at -1, below the table's minimum of 0.01, so the first call goes on to the
  // reset. Each getter must call this before it looks at its cached value.
  if (geom_density == cacheDensity) return;
  cachedVolume = -1;
  cachedArea = -1;
  // x alone marks sizes and axes as missing, since both are filled by the same call.
  cachedSizes.x = -1;
  cachedVoxels.setNull();
  cacheDensity = geom_density;
}

double ModelGeometry::volume() {
  checkCache();
  // Negative means not yet estimated. An estimate of 0 counts as a real result and is not computed
  // again.
  if (cachedVolume < 0) cachedVolume = ModelGeometryInfo::estimateVolume(*model, geom_density);
  return cachedVolume;
}

double ModelGeometry::area() {
  checkCache();
  if (cachedArea < 0) cachedArea = ModelGeometryInfo::estimateArea(*model, geom_density);
  return cachedArea;
}

ExtValue ModelGeometry::voxels() {
  checkCache();
  // A null value means not yet sampled. Callers share the stored Vector, so a script that changes
  // it also changes what the next call returns.
  if (cachedVoxels.getType() != TypeObject) cachedVoxels = ModelGeometryInfo::sampleVoxels(*model, geom_density);
  return cachedVoxels;
}

void ModelGeometry::sizesAndAxes(Pt3D& sizes, Orient& axes) {
  checkCache();
  if (cachedSizes.x < 0) ModelGeometryInfo::findSizesAndAxesOfModel(*model, cachedSizes, cachedAxes, geom_density);
  sizes = cachedSizes;
  axes = cachedAxes;
}
