// model/solid_model_holder.h - SolidModelHolder, the solid-shape form of a Model for geometric estimates.
//
// Geometry is measured on solids. A ball-and-stick Model is converted (sticks
// become cylinders of thickness 0.2, a Model without Joints becomes balls of
// radius 0.2) into a Model the holder owns; any other Model is used as it is
// and must outlive the holder.
#pragma once

#include "model/model.h"
#include <memory>

class SolidModelHolder {
 public:
  explicit SolidModelHolder(const Model& model);

  const Model& get() const { return *used; }
  // True when the Model was converted (the holder owns the copy).
  bool isConverted() const { return owned != nullptr; }
  // Hands over the converted copy (null when nothing was converted); get() stays valid only while it lives.
  Model* releaseOwned() { return owned.release(); }

  static constexpr double kStickThickness = 0.2;
  // A new, closed solid copy of a ball-and-stick Model.
  static Model* newSolidCopy(const Model& ballAndStick);

 private:
  const Model* used;
  std::unique_ptr<Model> owned;
};
