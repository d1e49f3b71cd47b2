// genetics/f2/f2_elements.cpp - the records an f2 genotype is read into.
#include "genetics/f2/f2_elements.h"

#include <cstddef>

// Averages, per dimension, the handle that each joint has at this part; firstEnd decides which, so
// a joint's ends must be set before the call.
void f2_Part::updateCoordinates(const std::vector<f2_Joint>& allJoints) {
  if (joints.empty()) return;
  for (size_t d = 0; d < coordinates.size(); d++) {
    double sum = 0;
    for (int j : joints) {
      const f2_Joint& joint = allJoints[(size_t)j];
      sum += joint.firstEnd == index ? joint.handle1[d] : joint.handle2[d];
    }
    coordinates[d] = sum / (double)joints.size();
  }
}
