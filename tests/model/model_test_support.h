// tests/model/model_test_support.h - building Models from f0 text in tests.
#pragma once

#include "model/model.h"
#include <memory>
#include <string>

// The Model read from f0 text declared as format "0" (or "0s" when solids is set).
inline std::unique_ptr<Model> modelFromF0(const std::string& f0, bool buildmaps = false, bool solids = false) {
  std::string text = std::string(solids ? "//0s\n" : "//0\n") + f0;
  return std::make_unique<Model>(Geno(SString(text.c_str())), Model::SHAPETYPE_UNKNOWN, buildmaps);
}

// What the Model's own f0 writer gives.
inline std::string writtenF0(Model& m) {
  Geno g;
  m.makeGeno(g);
  return g.getRawGenotype().c_str();
}

// A solid Part of the shape with the given scale, position and rotation.
inline Part solid(int shape, const Pt3D& scale, const Pt3D& position = Pt3D::zero, const Pt3D& rotation = Pt3D::zero) {
  Part p(shape);
  p.scale = scale;
  p.p = position;
  p.setRot(rotation);
  return p;
}
