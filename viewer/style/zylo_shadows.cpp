// viewer/style/zylo_shadows.cpp - the soft shadows of a creature's parts and joints on the ground, as quads.
#include "viewer/style/zylo_shadows.h"

#include "foundation/math/orient.h"
#include "sim/physics/mech_joint.h"
#include "sim/physics/mech_object.h"
#include "sim/physics/mech_part.h"
#include <algorithm>
#include <cmath>

// Turns the positions of parts and joints into textured ground quads that grow larger and paler
// with height. bodyShadows walks the body and calls stretchedShadow for joints and partShadow for
// parts, which itself uses stretchedShadow for any shape other than 0. The quad is written only
// when the answer is true, so one quad can be reused for every element.
bool stretchedShadow(const Pt3D& p, const Pt3D& q, double a, const GroundHeight& ground, ShadowQuad& quad) {
  const double dx = p.x - q.x, dy = p.y - q.y;
  const double length = std::sqrt(dx * dx + dy * dy);
  const double hp = ground(p.x, p.y), hq = ground(q.x, q.y);
  // Rejects ground steeper than 45 degrees between the ends, and lengths too small for the
  // divisions below.
  if (std::fabs(hp - hq) > length || length < 0.01) return false;
  // 1 on the ground, 0 at 3 above it and negative beyond.
  const double fp = std::min(1.0, 1 - (p.z - hp) / 3), fq = std::min(1.0, 1 - (q.z - hq) / 3);
  if (fp < 0 && fq < 0) return false;
  const double d = (fp + fq) * 0.5;
  quad.alpha = float(0.5 * d * d);
  const double ux = dx / length, uy = dy / length;
  const double rx = uy, ry = -ux;
  // With one end on the ground and the other 3 above, d is 0.5: alpha is 0.125 and the quad grows
  // by 0.4 at both ends and on both sides.
  const double x = (1 - d) * 0.8, w = a + x;
  quad.corners[0] = {p.x + x * ux + w * rx, p.y + x * uy + w * ry, hp, 0, 0};
  quad.corners[1] = {p.x + x * ux - w * rx, p.y + x * uy - w * ry, hp, 0, 1};
  quad.corners[2] = {q.x - x * ux - w * rx, q.y - x * uy - w * ry, hq, 1, 1};
  quad.corners[3] = {q.x - x * ux + w * rx, q.y - x * uy + w * ry, hq, 1, 0};
  return true;
}

// Only shape 0 takes its size from s; other shapes use the part's scale.
bool partShadow(const MechPart& part, double s, const GroundHeight& ground, ShadowQuad& quad) {
  const Pt3D& c = part.pos;
  const double e = ground(c.x, c.y);
  const double f = std::min(1.0, 1 - (c.z - e) / 5);
  if (f < 0) return false;
  if (part.shape != 0) {
    // The two longest axes as seen from above span the shadow.
    const Pt3D axes[3] = {part.orient.x * part.scale.x, part.orient.y * part.scale.y, part.orient.z * part.scale.z};
    int order[3] = {0, 1, 2};
    auto flat = [&](int i) { return std::hypot(axes[i].x, axes[i].y); };
    // Stable: of two equal lengths the later axis counts as longer.
    std::stable_sort(order, order + 3, [&](int i, int j) { return flat(i) < flat(j); });
    const Pt3D m(axes[order[2]].x, axes[order[2]].y, 0);
    // Both ends get the centre's height, so a tilted part fades evenly.
    return stretchedShadow(Pt3D(c.x + m.x, c.y + m.y, c.z), Pt3D(c.x - m.x, c.y - m.y, c.z), flat(order[1]), ground,
                           quad);
  }
  // The half side goes from s on the ground to 2s at height 5; at 2.5 it is 1.5s with alpha 0.2.
  const double h = s * (2 - f);
  quad.alpha = float(0.8 * f * f);
  quad.corners[0] = {c.x - h, c.y - h, e, 0, 0};
  quad.corners[1] = {c.x + h, c.y - h, e, 0, 1};
  quad.corners[2] = {c.x + h, c.y + h, e, 1, 1};
  quad.corners[3] = {c.x - h, c.y + h, e, 1, 0};
  return true;
}

std::vector<ShadowQuad> bodyShadows(const MechObject& body, const std::function<double(int)>& sizeOfJoint,
                                    const std::function<double(int)>& sizeOfPart, const GroundHeight& ground) {
  std::vector<ShadowQuad> quads;
  ShadowQuad quad;
  for (int i = 0; i < body.getJointCount(); i++) {
    const MechJoint* j = body.getJoint(i);
    const double s = sizeOfJoint(i);
    if (s > 0 && j->part1 && j->part2 && stretchedShadow(j->part1->pos, j->part2->pos, 0.2 * s, ground, quad))
      quads.push_back(quad);
  }
  for (int i = 0; i < body.getPartCount(); i++) {
    const double s = sizeOfPart(i);
    if (s > 0 && partShadow(*body.getPart(i), s, ground, quad)) quads.push_back(quad);
  }
  return quads;
}
