// genetics/fH/fh_stick_handle.h - fH_StickHandle, an fH handle that becomes a Joint between two Parts.
#pragma once

#include "genetics/fH/fh_handle.h"
#include <vector>

class Joint;
class Model;
class Part;

class fH_StickHandle : public fH_Handle {
 public:
  fH_StickHandle(int dimensions, int begin, int end);
  double distance(const fH_Handle& other) const override;

  // A Part whose density, friction, ingestion and assimilation are the means
  // over this stick and the further ones; with mapping it maps to all their ranges.
  Part* createPart(const std::vector<fH_StickHandle*>& further, Model* model, bool createMapping);
  // The Joint between firstPart and secondPart with this stick's stiffness,
  // rotation stiffness and stamina; null when a Part is missing.
  Joint* createJoint(Model* model, bool createMapping);

  Part* firstPart = nullptr;   // owned by the Model
  Part* secondPart = nullptr;  // owned by the Model
  Joint* joint = nullptr;      // owned by the Model
  // Where the two Parts lie in the handle space, for placing neurons: the
  // first Part's x (or the parent's second point), the second Part's the mean
  // of y and the children's x.
  std::vector<double> firstPoint, secondPoint;
};
