// model/mesh_sampling/ellipsoid_surface.cpp - MeshBuilder::EllipsoidSurface, rings of points over the surface of an ellipsoid Part.
#include "model/mesh_sampling/ellipsoid_surface.h"

#include "foundation/log/log.h"
#include "model/geometry_utils.h"
#include "model/mesh_sampling/mesh_sampling_internal.h"
#include "model/part.h"
#include <cmath>

namespace MeshBuilder {

// Samples the ellipsoid in three phases that share one stepping routine, each with the axes
// renamed so that its poles lie on x. tryGetNext mirrors the current position by sign, and advance
// moves it along a ring, then to the next ring, then to the next phase.
void EllipsoidSurface::initialize(const Part& p) {
  part = &p;
  // Stays at done if the check below fails, so a reused sampler does not go on with its earlier
  // walk.
  phase = 3;
  const Pt3D& s = p.scale;
  if (!(s.x > 0 && s.y > 0 && s.z > 0 && density > 0 && std::isfinite(density))) {
    logPrintf("MeshBuilder::EllipsoidSurface", "initialize", LOG_ERROR,
              "Scale (%g, %g, %g) and density %g must be positive", s.x, s.y, s.z, density);
    return;
  }
  step = 1 / density;
  startPhase(0);
}

void EllipsoidSurface::startPhase(int k) {
  phase = k;
  if (k >= 3) return;
  const Pt3D& s = part->scale;
  // Cyclic renaming of the axes, undone in tryGetNext: in phase 1 semiX is s.y, so q.x goes back
  // to local y.
  const double axes[3][3] = {{s.x, s.y, s.z}, {s.y, s.z, s.x}, {s.z, s.x, s.y}};
  semiX = axes[k][0];
  semiY = axes[k][1];
  semiZ = axes[k][2];
  meridianX = semiX;
  meridianY = 0;
  ringX = semiX;
  ringZ = semiZ;
  current = Pt3D(semiX, 0, 0);
  limitY = splitCoordinate(semiY, semiX);
  limitZ = splitCoordinate(ringZ, ringX);
  sign = 0;
}

bool EllipsoidSurface::tryGetNext(Pt3D& point) {
  if (phase >= 3) return false;
  Pt3D q((sign & 4) ? current.x : -current.x, (sign & 2) ? current.y : -current.y,
         (sign & 1) ? current.z : -current.z);
  Pt3D local = phase == 0 ? q : (phase == 1 ? Pt3D(q.z, q.x, q.y) : Pt3D(q.y, q.z, q.x));
  point = part->o.transform(local) + part->p;
  // Skip the sign variants that repeat a zero coordinate.
  sign++;
  // The z test must come first, since its step can set the y bit. At a pole, with y and z both 0,
  // sign runs 0, 1, 2, 4, so just 0 and 4 give points.
  if ((sign & 1) && current.z == 0) sign++;
  if ((sign & 2) && current.y == 0) sign += 2;
  if (sign >= 8) {
    sign = 0;
    advance();
  }
  return true;
}

void EllipsoidSurface::advance() {
  GeometryUtils::stepAlongEllipse(current.z, current.x, step, ringZ, ringX);
  double rest = 1 - current.z * current.z / (semiZ * semiZ);
  // The y limit shrinks with the section at this z: at 0.6 semiZ the root is 0.8. Testing z first
  // keeps the root's argument positive.
  if (current.z <= limitZ && current.y <= limitY * std::sqrt(rest)) return;
  GeometryUtils::stepAlongEllipse(meridianY, meridianX, step, semiY, semiX);
  if (meridianY > limitY) {
    startPhase(phase + 1);
    return;
  }
  ringX = meridianX;
  ringZ = semiZ * std::sqrt(1 - meridianY * meridianY / (semiY * semiY));
  current = Pt3D(ringX, meridianY, 0);
  limitZ = splitCoordinate(ringZ, ringX);
}

}  // namespace MeshBuilder
