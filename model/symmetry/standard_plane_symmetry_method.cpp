// model/symmetry/standard_plane_symmetry_method.cpp - sym::StandardPlaneSymmetryMethod, greedy mirror matching.
#include "model/symmetry/standard_plane_symmetry_method.h"

#include <algorithm>
#include <cmath>

namespace sym {

namespace {

// Scores a plane by mirroring all sticks, rating each possible pairing with stickDistance and
// similarity, and taking pairings from the best down. Since each stick can also pair with its own
// image, all sticks end up taken and the weights of the taken pairings add up to the total length.
constexpr double kDistanceFactor = 0.173;

struct Pairing {
  double value;
  int l, m;
};

}  // namespace

double StandardPlaneSymmetryMethod::calculateSymmetry(const Sticks& sticks, const Plane& plane) {
  const int count = (int)sticks.size();
  if (count == 0) return 1.0;
  std::vector<double> lengths((size_t)count);
  double total = 0;
  for (int k = 0; k < count; k++) total += lengths[(size_t)k] = sticks[(size_t)k].length();
  // Written as a negation so that a NaN total also returns here.
  if (!(total > 0)) return 1.0;
  const double scale = std::pow(total, 0.3333333333333333);
  Sticks mirrored = sticks;
  for (Stick& s : mirrored) {
    s.start = plane.mirror(s.start);
    s.end = plane.mirror(s.end);
  }
  std::vector<Pairing> pairings;
  pairings.reserve((size_t)count * (count + 1) / 2);
  for (int l = 0; l < count; l++) {
    // Pairs with m < l are left out: mirroring keeps distances, so l against the image of m equals
    // m against the image of l.
    for (int m = l + 1; m < count; m++) {
      double w = stickDistance(sticks[(size_t)l], mirrored[(size_t)m]);
      pairings.push_back({similarity(w, kDistanceFactor, scale) * (lengths[(size_t)l] + lengths[(size_t)m]), l, m});
    }
    double w = stickDistance(sticks[(size_t)l], mirrored[(size_t)l]);
    pairings.push_back({similarity(w, kDistanceFactor, scale) * lengths[(size_t)l], l, l});
  }
  // Ties are broken by index, which makes the greedy choice repeatable although std::sort is not
  // stable.
  std::sort(pairings.begin(), pairings.end(), [](const Pairing& a, const Pairing& b) {
    if (a.value != b.value) return a.value > b.value;
    if (a.l != b.l) return a.l > b.l;
    return a.m > b.m;
  });
  std::vector<char> taken((size_t)count, 0);
  double sum = 0;
  for (const Pairing& p : pairings) {
    if (taken[(size_t)p.l] || taken[(size_t)p.m]) continue;
    taken[(size_t)p.l] = taken[(size_t)p.m] = 1;
    sum += p.value;
  }
  return std::min(1.0, sum / total);  // summing in another order may pass 1 by a rounding
}

double StandardPlaneSymmetryMethod::stickDistance(const Stick& a, const Stick& b) {
  double crossed = a.start.distanceTo(b.end) + a.end.distanceTo(b.start);
  double straight = a.start.distanceTo(b.start) + a.end.distanceTo(b.end);
  return 0.5 * std::min(crossed, straight);
}

double StandardPlaneSymmetryMethod::similarity(double distance, double factor, double scale) {
  double spread = factor * scale;
  if (spread == 0) return distance == 0 ? 1 : 0;
  // A distance equal to the spread gives exp(-1), about 0.37.
  return std::exp(-distance * distance / (spread * spread));
}

}  // namespace sym
