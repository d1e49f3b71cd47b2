// genetics/fF/geno_conv_ff0.cpp - GenoConv_fF0, the converter of the foraminifera encoding fF into solid shapes
// (f0s).
#include "genetics/fF/geno_conv_ff0.h"

#include "foundation/log/log.h"
#include "foundation/math/orient.h"
#include "genetics/fF/ff_growth_params.h"
#include "model/model.h"
#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// (p - centre) scaled by the radii, squared: below 1 inside the ellipsoid.
double normalisedDistance(const Pt3D& p, const fF_Chamber& c) {
  // No radius may be zero. Loaded radii start at 0.01, and createSphere keeps later ones at a
  // tenth of the first or more.
  double dx = (p.x - c.centre.x) / c.radii.x, dy = (p.y - c.centre.y) / c.radii.y, dz = (p.z - c.centre.z) / c.radii.z;
  return dx * dx + dy * dy + dz * dz;
}

// The count lets find_hole test chamber i against the earlier ones without testing it against
// itself.
bool insideAny(const Pt3D& p, const std::vector<fF_Chamber>& chambers, int count) {
  for (int k = 0; k < count; k++)
    if (normalisedDistance(p, chambers[(size_t)k]) < 1.0) return true;
  return false;
}

// Left squared, since comparing distances needs no root.
double squaredDistance(const Pt3D& a, const Pt3D& b) {
  Pt3D d = a - b;
  return d * d;
}

// A point just inside the surface still counts as outside for the marks.
constexpr double MARK_THRESHOLD = 0.95;
// A step of length 0 would put the centre on the aperture.
constexpr double SMALLEST_STEP = -1e-7;
constexpr double LONGEST_STEP = 0.75;  // of the radius along y

// The part is turned along the line from aperture to centre, so these two points must differ. The
// model is handed the new part, and the returned pointer serves to attach the joints.
Part* addChamberPart(Model& model, const fF_Chamber& chamber, const Pt3D& scale) {
  Part* part = new Part(Part::SHAPE_ELLIPSOID);
  part->p = chamber.centre;
  Orient o;
  o.lookAt(chamber.centre - chamber.aperture);
  part->setOrient(o);
  part->scale = scale;
  model.addPart(part);
  return part;
}

}  // namespace

GenoConv_fF0::GenoConv_fF0() {
  name = "10-parameter Foraminifera encoding";
  inFormat = "F";
  outFormat = "0s";
  mapSupport = 0;
  // One table serves both grid directions: columns use the full circle, rows its first half. Row
  // 68 has the angle 68 * 2 * pi / 136 = pi, the far pole.
  for (int k = 0; k < kAngleSteps; k++) {
    double angle = k * 2 * std::numbers::pi / kAngleSteps;
    cosines[k] = std::cos(angle);
    sines[k] = std::sin(angle);
  }
}

void GenoConv_fF0::makeSurface(fF_Chamber& chamber) const {
  // The poles lie along y, where all 136 columns of a row fall practically on one point. The order
  // row by row matters, as find_hole prefers the lower index between equally near points.
  chamber.points.assign((size_t)kPointCount, fF_Point());
  const Pt3D& c = chamber.centre;
  const Pt3D& r = chamber.radii;
  for (int row = 0; row < kRows; row++)
    for (int column = 0; column < kAngleSteps; column++)
      chamber.points[(size_t)(row * kAngleSteps + column)].position = Pt3D(
          c.x + r.x * sines[row] * cosines[column], c.y + r.y * cosines[row], c.z + r.z * sines[row] * sines[column]);
}

void GenoConv_fF0::createSphere(int i, std::vector<fF_Chamber>& chambers, double rad0x, double rad0y, double rad0z,
                                double tr, double a1, double a2, double sx, double sy, double sz) {
  if (i < 0 || i > (int)chambers.size()) {
    logPrintf("GenoConv_fF0", "createSphere", LOG_ERROR, "Chamber %d asked for after %d chambers", i,
              (int)chambers.size());
    return;
  }
  // Resizing may move the chambers, so references into the vector are taken after it.
  chambers.resize((size_t)i + 1);
  fF_Chamber& chamber = chambers[(size_t)i];
  chamber.centre = Pt3D(0, 0, 0);
  chamber.radii = Pt3D(rad0x, rad0y, rad0z);
  // Chamber 0 gets its aperture by formula, not by find_hole: radius 1 and scale 1.05 put it at x
  // = 1.05, a little outside the surface.
  chamber.aperture = Pt3D(sx * rad0x, 0, 0);
  chamber.translation = Pt3D(tr * rad0x, 0, 0);
  chamber.theta = 0;
  chamber.phi = 0;
  if (i == 0) {
    makeSurface(chamber);
    return;
  }
  const fF_Chamber& previous = chambers[(size_t)i - 1];
  const fF_Chamber& first = chambers[0];
  chamber.radii =
      Pt3D(std::max(0.1 * first.radii.x, sx * previous.radii.x), std::max(0.1 * first.radii.y, sy * previous.radii.y),
           std::max(0.1 * first.radii.z, sz * previous.radii.z));
  double ry = chamber.radii.y;
  double step = tr * ry;
  // The step keeps its sign when cut. With ry = 1.05 and tr = 1 it falls from 1.05 to 0.7875. The
  // default tr of 0 is caught by the next test.
  if (std::fabs(step) > LONGEST_STEP * ry) step = std::copysign(LONGEST_STEP * ry, step);
  if (step == 0) step = SMALLEST_STEP;

  Pt3D target = previous.aperture;
  // The growth direction runs between the last two apertures, or from the first centre for chamber
  // 1, and is measured in x and y alone. theta is found anew each time, whereas phi adds up from
  // chamber to chamber.
  Pt3D reference = i == 1 ? first.centre : chambers[(size_t)i - 2].aperture;
  double du = target.x - reference.x, dv = target.y - reference.y;
  double alpha = (du == 0 && dv == 0) ? 0 : std::atan2(dv, du);
  chamber.theta = alpha - a1;
  chamber.phi = previous.phi + a2;
  chamber.translation = Pt3D(step * std::cos(chamber.theta), step * std::sin(chamber.theta),
                             step * std::sin(chamber.theta) * std::sin(chamber.phi));
  chamber.centre = target + chamber.translation;

  // The order matters: marks need the surface points, and find_hole needs the marks.
  makeSurface(chamber);
  for (int k = 0; k < i; k++)
    for (fF_Point& point : chamber.points)
      if (normalisedDistance(point.position, chambers[(size_t)k]) < MARK_THRESHOLD) point.marked = true;
  int hole = find_hole(i, chambers, target);
  if (hole < 0) {
    logPrintf("GenoConv_fF0", "createSphere", LOG_ERROR, "find_hole(%d) returned %d", i, hole);
    // Every point is marked when this happens; point 0 still gives the next chamber an aperture to
    // start from.
    hole = 0;
  }
  chamber.aperture = chamber.points[(size_t)hole].position;
}

int GenoConv_fF0::find_hole(int i, const std::vector<fF_Chamber>& chambers, const Pt3D& target) {
  if (i < 0 || i >= (int)chambers.size()) return -1;
  const std::vector<fF_Point>& points = chambers[(size_t)i].points;
  int found = -1;
  double best = 0;
  for (int p = 0; p < (int)points.size(); p++) {
    if (points[(size_t)p].marked) continue;
    const Pt3D& position = points[(size_t)p].position;
    double distance = squaredDistance(position, target);
    // The first unmarked point is accepted without the inside test, which runs just for nearer
    // points because it is the costly part. A point at 0.97 of an earlier chamber is unmarked, yet
    // is refused here once a candidate exists.
    if (found >= 0 && (distance >= best || insideAny(position, chambers, i))) continue;
    found = p;
    best = distance;
  }
  return found;
}

SString GenoConv_fF0::convert(const SString& genes, MultiMap* /*map*/, bool checkpoints) {
  fF_GrowthParams g;
  if (!g.load(genes.c_str())) return SString();
  Model model(Model::SHAPETYPE_UNKNOWN);
  model.open(checkpoints, false);
  model.vis_style = "foram";
  std::vector<fF_Chamber> chambers;
  // Avoids moving chambers, each with 9384 points, while the shell grows. The loaded count is at
  // least 1, so chambers[0] exists below.
  chambers.reserve((size_t)g.number_of_chambers);
  for (int i = 0; i < g.number_of_chambers; i++)
    createSphere(i, chambers, g.radius0x, g.radius0y, g.radius0z, g.translation, g.angle1, g.angle2, g.scalex, g.scaley,
                 g.scalez);

  Pt3D scale(g.radius0x, g.radius0y, g.radius0z);
  Part* previous = addChamberPart(model, chambers[0], scale);
  model.checkpoint();
  for (int i = 1; i < g.number_of_chambers; i++) {
    // Follows the radii in createSphere without their lower limit; loaded scales are 1.0 or more,
    // so that limit does not come into play.
    scale = Pt3D(scale.x * g.scalex, scale.y * g.scaley, scale.z * g.scalez);
    Part* part = addChamberPart(model, chambers[(size_t)i], scale);
    Joint* joint = new Joint;
    joint->shape = Joint::SHAPE_FIXED;
    model.addJoint(joint);
    joint->attachToParts(previous, part);
    model.checkpoint();
    previous = part;
  }
  chambers.clear();
  model.close(false);
  return model.getGeno().getRawGenotype();
}
