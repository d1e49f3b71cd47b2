// model/model_reference_elements.cpp - the reference elements: minimum, maximum and default of every f0 field.
#include "model/model.h"

#include "foundation/param/param.h"
#include "model/f0_tables.h"
#include <memory>

namespace {
// Selects the end of the range that setExtreme applies to every field of a table.
enum Extreme { MINIMUM, MAXIMUM };

// The makers return heap elements: copying an element does not carry every field.

void setExtreme(Param& param, Extreme e) {
  if (e == MINIMUM)
    param.setMin();
  else
    param.setMax();
}

// The Part's fields are spread over two tables, so one Param is bound first to the main table and
// then to the volume table. Leaving out the second pass would keep the volume fields at their
// constructor values. The caller owns the result.
Part* makeExtremePart(Extreme e) {
  Part* p = new Part(Part::SHAPE_BALL_AND_STICK);
  Param param(f0PartTable, p);
  setExtreme(param, e);
  param.setup(f0PartVolumeTable, p);
  setExtreme(param, e);
  return p;
}

Joint* makeExtremeJoint(Extreme e) {
  Joint* j = new Joint;
  Param param(f0JointTable, j);
  setExtreme(param, e);
  return j;
}

Neuro* makeExtremeNeuro(Extreme e) {
  Neuro* n = new Neuro;
  Param param(f0NeuroTable, n);
  setExtreme(param, e);
  return n;
}
}  // namespace

// Built on the first call and then shared; the unique_ptr frees the element at program exit.
const Part& Model::getMinimalPart() {
  static const std::unique_ptr<Part> part(makeExtremePart(MINIMUM));
  return *part;
}

const Part& Model::getMaximalPart() {
  static const std::unique_ptr<Part> part(makeExtremePart(MAXIMUM));
  return *part;
}

// The default needs no table pass: it is what the constructor sets.
const Part& Model::getDefaultPart() {
  static const Part part(Part::SHAPE_BALL_AND_STICK);
  return part;
}

// The reference is not const and names one shared Joint, so a value written through it stays for
// later callers.
Joint& Model::getMinimalJoint() {
  static const std::unique_ptr<Joint> joint(makeExtremeJoint(MINIMUM));
  return *joint;
}

Joint& Model::getMaximalJoint() {
  static const std::unique_ptr<Joint> joint(makeExtremeJoint(MAXIMUM));
  return *joint;
}

const Joint& Model::getDefaultJoint() {
  static const Joint joint;
  return joint;
}

const Neuro& Model::getMinimalNeuro() {
  static const std::unique_ptr<Neuro> neuro(makeExtremeNeuro(MINIMUM));
  return *neuro;
}

const Neuro& Model::getMaximalNeuro() {
  static const std::unique_ptr<Neuro> neuro(makeExtremeNeuro(MAXIMUM));
  return *neuro;
}

const Neuro& Model::getDefaultNeuro() {
  static const Neuro neuro;
  return neuro;
}
