// model/symmetry/ls_pab.cpp - sym::LS_PAB, plane sampling through points of the sticks, then local search.
#include "model/symmetry/ls_pab.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <set>
#include <tuple>

namespace sym {

namespace {

// Finds the mirror plane of highest symmetry with a coarse grid followed by a hill climb. The grid
// in findSymmetryPlane judges planes through points of each stick and keeps the latest record
// holders as candidates. localSearch then improves these in place, and the highest score of both
// stages wins.
constexpr double kPi = 3.141592653589793;
constexpr double kAngleLimit = 12.566370614359172;  // 4 pi
constexpr double kMinimalStep = 0.01;
constexpr double kGoodEnough = 0.999;
constexpr size_t kCandidates = 5;

}  // namespace

// The normal has unit length for any pair of angles, as Plane::mirror needs; alpha = beta = 0
// gives (1, 0, 0).
Plane LS_PAB::planeFromState(const Pt3D& start, const Pt3D& direction, double t, double alpha, double beta) {
  Plane plane;
  plane.point = start + direction * t;
  plane.normal = Pt3D(std::cos(alpha) * std::cos(beta), std::sin(alpha) * std::cos(beta), std::sin(beta));
  return plane;
}

double LS_PAB::findSymmetryPlane(const Sticks& sticks, Plane& result) {
  if (sticks.empty()) {
    result = Plane();
    return 1.0;
  }
  const double dt = 1.0 / positionSteps, da = kPi / alphaSteps, db = kPi / betaSteps;
  // One step size serves the position and both angles, so it starts from the coarsest spacing: 10
  // steps each give 1.5 * pi / 10 = 0.471.
  const double initialStep = 1.5 * std::max({1.0 / positionSteps, kPi / alphaSteps, kPi / betaSteps});
  // Angle cell and offset of every plane judged; filled as planes come, so
  // large step counts cost time, not a table of their product.
  std::set<std::tuple<int, int, double>> judged;
  std::deque<Candidate> candidates;
  double best = -1;

  for (const Stick& stick : sticks) {
    const Pt3D start = stick.start, direction = stick.end - stick.start;
    for (double t = 0; t <= 1; t += dt) {
      const Pt3D x = start + direction * t;
      for (double alpha = 0; alpha <= kPi; alpha += da)
        for (double beta = 0; beta <= kPi; beta += db) {
          Pt3D normal(std::cos(alpha) * std::cos(beta), std::sin(alpha) * std::cos(beta), -std::sin(beta));
          double key = std::trunc(0.5 - 100 * (normal * x)) / 100;
          // The 0.001 keeps a quotient such as 2.9999999, left by adding da repeatedly, in cell 3
          // instead of 2.
          int ia = std::min(alphaSteps, (int)(0.001 + alpha / da));
          int ib = std::min(betaSteps, (int)(beta / db + 0.001));
          if (!judged.insert({ia, ib, key}).second) continue;
          Plane plane{x, normal};
          double s = method->calculateSymmetry(sticks, plane);
          // Only a new record enters the deque, newest first: scores 0.2, 0.5, 0.4, 0.6 leave 0.6,
          // 0.5, 0.2.
          if (s <= best) continue;
          candidates.push_front({plane, s, start, direction, t, alpha, beta});
          if (candidates.size() > kCandidates) candidates.pop_back();
          if (s > kGoodEnough) {
            result = plane;
            return s;
          }
          best = s;
        }
    }
  }

  // There is a front element, because the first plane judged scores at least 0 and beats the
  // initial -1.
  result = candidates.front().plane;
  for (Candidate& candidate : candidates) {
    localSearch(sticks, candidate, initialStep);
    if (candidate.symmetry > best) {
      best = candidate.symmetry;
      result = candidate.plane;
    }
  }
  return best;
}

void LS_PAB::localSearch(const Sticks& sticks, Candidate& c, double initialStep) {
  // Accepts the changed state when its plane is strictly better.
  auto tryState = [&](double t, double alpha, double beta) {
    Plane plane = planeFromState(c.start, c.direction, t, alpha, beta);
    double s = method->calculateSymmetry(sticks, plane);
    if (s <= c.symmetry) return false;
    c.plane = plane;
    c.symmetry = s;
    c.t = t;
    c.alpha = alpha;
    c.beta = beta;
    return true;
  };
  for (double step = initialStep; step >= kMinimalStep;) {
    bool accepted = false;
    for (double sign : {-1.0, 1.0}) {
      double move = sign * step;
      accepted |= tryState(c.t + move, c.alpha, c.beta);
      if (std::fabs(c.alpha + move) <= kAngleLimit) accepted |= tryState(c.t, c.alpha + move, c.beta);
      if (std::fabs(c.beta + move) <= kAngleLimit) accepted |= tryState(c.t, c.alpha, c.beta + move);
    }
    // The step shrinks only after a pass in which no move helped; from 0.471, ten such passes
    // bring it below kMinimalStep and end the search.
    if (!accepted) step /= 1.5;
  }
}

}  // namespace sym
