// genetics/fH/fh_connection_handle.cpp - distances of a connection handle.
#include "genetics/fH/fh_connection_handle.h"

#include <limits>

// Measures how far a connection's y end lies from a neuron's x, the distance that picks its
// target.
fH_ConnectionHandle::fH_ConnectionHandle(int dimensions, int begin, int end)
    : fH_Handle(CONNECTION, dimensions, begin, end) {}

double fH_ConnectionHandle::distance(const fH_Handle& other) const {
  return other.type == NEURON ? fH_vectorDistance(y, other.x) : std::numeric_limits<double>::quiet_NaN();
}
