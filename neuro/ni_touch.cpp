// neuro/ni_touch.cpp - NI_Touch and its variants, the touch and proximity sensors "T", "Tcontact", "Tproximity".
#include "neuro/ni_touch.h"

#include "foundation/param/member_offset.h"
#include "model/neuro.h"
#include "model/part.h"
#include "neuro/neuro_body.h"
#include "neuro/neuro_net_config.h"
#include "neuro/neuro_net_impl.h"
#include <algorithm>
#include <array>
#include <cmath>

namespace {
// "T" and "Tproximity" share their fields.
constexpr std::array<ParamEntry, 5> touchFields(const char* longName, const char* name) {
  return {{
      {longName, 1, 3, name, nullptr, 0, nullptr, nullptr, nullptr},
      {"r", 1, 0, "Range", "f 0.0 1.0 1.0", MEMBER_OFFSET(NI_Touch::Properties, r), nullptr, nullptr, nullptr},
      {"ry", 1, 0, "rotation.y", "f -6.282 6.282 0", MEMBER_OFFSET(NI_Touch::Properties, ry), nullptr, nullptr,
       nullptr},
      {"rz", 1, 0, "rotation.z", "f -6.282 6.282 0", MEMBER_OFFSET(NI_Touch::Properties, rz), nullptr, nullptr,
       nullptr},
      {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
  }};
}
constexpr auto touchTable = touchFields("Touch", "T");
static_assert(paramFieldCountMatches(touchTable.data(), touchTable.size(), 0));
constexpr auto touchProximityTable = touchFields("Touch proximity", "Tproximity");
static_assert(paramFieldCountMatches(touchProximityTable.data(), touchProximityTable.size(), 0));
}  // namespace

NI_Touch::NI_Touch() : NI_Touch(true, true, touchTable.data()) {}

NI_Touch::NI_Touch(bool contact, bool proximity, const ParamEntry* table)
    : props{1, 0, 0}, contactEnabled(contact), proximityEnabled(proximity) {
  // "Tcontact" passes no table, so its properties stay at the initial values and are not bound to
  // the genotype's fields.
  if (table) bindProperties(table, &props);
}

NI_TouchC::NI_TouchC() : NI_Touch(true, false, nullptr) {}

NI_TouchP::NI_TouchP() : NI_Touch(false, true, touchProximityTable.data()) {}

// Dividing the axis by the scale turns the Part into a unit shape; dividing by the norm that
// equals 1 on that shape's surface puts the point there, and multiplying by the scale returns it
// to Part size. A cuboid of scale (2, 1, 1) with axis x gives v = (0.5, 0, 0), divisor 0.5 and the
// point (2, 0, 0), so the scale acts as half sizes.
Pt3D NI_Touch::surfacePoint(int shape, const Pt3D& scale, const Pt3D& axis) {
  if (shape == Part::SHAPE_BALL_AND_STICK) return Pt3D(0, 0, 0);
  // A Part's scale is positive (the model check clamps it); a zero one would
  // leave the sensor at the centre.
  if (scale.x <= 0 || scale.y <= 0 || scale.z <= 0) return Pt3D(0, 0, 0);
  Pt3D v(axis.x / scale.x, axis.y / scale.y, axis.z / scale.z);
  double divisor;
  if (shape == Part::SHAPE_CUBOID) {
    divisor = std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)});
  } else if (shape == Part::SHAPE_CYLINDER) {
    double radial = std::sqrt(v.y * v.y + v.z * v.z);
    // The cylinder lies along x. The larger value tells whether the axis leaves through a flat end
    // or through the round side.
    divisor = radial < std::fabs(v.x) ? std::fabs(v.x) : radial;
  } else {
    divisor = v.length();
  }
  // A zero axis has no exit point; returning the centre also avoids dividing by zero.
  if (divisor <= 0) return Pt3D(0, 0, 0);
  v *= 1 / divisor;
  return Pt3D(v.x * scale.x, v.y * scale.y, v.z * scale.z);
}

bool NI_Touch::lateinit() {
  if (!neuro->part) return false;
  neuro->part->flags |= kTouchSensorFlag;
  priority = 0;
  // Position, axis and distance are worked out once here, so go does not notice later changes to
  // ry, rz or the Part's scale. A contact-only sensor keeps the centre and distance 0.
  if (proximityEnabled) {
    sensorOrient = Orient(Pt3D(0, props.ry, props.rz));
    sensorPosition = surfacePoint(neuro->part->shape, neuro->part->scale, sensorOrient.x);
    sensorDistance = sensorPosition.length();
  }
  return true;
}

void NI_Touch::go() {
  NeuroBody* body = getBody();
  if (!body) return;
  if (contactEnabled) {
    double depth = body->getPartContact(*neuro->part);
    // Zero already counts as contact; a negative depth means none and falls through to the
    // proximity reading, which is -1 for a contact-only sensor.
    if (depth >= 0) {
      setState(depth);
      return;
    }
  }
  setState(proximityOutput(*body));
}

double NI_Touch::proximityOutput(NeuroBody& body) {
  // Computed on every call, so a changed touch range takes effect at once. The test below also
  // keeps a zero range out of the later division.
  double range = network->getConfig().touchrange * props.r;
  if (!proximityEnabled || range <= 0) return -1;
  Pt3D position;
  Orient partOrient;
  if (!body.getPartPosition(*neuro->part, position) || !body.getPartOrientation(*neuro->part, partOrient)) return -1;
  // The sensor axis is fixed in the Part, so it has to be turned by the Part's current orientation
  // before the ray is cast.
  Pt3D axis = partOrient.transform(sensorOrient.x);
  if (!body.usesOde()) {
    double hit = body.castRay(position, axis, range);
    // Distance is measured from the Part's centre and scaled by the range: a hit at 0.5 with range
    // 2 gives -0.25.
    return hit < 0 ? -1 : -hit / range;
  }
  // The ODE ray starts at the centre, inside the Part, so it reaches past the surface by the range.
  double hit = body.castRay(position, axis, sensorDistance + range);
  if (hit < 0) return -1;
  double beyond = hit - sensorDistance;
  // Here the distance counts from the surface and is not divided by the range. With sensorDistance
  // 1 and range 2 the ray is 3 long, and a hit at 1.5 gives -0.5. A hit at or below the surface
  // gives negative zero, which compares equal to 0.
  return beyond > 0 ? -std::min(beyond, range) : -0.0;
}
