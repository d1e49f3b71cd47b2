// model/similarity/simil_measure_base.h - SimilMeasureBase, the dissimilarity of the Models of two genotypes.
//
// A measure builds a Model from each genotype, compares the two and destroys
// them again: 0 means the same structure, more means more different, -1 that
// a Model could not be built (a body without Parts is not a valid Model, so it
// too gives -1). One object serves one comparison at a time.
#pragma once

#include "model/model.h"
#include <memory>
#include <vector>

class ExtValue;
class Geno;

class SimilMeasureBase {
 public:
  virtual ~SimilMeasureBase() = default;

  double evaluateDistance(const Geno* first, const Geno* second);
  // Sets the numeric parameters; -1 (logged, nothing stored) when too few are given.
  virtual int setParams(const std::vector<double>& params) = 0;

  // The script procedure evaluateDistance (arguments last first): the distance
  // of two Geno values as a float, or null when either is not a Geno.
  void callEvaluateDistance(ExtValue* arguments, ExtValue* result);

 protected:
  // The dissimilarity of models[0] and models[1].
  virtual double getDistance() = 0;
  // An owned valid Model of the genotype, or null (logged).
  static std::unique_ptr<Model> newModel(const Geno* geno);

  const Geno* genos[2] = {nullptr, nullptr};
  std::unique_ptr<Model> models[2];
};
