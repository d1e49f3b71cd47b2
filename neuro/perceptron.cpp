// neuro/perceptron.cpp - Perceptron: unit registration and the forward pass.
#include "neuro/perceptron.h"

#include "neuro/grad_opt_engine.h"
#include <cmath>
#include <cstddef>

// Registers weights and shape values with an engine and computes a small net from them. Units
// store only group ids, so every pass needs the engine they were registered with and sees its
// current values. Construction order fixes those ids, two groups per unit.
PerceptronUnit::PerceptronUnit(GradOptEngine& engine, int inputs) : inputs(inputs) {
  weightsGroup = engine.addParamsRange(inputs, -5, 5);
  const double min[SHAPE_COUNT] = {0.5, -5, -1};
  const double max[SHAPE_COUNT] = {3, 5, 1};
  shapeGroup = engine.addParams(SHAPE_COUNT, min, max);
}

double PerceptronUnit::output(GradOptEngine& engine, const std::vector<double>& y) const {
  double s = 0;
  // Missing inputs count as 0 and surplus ones are ignored.
  for (int j = 0; j < inputs && (size_t)j < y.size(); j++) s += engine.getParam(weightsGroup, j) * y[(size_t)j];
  double steepness = engine.getParam(shapeGroup, STEEPNESS);
  double bias = engine.getParam(shapeGroup, BIAS);
  double amplitude = engine.getParam(shapeGroup, AMPLITUDE);
  // The result lies between -amplitude and amplitude, and is 0 at s == bias, where 2 / (1 + 1) - 1
  // = 0.
  return amplitude * (2 / (1 + std::exp(-steepness * (s - bias))) - 1);
}

Perceptron::Perceptron(GradOptEngine& engine, int inputs, const std::vector<int>& layerSizes) {
  int layerInputs = inputs;
  for (int size : layerSizes) {
    PerceptronLayer layer;
    for (int u = 0; u < size; u++) layer.units.emplace_back(engine, layerInputs);
    // Sized here because compute assigns by index.
    layer.outputs.assign(layer.units.size(), 0.0);
    layers.push_back(std::move(layer));
    layerInputs = size;
  }
}

double Perceptron::compute(GradOptEngine& engine, const std::vector<double>& inputs) {
  const std::vector<double>* in = &inputs;
  for (PerceptronLayer& layer : layers) {
    for (size_t u = 0; u < layer.units.size(); u++) layer.outputs[u] = layer.units[u].output(engine, *in);
    in = &layer.outputs;
  }
  return (layers.empty() || layers.back().outputs.empty()) ? 0.0 : layers.back().outputs[0];
}
