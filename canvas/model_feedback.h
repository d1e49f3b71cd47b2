// canvas/model_feedback.h - ModelFeedback, picking the part, joint or neuron of a living model under a view point.
//
// Positions come from the elements' mechanical records; an element without one
// (a model in no world, a body already removed) is never picked.
#pragma once

#include "foundation/math/pt3d.h"

class Model;
class Neuro;
class NeuroClass;
class Part;
class Projection;

class ModelFeedback {
 public:
  virtual ~ModelFeedback() = default;

  // Index of the element under the view point (x, y), or -1.
  virtual int findJoint(Model* model, int x, int y);
  virtual int findNeuro(Model* model, int x, int y);
  virtual int findPart(Model* model, int x, int y);
  // Where the neuron sits in the body; false when it has no place there.
  virtual bool getNeuroPosition(Neuro* neuron, Pt3D& out, NeuroClass* cls);

  void setFeedbackProjection(Projection* p) { projection = p; }

  // The live position of the part, or false when it has no mechanical record.
  static bool livePosition(const Part* part, Pt3D& out);

 protected:
  Projection* projection = nullptr;
  double partPickSize = 0.02;
  double neuroPickSize = 0.05;

 private:
  template <class PositionOf>
  int nearestWithin(int count, int x, int y, double pickSize, PositionOf positionOf);
};
