// neuro/visual_snapshot.h - VisualSnapshot, one recorded example: the features of an image and the motor values.
#pragma once

#include "neuro/image_feature.h"
#include <string>
#include <vector>

struct VisualSnapshot {
  struct Move {
    std::vector<double> values;  // one per output dimension
    // Value of dimension i, 0 beyond the last.
    double value(size_t i) const { return i < values.size() ? values[i] : 0.0; }
  };

  std::vector<ImageFeature> features;  // in line order
  Move move;

  // "\nImage features for alpha: <first motor value> (cx, cy, length, angle) ..."
  std::string text() const;
};
