// model/model_geometry.h - ModelGeometry, the script class that estimates one Model's volume, area, sizes and voxels.
//
// An object binds one Model and a density and caches each estimate until the
// density changes (the Model itself is not watched). The simulator owns one
// object without a Model: the class object scripts call, whose geom_density is
// the simulator-wide setting that forModel copies into every new object.
//
// The object keeps its Model alive through a counted reference. A Model
// owned elsewhere (a creature's) is copied, and a ball-and-stick Model is
// replaced by its solid-shape form, so the object never points into storage
// that another owner may free.
#pragma once

#include "foundation/math/orient.h"
#include "foundation/math/pt3d.h"
#include "foundation/param/param.h"
#include "foundation/value/destr_base.h"
#include "foundation/value/ext_object.h"
#include "foundation/value/ext_value.h"

class Model;

class ModelGeometry : public DestrBase {
 public:
  // Without a Model: only the simulator's class object is made so.
  ModelGeometry();
  // Holds model through a new counted reference; geom_density is the creator's to set.
  explicit ModelGeometry(Model* model);

  static const ParamEntry* getParamTable();
  // The class description, for counted objects made by forModel.
  static Param& getStaticParam();
  // A new counted ModelGeometry over the Model of value (see the header note), with this object's density;
  // an empty object when value holds no Model.
  ExtObject forModel(const ExtValue& value) const;

  // False without a Model (logged under method).
  bool hasModel(const char* method) const;
  double volume();
  double area();
  // The cached Vector itself: the same object until the density changes.
  ExtValue voxels();
  void sizesAndAxes(Pt3D& sizes, Orient& axes);

  double geom_density = 3.0;

  // The table bound to this object: the simulator's script object.
  Param param;

 private:
  // Drops every cached value when geom_density is not the density they were made with.
  void checkCache();

  ExtObject modelObject;  // counted reference to the Model, empty for the class object
  Model* model = nullptr;
  double cacheDensity = -1;
  double cachedVolume = -1;
  double cachedArea = -1;
  Pt3D cachedSizes{-1, 0, 0};
  Orient cachedAxes = Orient::identity;
  ExtValue cachedVoxels;
};
