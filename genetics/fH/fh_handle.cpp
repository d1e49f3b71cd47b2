// genetics/fH/fh_handle.cpp - distances of the fH handles, their property transfer, and the body elements of a stick.
#include "genetics/fH/fh_handle.h"

#include "foundation/param/param.h"
#include "foundation/param/param_object.h"
#include "model/joint.h"
#include "model/model.h"
#include "model/part.h"
#include <cmath>
#include <limits>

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
  if (properties && properties != object) ParamObject::deleteInstance(properties);
  properties = object;
  Param& view = object->getParam();
  for (int i = 0; i < dimensions; i++) {
    x[(size_t)i] = view.getDouble(i);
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
    double d = (x[i] + y[i]) / 2 - (other.x[i] + other.y[i]) / 2;
    sum += d * d;
  }
  return std::sqrt(sum);
}

fH_StickHandle::fH_StickHandle(int dimensions, int begin, int end)
    : fH_Handle(STICK, dimensions, begin, end), firstPoint((size_t)dimensions, 0.0), secondPoint((size_t)dimensions, 0.0) {}

double fH_StickHandle::distance(const fH_Handle& other) const {
  switch (other.type) {
    case STICK:
      return fH_vectorDistance(y, other.x);
    case NEURON:
      return centreDistance(other);
    default:
      return std::numeric_limits<double>::quiet_NaN();
  }
}

Part* fH_StickHandle::createPart(const std::vector<fH_StickHandle*>& further, Model* model, bool createMapping) {
  double sums[4] = {0, 0, 0, 0};  // dn, fr, ing, as: fields 2N .. 2N+3
  MultiRange ranges;
  auto gather = [&](fH_StickHandle* stick) {
    Param& view = stick->properties->getParam();
    for (int k = 0; k < 4; k++) sums[k] += view.getDouble(2 * dimensions + k);
    ranges.add(stick->begin, stick->end);
  };
  gather(this);
  for (fH_StickHandle* stick : further) gather(stick);
  double count = (double)further.size() + 1;
  Part* part = model->addPart(new Part(Part::SHAPE_BALL_AND_STICK));
  part->density = sums[0] / count;
  part->friction = sums[1] / count;
  part->ingest = sums[2] / count;
  part->assim = sums[3] / count;
  if (createMapping) part->setMapping(ranges);
  return part;
}

Joint* fH_StickHandle::createJoint(Model* model, bool createMapping) {
  if (!firstPart || !secondPart) return nullptr;
  Joint* j = model->addJoint(new Joint);
  Param& view = properties->getParam();
  int base = 2 * dimensions + 4;  // stif, rotstif, stam
  j->stif = view.getDouble(base);
  j->rotstif = view.getDouble(base + 1);
  j->stamina = view.getDouble(base + 2);
  j->attachToParts(firstPart, secondPart);
  if (createMapping) j->addMapping(begin, end);
  return j;
}

fH_NeuronHandle::fH_NeuronHandle(int dimensions, int begin, int end) : fH_Handle(NEURON, dimensions, begin, end) {}

double fH_NeuronHandle::distance(const fH_Handle& other) const {
  switch (other.type) {
    case STICK:
      return centreDistance(other);
    case CONNECTION:
      return fH_vectorDistance(y, other.x);
    default:
      return std::numeric_limits<double>::quiet_NaN();
  }
}

fH_ConnectionHandle::fH_ConnectionHandle(int dimensions, int begin, int end)
    : fH_Handle(CONNECTION, dimensions, begin, end) {}

double fH_ConnectionHandle::distance(const fH_Handle& other) const {
  return other.type == NEURON ? fH_vectorDistance(y, other.x) : std::numeric_limits<double>::quiet_NaN();
}
