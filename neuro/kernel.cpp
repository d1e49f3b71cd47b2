// neuro/kernel.cpp - Kernel, an asymmetric Gaussian bump.
#include "neuro/kernel.h"

#include "neuro/grad_opt_engine.h"
#include <cmath>

Kernel::Kernel(GradOptEngine& engine) {
  const double min[PARAM_COUNT] = {-5, 0.1, 0.1, -1};
  const double max[PARAM_COUNT] = {5, 5, 5, 1};
  group = engine.addParams(PARAM_COUNT, min, max);
}

double Kernel::value(GradOptEngine& engine, double x) const {
  double centre = engine.getParam(group, CENTRE);
  double height = engine.getParam(group, HEIGHT);
  double width = engine.getParam(group, x < centre ? LEFT_WIDTH : RIGHT_WIDTH);
  double d = x - centre;
  // stored values are not kept inside their bounds, so a width may be 0
  if (width == 0) return d == 0 ? height : 0.0;
  double r = d / width;
  return height * std::exp(-0.5 * r * r);
}
