// neuro/visual_snapshot.cpp - VisualSnapshot, one recorded example.
#include "neuro/visual_snapshot.h"

#include <sstream>

// Writes the first motor value, or 0 when there is none, then one group of four numbers per
// feature.
std::string VisualSnapshot::text() const {
  std::ostringstream out;
  out << "\nImage features for alpha: " << move.value(0) << " ";
  for (const ImageFeature& f : features)
    out << "(" << f.values[0] << ", " << f.values[1] << ", " << f.values[2] << ", " << f.values[3] << ") ";
  return out.str();
}
