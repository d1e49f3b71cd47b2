// model/solid_model_holder.cpp - SolidModelHolder, the solid-shape form of a Model for geometric estimates.
#include "model/solid_model_holder.h"

Model* SolidModelHolder::newSolidCopy(const Model& ballAndStick) {
  Model* solid = new Model(Model::SHAPETYPE_UNKNOWN);
  solid->open();
  solid->toSolidShapes(ballAndStick, Part::SHAPE_CYLINDER, kStickThickness);
  solid->close();
  return solid;
}

SolidModelHolder::SolidModelHolder(const Model& model) : used(&model) {
  if (model.getShapeType() == Model::SHAPETYPE_BALL_AND_STICK) {
    owned.reset(newSolidCopy(model));
    used = owned.get();
  }
}
