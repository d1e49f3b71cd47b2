// genetics/fH/fh_stick_handle.cpp - distances of a stick handle and the Parts and Joint it becomes.
#include "genetics/fH/fh_stick_handle.h"

#include "foundation/containers/multi_range.h"
#include "foundation/param/param.h"
#include "foundation/param/param_object.h"
#include "model/joint.h"
#include "model/model.h"
#include "model/part.h"
#include <limits>

// Measures distances from a stick handle and turns the handle into body elements of the Model. A
// stick is measured from its y to the other stick's x, so the result depends on which of the two
// is asked. createJoint needs firstPart and secondPart to be set beforehand, usually from Parts
// that createPart returned, and leaves storing its result in joint to the caller.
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
  // The count includes this stick, so it is never 0: densities 1 and 2 from this and one further
  // stick give 3 / 2 = 1.5.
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
  // Tested before addJoint, so that a missing Part leaves no unattached Joint in the Model.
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
