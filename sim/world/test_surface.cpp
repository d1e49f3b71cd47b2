// sim/world/test_surface.cpp - TestSurface: the cross-checks of contacts and rays.
#include "sim/world/test_surface_internal.h"

#include <cstdio>

namespace {
// Absolute limit, used both for the gap between two contact points and for the difference between
// two ray distances; a gap of exactly this size still counts as agreement.
constexpr double TOLERANCE = 0.001;
}

bool TestSurface::setMap(const SString&, double worldSize) {
  SString level("m 10 10\n");
  // An "m" map reads every character as one item, so 100 digits without separators fill the 10 ×
  // 10 cells.
  for (int i = 0; i < 100; i++) level += "5";
  blocks.setMap(level, worldSize);
  field.setMap(level, worldSize);
  return flat.setMap(SString("0"), worldSize);
}

bool TestSurface::test(const Pt3D& p, const Pt3D& previous, Pt3D& contact) {
  // The copies are taken before flat.test can write to contact, so all three grounds start from
  // the same incoming value.
  Pt3D blockContact = contact, fieldContact = contact;
  bool blockAnswer = blocks.test(p, previous, blockContact);
  bool fieldAnswer = field.test(p, previous, fieldContact);
  bool answer = flat.test(p, previous, contact);
  auto compare = [&](bool other, const Pt3D& otherContact, const char* label) {
    // Points are compared only when both grounds report a contact; after two misses they carry no
    // answer.
    if (other == answer && !(answer && contact.distanceTo(otherContact) > TOLERANCE)) return;
    printf("TestSurface::test %d %g/%g/%g   %s %d %g/%g/%g\n", answer, contact.x, contact.y, contact.z, label, other,
           otherContact.x, otherContact.y, otherContact.z);
    printf("TestSurface::test input %g/%g/%g %g/%g/%g\n", p.x, p.y, p.z, previous.x, previous.y, previous.z);
  };
  compare(blockAnswer, blockContact, "blocks");
  compare(fieldAnswer, fieldContact, "hf");
  return answer;
}

double TestSurface::ray(const Pt3D& p, const Pt3D& d, Pt3D* hit, double range) {
  Pt3D flatHit, fieldHit, blockHit;
  double t = flat.ray(p, d, &flatHit, range);
  double fieldT = field.ray(p, d, &fieldHit, range);
  double blockT = blocks.ray(p, d, &blockHit, range);
  auto compare = [&](double other, const Pt3D& otherHit, const char* label) {
    // A hit at 5 against a miss at -1 differs by 6 and is reported here; 5 against 5.0005 passes
    // on to the comparison of points.
    bool distance = other - t > TOLERANCE || t - other > TOLERANCE;
    if (!distance && !(t >= 0 && other >= 0 && flatHit.distanceTo(otherHit) > TOLERANCE)) return;
    printf("TestSurface::ray %g %g/%g/%g   %s %g %g/%g/%g\n", t, flatHit.x, flatHit.y, flatHit.z, label, other,
           otherHit.x, otherHit.y, otherHit.z);
    printf("TestSurface::ray input %g/%g/%g %g/%g/%g %g\n", p.x, p.y, p.z, d.x, d.y, d.z, range);
  };
  compare(fieldT, fieldHit, "hf");
  compare(blockT, blockHit, "blocks");
  // On a miss the caller's point stays as it was.
  if (hit && t >= 0) *hit = flatHit;
  return t;
}
