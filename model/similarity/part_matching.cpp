// model/similarity/part_matching.cpp - the emptiness test and reset of a pairing.
#include "model/similarity/part_matching.h"

#include <algorithm>

bool PartMatching::isEmpty() const {
  return std::none_of(matches[0].begin(), matches[0].end(), [](int m) { return m >= 0; });
}

void PartMatching::clear() {
  for (std::vector<int>& side : matches) std::fill(side.begin(), side.end(), -1);
}
