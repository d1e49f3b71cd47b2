// sim/camera/tracking_camera.h - TrackingCamera, a camera that follows a target, eases between targets and obeys the mouse.
//
// The target T (with its size Ts) is what the camera should show; the look
// point L (with its size Ls) is what it shows now. setTarget starts a
// transition from the previous target P0 to T, of the kind cam_change names;
// between transitions the tracking mode (cam_tracking) pulls L towards T, or
// in the static mode keeps the eye put and only turns it. Each tick(dt)
// advances this by dt (at most 1) and applies L, the size (through the
// distance) and the view direction (cam_dir heading, cam_h height, degrees)
// to the SimpleCamera. Panning by mouse with cam_distrac set suspends the
// tracking mode until cam_restrac time units pass without panning.
#pragma once

#include "foundation/param/param.h"
#include "sim/camera/mouse_input.h"
#include "sim/camera/simple_camera.h"
#include <cstdint>

class TrackingCamera : public SimpleCamera, public MouseInput {
 public:
  enum Tracking : int32_t { TRACKING_OFF = 0, TRACKING_POSITION = 1, TRACKING_CHASE = 2, TRACKING_STATIC = 3 };
  enum Change : int32_t {
    CHANGE_OFF = 0,
    CHANGE_CUT = 1,
    CHANGE_MOVE = 2,
    CHANGE_LOOK_MOVE = 3,
    CHANGE_ZOOM_MOVE = 4,
    CHANGE_ZOOM_CUT = 5,
  };

  TrackingCamera();
  ~TrackingCamera() override = default;
  TrackingCamera(const TrackingCamera&) = delete;
  TrackingCamera& operator=(const TrackingCamera&) = delete;

  // A new target: a transition from the current one starts.
  void setTarget(double x, double y, double z, double size);
  // The target moved or changed size: no transition.
  void moveTarget(double x, double y, double z, double size);
  // Degrees; the height is clamped to [-90, 90], the heading brought into [0, 360).
  void setViewDir(double heading, double height);
  // Ends a transition and shows the target at once.
  virtual void restoreNow();
  // cam_restore: restoreNow, then the tracking mode saved by manual panning comes back.
  void restoreTracking();
  // Advances by dt (above 1 counts as 1, below 0.0001 as 0.0001).
  virtual void tick(double dt);

  // The bit acted on: the second button, else the first, else a wheel step
  // (also when minDistance refuses it); 0 for none.
  int32_t mouseDown(int x, int y, int32_t flags) override;
  void mouseUp(int x, int y, int32_t flags) override;
  void mouseMove(int x, int y, int32_t flags) override;
  // 1 while rotating, else 2 while moving, else 0.
  int interacting() const { return rotating ? 1 : moving ? 2 : 0; }

  const Pt3D& getTrackedTarget() const { return T; }
  double getTrackedSize() const { return Ts; }
  const Pt3D& getLookPoint() const { return L; }
  double getLookSize() const { return Ls; }
  int getTransitionPhase() const { return transitionPhase; }

  // The script object TrackingCam, bound to this.
  Param& getParam() { return param; }
  static const ParamEntry* getParamTable();

  // --- The TrackingCam fields ---
  int32_t cam_tracking = TRACKING_POSITION;
  int32_t cam_change = CHANGE_MOVE;
  double cam_trspeed = 5;
  double cam_chspeed = 1;
  double cam_zoom = 0.8;
  double cam_dir = 30;
  double cam_h = 45;
  int32_t cam_distrac = 1;  // the table's default is 0: only a settings reset gives it
  int32_t cam_restrac = 10;
  int32_t savedTracking = 0;  // the mode suspended by panning, 0 for none
  int32_t cam_world = 1;
  double manualTimer = 0;
  double mouseScale = 1;  // pixels per unit of the pointer moves
  // A wheel step in that would bring the eye nearer than this to the look
  // point is refused, so a view whose near plane has a floor keeps its
  // scene; 0: no limit.
  double minDistance = 0;

 private:
  // One step of the transition; which of L and Ls it changed.
  void stepTransition(double dtc, bool& lookChanged, bool& sizeChanged);
  void stepChase(double m);
  // The static mode: the eye moves only when the target gets too far; true when it moved.
  bool stepStatic(double m);
  void setRotationFromSettings();

  Param param;
  int pressX = 0, pressY = 0;
  double headingAtPress = 0, heightAtPress = 0;
  bool rotating = false, moving = false;
  bool directionChanged = true;  // so the first tick applies the initial direction
  uint8_t transitionPhase = 0;
  double transitionProgress = 0;
  Pt3D T;
  double Ts = 10;
  Pt3D P0;
  double P0s = 1;
  double Ls = 10;
  Pt3D C, L;
  Orient O = Orient::identity;
  Pt3D Tlast, V;
  double startHeading = 0, startHeight = 0, endHeight = 0, endHeading = 0;
  double headingOffset = 0, heightOffset = 0, lastChaseHeading = 0, lastChaseHeight = 0;
  bool chaseValid = false;
};
