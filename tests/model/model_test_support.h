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

// The f0 lines of a chain of n Parts 1 apart, a sensor on every Part and a
// muscle on every Joint, each muscle driven by the sensor before it;
// jointFields is appended to every Joint line.
inline std::string f0SensorMuscleChain(int n, const std::string& jointFields = "") {
  std::string f0;
  for (int i = 0; i < n; i++) f0 += "p:" + std::to_string(i) + ", fr=0.5\n";
  for (int i = 0; i + 1 < n; i++) f0 += "j:" + std::to_string(i) + ", " + std::to_string(i + 1) + jointFields + "\n";
  for (int i = 0; i < n; i++) f0 += "n:p=" + std::to_string(i) + ", d=T\n";
  for (int i = 0; i + 1 < n; i++) f0 += "n:j=" + std::to_string(i) + ", d=\"|:p=0.25,r=1\"\n";
  for (int i = 0; i + 1 < n; i++) f0 += "c:" + std::to_string(n + i) + ", " + std::to_string(i) + ", 0.5\n";
  return f0;
}
