// model/model_geometry_info.h - ModelGeometryInfo, sampled estimates of a Model's volume, area, sizes and voxels.
//
// Every estimate samples with a density (samples per unit of length in one
// dimension): precision grows with it, and so does the cost (the volume grid
// with its cube). Everything but externalAreaOfPart works on the solid-shape
// form of the Model (SolidModelHolder).
#pragma once

#include "foundation/math/orient.h"
#include "foundation/math/pt3d.h"
#include "foundation/value/ext_value.h"

class Model;

namespace MeshBuilder {
class Iterator;
}

class ModelGeometryInfo {
 public:
  // Box volume times the share of grid points (faces included) inside a Part.
  static double estimateVolume(const Model& model, double density);
  // Sum of the Parts' surfaces not covered by other Parts.
  static double estimateArea(const Model& model, double density);
  // The free surface of Part index of this very Model; 0 (logged) for a shape that is not solid.
  static double externalAreaOfPart(const Model& model, int index, double density);
  // Full extents and axes of the apices; (0,0,0) and identity (logged) when there are none.
  static void findSizesAndAxesOfModel(const Model& model, Pt3D& sizes, Orient& axes, double density);
  // A new Vector of XYZ objects: the grid points inside the body, x slowest, z fastest.
  static ExtValue sampleVoxels(const Model& model, double density);
  // area times the share of the sampler's points not covered by another Part (0 when it yields none).
  static double uncoveredShare(const Model& model, int index, MeshBuilder::Iterator& sampler, double area);
};
