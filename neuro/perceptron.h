// neuro/perceptron.h - Perceptron, PerceptronLayer and PerceptronUnit, a small feed-forward net over engine parameters.
//
// A unit reads n inputs: s = sum of weight(j) * y(j), output = amplitude *
// (2 / (1 + exp(-steepness * (s - bias))) - 1). Layer 0 reads the net's
// inputs, every later layer the outputs of the one before.
#pragma once

#include <vector>

class GradOptEngine;

class PerceptronUnit {
 public:
  enum ShapeIndex { STEEPNESS, BIAS, AMPLITUDE, SHAPE_COUNT };

  // Registers a group of n weights (-5..5) and a shape group (steepness 0.5..3, bias -5..5, amplitude -1..1).
  PerceptronUnit(GradOptEngine& engine, int inputs);
  double output(GradOptEngine& engine, const std::vector<double>& inputs) const;

 private:
  int inputs;
  int weightsGroup;
  int shapeGroup;
};

struct PerceptronLayer {
  std::vector<PerceptronUnit> units;
  std::vector<double> outputs;  // one per unit, from the last forward pass
};

class Perceptron {
 public:
  // Layers of the given sizes over `inputs` inputs, registered layer by layer, unit by unit.
  Perceptron(GradOptEngine& engine, int inputs, const std::vector<int>& layerSizes);
  // The first output of the last layer (0 without layers).
  double compute(GradOptEngine& engine, const std::vector<double>& inputs);

 private:
  std::vector<PerceptronLayer> layers;
};
