// genetics/fH/fh_neuron_handle.cpp - distances of a neuron handle.
#include "genetics/fH/fh_neuron_handle.h"

#include <limits>

// Measures how far a neuron handle lies from a stick, by centres, or a connection, from y to its
// x; other handle types give NaN.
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
