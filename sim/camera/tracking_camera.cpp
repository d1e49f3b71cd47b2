// sim/camera/tracking_camera.cpp - TrackingCamera, a camera that follows a target, eases between targets and obeys the mouse.
#include "sim/camera/tracking_camera.h"

#include "foundation/math/random_generator.h"
#include <algorithm>
#include <cmath>

namespace {

// Each tick moves a look point and look size towards the target, by a timed transition, by closing
// a fraction of the gap or by turning a stationary eye, and then hands the outcome to
// SimpleCamera. The step functions report what they changed, and tick writes only that to the
// base. Mouse handlers edit the same direction, zoom and look point fields, so manual and
// automatic motion combine there; with tracking off they also write to the base at once.
constexpr double radiansPerDegree = 2 * M_PI / 360;
constexpr double chaseDegreesPerRadian = 57.3;
constexpr double wheelStep = 1.2;  // zoom factor of one wheel step

// 0 at 0, 1 at 1, flat at both ends.
double smooth(double t) { return 3 * t * t - 2 * t * t * t; }

// s is the weight of a, so mix(s, T, P0) runs from P0 at 0 to T at 1.
Pt3D mix(double s, const Pt3D& a, const Pt3D& b) { return a * s + b * (1 - s); }
double mix(double s, double a, double b) { return s * a + (1 - s) * b; }

// Heading and elevation of v, radians.
void headingAndElevation(const Pt3D& v, double& heading, double& elevation) {
  Pt3D angles;
  Pt3D::getAngles(angles, v, Pt3D(0, 0, 1));
  heading = angles.z;
  elevation = angles.y;
}

// value moved by whole turns to within 180 degrees of reference.
double nearHeading(double value, double reference) {
  // One turn is added or taken at most, so both angles should already be near 0 to 360. Value 10
  // with reference 350 becomes 370.
  if (value > reference + 180) return value - 360;
  if (value < reference - 180) return value + 360;
  return value;
}

}  // namespace

TrackingCamera::TrackingCamera() : param(getParamTable(), this) {}

void TrackingCamera::setTarget(double x, double y, double z, double size) {
  // The old target is saved before T is overwritten. A transition starts from there, not from the
  // look point currently shown.
  P0 = T;
  P0s = Ts;
  T = Pt3D(x, y, z);
  Ts = size;
  transitionPhase = 1;
  transitionProgress = 0;
}

void TrackingCamera::moveTarget(double x, double y, double z, double size) {
  // P0 and the phase are left alone, so a running transition bends towards the new place, as
  // stepTransition reads T afresh on each step.
  T = Pt3D(x, y, z);
  Ts = size;
}

void TrackingCamera::setRotationFromSettings() {
  SimpleCamera::setRotation(Pt3D(0, -cam_h * radiansPerDegree, cam_dir * radiansPerDegree));
}

void TrackingCamera::setViewDir(double heading, double height) {
  height = std::clamp(height, -90.0, 90.0);
  // -30 becomes 330 and 370 becomes 10.
  if (heading < 0 || heading >= 360) heading = std::fmod(heading + 360, 360);
  // Tells the next tick to apply the angles, and lets stepChase recognise a turn that it did not
  // make itself.
  directionChanged = true;
  cam_dir = heading;
  cam_h = height;
  if (cam_tracking == TRACKING_OFF) setRotationFromSettings();
}

void TrackingCamera::restoreNow() {
  transitionPhase = 0;
  L = T;
  Ls = Ts;
  SimpleCamera::setTarget(T);
  setRotationFromSettings();
  // Dividing by the zoom makes a larger zoom bring the eye nearer: size 8 at zoom 0.8 is fitted as
  // 10, at zoom 2 as 4.
  fitDistance(Ts / cam_zoom);
}

void TrackingCamera::restoreTracking() {
  restoreNow();
  if (savedTracking != 0) {
    cam_tracking = savedTracking;
    savedTracking = 0;
  }
}

void TrackingCamera::stepTransition(double dtc, bool& lookChanged, bool& sizeChanged) {
  uint8_t phase = transitionPhase;
  transitionProgress += dtc * cam_chspeed;
  uint8_t next;
  if (phase == 1) {
    // The jump to a new target must not count as motion, so the chase velocity and its reference
    // point start afresh.
    V = Pt3D::zero;
    Tlast = T;
    chaseValid = false;
    next = 2;
  } else {
    next = static_cast<uint8_t>(phase + 1);
  }
  if (transitionProgress >= 1) {
    // The last step is still evaluated, just short of 1, so the cases below place the camera
    // almost at the target before the phase returns to 0.
    transitionProgress = 0.9999;
    next = 0;
  }
  double p = transitionProgress;
  switch (cam_change) {
    case CHANGE_CUT:
      L = T;
      Ls = Ts;
      lookChanged = sizeChanged = true;
      next = 0;
      break;
    case CHANGE_MOVE: {
      double s = smooth(p);
      L = mix(s, T, P0);
      Ls = mix(s, Ts, P0s);
      lookChanged = sizeChanged = true;
      break;
    }
    case CHANGE_LOOK_MOVE: {
      if (phase == 1) {
        // Kept on the first step only, since the turn below overwrites cam_dir and cam_h as it
        // goes.
        startHeading = std::fmod(cam_dir + 360, 360);
        startHeight = endHeight = cam_h;
      }
      if (p < 0.5) {
        Pt3D d = T - P0;
        if (d.length() < 0.1 * Ts) {
          transitionProgress = 0.5;  // nothing to turn to
        } else {
          double a, e;
          headingAndElevation(d, a, e);
          // A level move (e = 0) is viewed from a height of 20 degrees.
          endHeight = 20 - chaseDegreesPerRadian * e;
          // Taking the end heading near the start makes the turn go the short way: from 350 to 10
          // it runs to 370, a turn of 20 degrees and not 340.
          endHeading = nearHeading(std::fmod(chaseDegreesPerRadian * a + 360, 360), startHeading);
          double s = smooth(2 * p);
          cam_dir = mix(s, endHeading, startHeading);
          cam_h = mix(s, endHeight, startHeight);
          directionChanged = true;
        }
      } else {
        double s = smooth(2 * (p - 0.5));
        L = mix(s, T, P0);
        Ls = mix(s, Ts, P0s);
        // The height returns to its starting value during the move, while the heading keeps the
        // direction of travel.
        cam_h = mix(s, startHeight, endHeight);
        directionChanged = true;
        lookChanged = sizeChanged = true;
      }
      break;
    }
    case CHANGE_ZOOM_MOVE: {
      // Large enough to span the whole move: with both sizes 10 and targets 50 apart, the size
      // goes 10, 50, 10 while the look point travels only in the middle half.
      double big = std::max({(T - P0).length(), P0s, Ts});
      if (p < 0.25) {
        Ls = mix(smooth(4 * p), big, P0s);
        sizeChanged = true;
      } else if (p < 0.75) {
        L = mix(smooth(2 * (p - 0.25)), T, P0);
        lookChanged = true;
      } else {
        Ls = mix(smooth(4 * (p - 0.75)), Ts, big);
        sizeChanged = true;
      }
      break;
    }
    case CHANGE_ZOOM_CUT: {
      // The size passes through 1 at the cut.
      double s = smooth(p);
      // With P0s = 10 and p = 0.25, s is 0.15625 and Ls is 0.3125 + 0.6875 * 10 = 7.1875. At p =
      // 0.5 both branches give 1, so the size does not jump at the cut.
      if (p < 0.5) {
        L = P0;
        Ls = 2 * s + (1 - 2 * s) * P0s;
      } else {
        L = T;
        Ls = (2 * s - 1) * Ts + (2 - 2 * s);
      }
      lookChanged = sizeChanged = true;
      break;
    }
    default:  // Off: the transition ends, nothing moves
      next = 0;
      break;
  }
  transitionPhase = next;
}

void TrackingCamera::stepChase(double m) {
  // A fading sum of target steps: a steady step d settles at d / 0.03, so the threshold of 1 below
  // corresponds to about 0.03 units per tick.
  V = V * 0.97 + (T - Tlast);
  Tlast = T;
  if (V.length() <= 1) {
    chaseValid = false;
    return;
  }
  double a, e;
  headingAndElevation(V, a, e);
  // tick clears directionChanged at its end, so here it means the direction was set since the last
  // chase step. That turn becomes a lasting offset: from 90 to 120 adds 30 to the heading the
  // chase aims for.
  if (chaseValid && directionChanged) {
    headingOffset += cam_dir - lastChaseHeading;
    heightOffset += cam_h - lastChaseHeight;
    headingOffset = std::fmod(headingOffset + 360, 360);
  }
  double wantedHeading = nearHeading(std::fmod(chaseDegreesPerRadian * a + headingOffset + 360, 360), cam_dir);
  double wantedHeight = 20 - chaseDegreesPerRadian * e + heightOffset;
  cam_dir += (wantedHeading - cam_dir) * m;
  cam_h += (wantedHeight - cam_h) * m;
  lastChaseHeading = cam_dir;
  lastChaseHeight = cam_h;
  chaseValid = true;
  directionChanged = true;
}

bool TrackingCamera::stepStatic(double m) {
  bool eyeMoved = false;
  // The eye stays put until the target is more than twice its size away, then jumps once.
  if ((getPosition() - T).length() > 2 * Ts) {
    Pt3D motion = T - Tlast;
    double length = motion.length();
    if (length > 0.01) {
      C = T + motion * (Ts / length) + Pt3D(0, 0, Ts);  // ahead of the target, raised by its size
    } else {
      // Two named draws fix the order in which random numbers are used, which argument evaluation
      // would leave open.
      double u1 = getRandomGenerator().nextUnit();
      double u2 = getRandomGenerator().nextUnit();
      C = T + Pt3D((u1 - 0.5) * Ts, (u2 - 0.5) * Ts, Ts);
    }
    eyeMoved = true;
  }
  L += (T - L) * m;
  Tlast = T;
  return eyeMoved;
}

void TrackingCamera::tick(double dt) {
  double dtc = dt > 1 ? 1 : std::max(0.0001, dt);
  // The share of the gap closed per tick: dt 0.1 at speed 5 closes half. The cap at 1 prevents
  // overshooting the target.
  double m = std::min(1.0, dtc * cam_trspeed);
  if (cam_tracking == TRACKING_STATIC) {
    // A pending transition waits; direction changes are not applied here.
    if (stepStatic(m)) SimpleCamera::setPosition(C);
    // Comes after setPosition, because the turn is computed from wherever the eye is now.
    lookAtKeepPosition(L);
  } else {
    bool lookChanged = false, sizeChanged = false;
    if (transitionPhase != 0) {
      stepTransition(dtc, lookChanged, sizeChanged);
    } else if (cam_tracking == TRACKING_POSITION || cam_tracking == TRACKING_CHASE) {
      L += (T - L) * m;
      Ls += (Ts - Ls) * m;
      lookChanged = sizeChanged = true;
      if (cam_tracking == TRACKING_CHASE) stepChase(m);
    }
    if (lookChanged) SimpleCamera::setTarget(L);
    if (directionChanged) {
      O = Orient(Pt3D(0, -cam_h * radiansPerDegree, cam_dir * radiansPerDegree));
      setOrient(O);
    }
    // With tracking off and no transition sizeChanged stays false, so a distance set by the wheel
    // is kept.
    if (sizeChanged) fitDistance(Ls / cam_zoom);
  }
  directionChanged = false;
  if (cam_restrac != 0 && savedTracking != 0) {
    manualTimer += dtc;
    if (manualTimer > cam_restrac) {
      cam_tracking = savedTracking;
      savedTracking = 0;
    }
  }
}

int32_t TrackingCamera::mouseDown(int x, int y, int32_t flags) {
  if (flags & SECOND_BUTTON) {
    pressX = x;
    pressY = y;
    moving = true;
    return SECOND_BUTTON;
  }
  if (flags & FIRST_BUTTON) {
    pressX = x;
    pressY = y;
    headingAtPress = cam_dir;
    heightAtPress = cam_h;
    rotating = true;
    return FIRST_BUTTON;
  }
  if (flags & WHEEL_IN) {
    if (getDistance() / wheelStep < minDistance) return WHEEL_IN;
    // The position and chase modes refit the distance from cam_zoom on each tick and would undo a
    // direct setDistance, so the zoom is changed instead.
    if (cam_tracking != TRACKING_OFF)
      cam_zoom *= wheelStep;
    else
      setDistance(getDistance() / wheelStep);
    return WHEEL_IN;
  }
  if (flags & WHEEL_OUT) {
    if (cam_tracking != TRACKING_OFF)
      cam_zoom /= wheelStep;
    else
      setDistance(getDistance() * wheelStep);
    return WHEEL_OUT;
  }
  return 0;
}

void TrackingCamera::mouseUp(int, int, int32_t flags) {
  if (flags & (FIRST_BUTTON | SECOND_BUTTON)) rotating = moving = false;
}

void TrackingCamera::mouseMove(int x, int y, int32_t) {
  if (rotating) {
    // Computed from the press and not added up move by move, so returning to the pressed pixel
    // restores the direction. With heading 30 and mouseScale 1, a drag 20 pixels right gives 10.
    setViewDir(headingAtPress - (x - pressX) / mouseScale, (y - pressY) / mouseScale + heightAtPress);
  } else if (moving) {
    if (cam_distrac) {
      if (cam_tracking != TRACKING_OFF) {
        // Saved only when leaving an active mode; later moves of the pan find tracking off and
        // just restart the timer.
        savedTracking = cam_tracking;
        cam_tracking = TRACKING_OFF;
        manualTimer = 0;
      } else if (savedTracking != 0) {
        manualTimer = 0;
      }
    }
    // Panning scales with what is shown: at Ls = 300 and mouseScale 1 a pixel moves the look point
    // by one unit.
    double k = Ls / (300 * mouseScale);
    Orient o = getOrient();
    L += o.y * (k * (x - pressX));
    pressX = x;
    L += o.z * (k * (y - pressY));
    pressY = y;
    if (cam_tracking == TRACKING_OFF) SimpleCamera::setTarget(L);
  }
}
