// genetics/fH/fh_handle.cpp - fH_Handle: its points, its property object and the distances shared by the kinds.
#include "genetics/fH/fh_handle.h"

#include "foundation/param/param.h"
#include "foundation/param/param_object.h"
#include <cmath>

// Keeps a handle's two points in step with its property object and supplies the distances used to
// match handles. Loading copies the fields into x and y, and later changes to the points reach the
// object only through saveProperties.
double fH_vectorDistance(const std::vector<double>& a, const std::vector<double>& b) {
  double sum = 0;
  size_t n = a.size() < b.size() ? a.size() : b.size();
  for (size_t i = 0; i < n; i++) sum += (a[i] - b[i]) * (a[i] - b[i]);
  return std::sqrt(sum);
}

fH_Handle::fH_Handle(int type, int dimensions, int begin, int end)
    : dimensions(dimensions), type(type), x((size_t)dimensions, 0.0), y((size_t)dimensions, 0.0), begin(begin), end(end) {}

fH_Handle::~fH_Handle() {
  if (properties) ParamObject::deleteInstance(properties);
}

void fH_Handle::loadProperties(ParamObject* object) {
  // The identity test matters when a handle is given the object it already holds, which would
  // otherwise be deleted just before use.
  if (properties && properties != object) ParamObject::deleteInstance(properties);
  properties = object;
  Param& view = object->getParam();
  for (int i = 0; i < dimensions; i++) {
    x[(size_t)i] = view.getDouble(i);
    // The y fields start after all the x fields: for N = 3, y[1] is field 4.
    y[(size_t)i] = view.getDouble(dimensions + i);
  }
}

void fH_Handle::saveProperties(ParamObject* object) {
  if (properties && properties != object) ParamObject::deleteInstance(properties);
  properties = object;
  Param& view = object->getParam();
  for (int i = 0; i < dimensions; i++) {
    view.setDouble(i, x[(size_t)i]);
    view.setDouble(dimensions + i, y[(size_t)i]);
  }
}

double fH_Handle::centreDistance(const fH_Handle& other) const {
  double sum = 0;
  size_t n = x.size() < other.x.size() ? x.size() : other.x.size();
  for (size_t i = 0; i < n; i++) {
    // Compares midpoints, so swapping a handle's x and y changes nothing.
    double d = (x[i] + y[i]) / 2 - (other.x[i] + other.y[i]) / 2;
    sum += d * d;
  }
  return std::sqrt(sum);
}
