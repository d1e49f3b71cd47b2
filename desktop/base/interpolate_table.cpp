// desktop/base/interpolate_table.cpp - linear interpolation in a table.
#include "desktop/base/interpolate_table.h"

#include "foundation/log/log.h"
#include <cmath>

float interpolateTable(const float* v, int n, float x) {
  if (n < 1) {
    logPrintf("Util", "interpolateTable", LOG_ERROR, "table of %d entries", n);
    return 0;
  }
  if (!(x >= 0)) return v[0];  // NaN too, so floor never meets it
  if (x >= float(n - 1)) return v[n - 1];
  const int i = int(std::floor(x));
  const float f = x - float(i);
  return v[i] * (1 - f) + v[i + 1] * f;
}
