// neuro/kernel.h - Kernel, an asymmetric Gaussian bump whose four parameters live in an engine group.
#pragma once

class GradOptEngine;

class Kernel {
 public:
  enum ParamIndex { CENTRE, LEFT_WIDTH, RIGHT_WIDTH, HEIGHT, PARAM_COUNT };

  // Registers the group (centre -5..5, widths 0.1..5, height -1..1).
  explicit Kernel(GradOptEngine& engine);
  // height * exp(-(x - centre)^2 / (2 w^2)), w the left width below the
  // centre and the right width from it on; a width of 0 gives a spike of the
  // height at the centre alone.
  double value(GradOptEngine& engine, double x) const;

 private:
  int group;
};
