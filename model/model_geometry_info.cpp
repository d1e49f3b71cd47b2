// model/model_geometry_info.cpp - ModelGeometryInfo, sampled estimates of a Model's volume, area, sizes and voxels.
#include "model/model_geometry_info.h"

#include "foundation/log/log.h"
#include "model/geometry_utils.h"
#include "model/mesh_sampling/bounding_box_volume.h"
#include "model/mesh_sampling/cylinder_wall_surface.h"
#include "model/mesh_sampling/ellipse_surface.h"
#include "model/mesh_sampling/ellipsoid_surface.h"
#include "model/mesh_sampling/model_points.h"
#include "model/mesh_sampling/rectangle_surface.h"
#include "model/model.h"
#include "model/solid_model_holder.h"
#include "script/classes/vector_object.h"
#include "script/classes/xyz_object.h"

namespace {

constexpr double kPi = 3.141592653589793;

}  // namespace

// The share is taken over the points the grid really yields, so density changes the precision but
// not the scale of the result. For a box of 2 x 2 x 2 with 1000 grid points, 524 of them inside,
// it is 8 * 524 / 1000 = 4.192.
double ModelGeometryInfo::estimateVolume(const Model& model, double density) {
  SolidModelHolder solid(model);
  Pt3D min, max;
  GeometryUtils::modelBoundingBox(solid.get(), min, max);
  MeshBuilder::BoundingBoxVolume grid(density);
  grid.initialize(min, max);
  // These are long long because the number of grid points grows with the cube of the density.
  long long all = 0, inside = 0;
  Pt3D point;
  while (grid.tryGetNext(point)) {
    all++;
    if (GeometryUtils::isPointInsideAnyPart(point, solid.get())) inside++;
  }
  // Without points there is no share to take, and the division below would be 0 / 0.
  if (all == 0) return 0;
  return (max.x - min.x) * (max.y - min.y) * (max.z - min.z) * (double)inside / (double)all;
}

double ModelGeometryInfo::estimateArea(const Model& model, double density) {
  SolidModelHolder solid(model);
  double area = 0;
  // Index i counts the Parts of the solid form, so that form must also be the Model passed on,
  // both for finding the Part and for testing what covers it.
  for (int i = 0; i < solid.get().getPartCount(); i++) area += externalAreaOfPart(solid.get(), i, density);
  return area;
}

// Part scale holds half-extents, hence the factors 4 and 2 below, and a cylinder's axis runs along
// x. Each case pairs a sampler with the exact area of the surface it samples, and uncoveredShare
// reduces that area.
double ModelGeometryInfo::externalAreaOfPart(const Model& model, int index, double density) {
  const Part& part = *model.getPart(index);
  const Pt3D& s = part.scale;
  switch (part.shape) {
    case Part::SHAPE_ELLIPSOID: {
      MeshBuilder::EllipsoidSurface surface(density);
      surface.initialize(part);
      return uncoveredShare(model, index, surface, GeometryUtils::ellipsoidArea(s));
    }
    case Part::SHAPE_CUBOID: {
      // Faces 0-1, 2-3 and 4-5 are perpendicular to x, y and z, so f / 2 picks the area. Scale (1,
      // 2, 3) gives 24, 12 and 8, which makes 88 for a cuboid that nothing covers.
      const double faceAreas[3] = {4 * s.y * s.z, 4 * s.x * s.z, 4 * s.x * s.y};
      double area = 0;
      MeshBuilder::RectangleSurface face(density);
      for (int f = 0; f < 6; f++) {
        face.initialize(part, f, false, false, false);
        area += uncoveredShare(model, index, face, faceAreas[f / 2]);
      }
      return area;
    }
    case Part::SHAPE_CYLINDER: {
      double area = 0;
      MeshBuilder::EllipseSurface base(density);
      for (int b = 0; b < 2; b++) {
        base.initialize(part, b);
        area += uncoveredShare(model, index, base, kPi * s.y * s.z);
      }
      MeshBuilder::CylinderWallSurface wall(density);
      wall.initialize(part);
      return area + uncoveredShare(model, index, wall, GeometryUtils::ellipsePerimeter(s.y, s.z) * 2 * s.x);
    }
    default:
      logPrintf("ModelGeometryInfo", "externalAreaOfPart", LOG_ERROR, "Part shape=%d not supported", part.shape);
      return 0;
  }
}

double ModelGeometryInfo::uncoveredShare(const Model& model, int index, MeshBuilder::Iterator& sampler, double area) {
  long long all = 0, uncovered = 0;
  Pt3D point;
  while (sampler.tryGetNext(point)) {
    all++;
    if (!GeometryUtils::isPointCoveredByOtherParts(point, model, index)) uncovered++;
  }
  // The product with area comes first, so the quotient is never an integer division: area 24 with
  // 75 of 100 points uncovered gives 18.
  return all > 0 ? area * (double)uncovered / (double)all : 0;
}

void ModelGeometryInfo::findSizesAndAxesOfModel(const Model& model, Pt3D& sizes, Orient& axes, double density) {
  SolidModelHolder solid(model);
  MeshBuilder::ModelApices apices(density);
  apices.initialize(solid.get());
  SListTempl<Pt3D> points;
  apices.collectPoints(points);
  if (points.size() == 0) {
    logPrintf("ModelGeometryInfo", "findSizesAndAxesOfModel", LOG_ERROR,
              "Empty points sample for model with %d part(s)", solid.get().getPartCount());
    sizes = Pt3D::zero;
    axes = Orient::identity;
    return;
  }
  GeometryUtils::sizesAndAxesOfPoints(points, sizes, axes);
}

ExtValue ModelGeometryInfo::sampleVoxels(const Model& model, double density) {
  SolidModelHolder solid(model);
  MeshBuilder::BoundingBoxVolume grid(density);
  grid.initialize(solid.get());
  // The Vector is put into result before it is filled, so result already holds it however the loop
  // ends.
  VectorObject* voxels = new VectorObject();
  ExtValue result;
  result.setObject(VectorObject::makeDynamicObject(voxels));
  Pt3D point;
  while (grid.tryGetNext(point))
    if (GeometryUtils::isPointInsideAnyPart(point, solid.get())) {
      ExtValue voxel;
      voxel.setObject(Pt3D_Ext::newObject(point));
      // A negative index means the voxel was not stored; the Vector then keeps the points
      // collected so far.
      if (voxels->add(voxel) < 0) break;
    }
  return result;
}
