// sim/camera/tracking_camera_param.cpp - the script class TrackingCam: the settings and operations of a TrackingCamera.
#include "foundation/param/member_offset.h"
#include "foundation/param/param_entry.h"
#include "foundation/value/ext_value.h"
#include "script/classes/orient_object.h"
#include "sim/camera/tracking_camera.h"

namespace {

// Scripts reach a TrackingCamera through the table below, whose entries either name a field by its
// offset or supply handler functions. Handlers receive the object as an untyped pointer; the
// constructor gives Param its own this, so the cast must be to exactly TrackingCamera, a class
// with two bases. Procedures unpack their arguments, forward to one method and set a null result,
// leaving the camera logic itself to the class.
TrackingCamera* self(void* object) { return static_cast<TrackingCamera*>(object); }

int set_cam_dir(void* object, const ExtValue* value) {
  // Goes through setViewDir and not straight to the field, so the heading is wrapped (-30 is
  // stored as 330) and the change is flagged for the next tick, or applied at once with tracking
  // off. The height is passed back unchanged.
  self(object)->setViewDir(value->getDouble(), self(object)->cam_h);
  return PSET_CHANGED;
}

int set_cam_h(void* object, const ExtValue* value) {
  // The counterpart for the height, where setViewDir clamps: 120 is stored as 90.
  self(object)->setViewDir(self(object)->cam_dir, value->getDouble());
  return PSET_CHANGED;
}

void p_cam_restore(void* object, ExtValue*, ExtValue* result) {
  self(object)->restoreTracking();
  result->setNull();
}

// Arguments come last first: x, y, z, size are a[3]..a[0].
void p_setTarget(void* object, ExtValue* a, ExtValue* result) {
  self(object)->setTarget(a[3].getDouble(), a[2].getDouble(), a[1].getDouble(), a[0].getDouble());
  result->setNull();
}

void p_moveTarget(void* object, ExtValue* a, ExtValue* result) {
  // Arguments are in the same reversed order as for setTarget. Calling this one repeatedly for a
  // moving object does not restart the transition.
  self(object)->moveTarget(a[3].getDouble(), a[2].getDouble(), a[1].getDouble(), a[0].getDouble());
  result->setNull();
}

void p_setViewDir(void* object, ExtValue* a, ExtValue* result) {
  // The heading is the first script argument and therefore a[1]; the height is a[0].
  self(object)->setViewDir(a[1].getDouble(), a[0].getDouble());
  result->setNull();
}

// Anything but an Orient does nothing.
void p_setOrient(void* object, ExtValue* a, ExtValue* result) {
  // This writes the base orientation without touching cam_dir or cam_h, so the next direction
  // change applied by a tick replaces it.
  if (auto* o = static_cast<Orient_Ext*>(a[0].getObjectTarget("Orient", false))) self(object)->setOrient(o->orientation);
  result->setNull();
}

// The numbers 0, 1 and 2 must stay in step with the labels No, Rotating and Moving of the table
// entry.
void get_interacting(void* object, ExtValue* result) { result->setInt(self(object)->interacting()); }

void p_tick(void* object, ExtValue* a, ExtValue* result) {
  // The same clamping applies as for any tick, so a script that passes 5 advances the camera by 1;
  // longer spans need several calls.
  self(object)->tick(a[0].getDouble());
  result->setNull();
}

// Labels in a type string are matched to values by position, so their order has to follow the
// Tracking and Change enums: Chase is third and means 2, Zoom+Cut is sixth and means 5. The 17 in
// the first entry counts the entries between it and the closing null entry.
constexpr ParamEntry trackingCamTable[] = {
    {"Tracking camera", 1, 17, "TrackingCam", "Camera object with the automatic target tracking ability.", 0, nullptr,
     nullptr, nullptr},
    {"cam_tracking", 0, 0, "Tracking mode", "d 0 3 1 ~Off~Position only~Chase~Static camera",
     MEMBER_OFFSET(TrackingCamera, cam_tracking), nullptr, nullptr, nullptr},
    {"cam_trspeed", 0, 0, "Tracking speed", "f 0.1 10 5", MEMBER_OFFSET(TrackingCamera, cam_trspeed), nullptr, nullptr,
     nullptr},
    {"cam_distrac", 0, 0, "Allow manual tracking", "d 0 1 0", MEMBER_OFFSET(TrackingCamera, cam_distrac), nullptr,
     nullptr, "Suspend automatic tracking when the camera is moved manually"},
    {"cam_restrac", 0, 0, "Time to restore", "d 0 100 10", MEMBER_OFFSET(TrackingCamera, cam_restrac), nullptr,
     nullptr, nullptr},
    {"cam_restore", 0, 0, "Restore automatic tracking now", "p()", 0, p_cam_restore, nullptr,
     "Update camera position and restore automatic tracking"},
    {"cam_world", 0, 0, "Target world when no selection", "d 0 1 1", MEMBER_OFFSET(TrackingCamera, cam_world), nullptr,
     nullptr, nullptr},
    {"cam_change", 0, 0, "Target change", "d 0 5 2 ~Off~Cut~Move~Look+Move~Zoom+Move~Zoom+Cut",
     MEMBER_OFFSET(TrackingCamera, cam_change), nullptr, nullptr, nullptr},
    {"cam_chspeed", 0, 0, "Change speed", "f 0.1 10 1", MEMBER_OFFSET(TrackingCamera, cam_chspeed), nullptr, nullptr,
     nullptr},
    {"cam_zoom", 0, 0, "Zoom", "f 0.2 3 0.8", MEMBER_OFFSET(TrackingCamera, cam_zoom), nullptr, nullptr, nullptr},
    {"cam_dir", 0, 0, "Direction", "f 0 -1 30", MEMBER_OFFSET(TrackingCamera, cam_dir), nullptr, set_cam_dir, nullptr},
    {"cam_h", 0, 0, "Height", "f -90 90 45", MEMBER_OFFSET(TrackingCamera, cam_h), nullptr, set_cam_h,
     "0=side view, 90=top view"},
    {"setTarget", 0, PARAM_UNLISTED, "setTarget", "p(f location x,f location y,f location z,f target size)", 0,
     p_setTarget, nullptr, "select a new target for the camera"},
    {"moveTarget", 0, PARAM_UNLISTED, "moveTarget", "p(f location x,f location y,f location z,f target size)", 0,
     p_moveTarget, nullptr, "notify about the target location/size change"},
    {"setViewDir", 0, PARAM_UNLISTED, "setViewDir", "p(f heading angle,f height angle)", 0, p_setViewDir, nullptr,
     "heading: 0..360, height: -90..+90"},
    {"setOrient", 0, PARAM_UNLISTED, "setOrient", "p(oOrient)", 0, p_setOrient, nullptr, nullptr},
    {"interacting", 0, PARAM_READONLY | PARAM_NOTSAVED | PARAM_UNLISTED, "user is interacting",
     "d 0 2 ~No~Rotating~Moving", 0, get_interacting, nullptr, nullptr},
    {"tick", 0, PARAM_UNLISTED, "execute a time step", "p(f time span)", 0, p_tick, nullptr,
     "Command-line scripts without a display call it to advance the camera by the time that passes between two "
     "displayed pictures."},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
// Stops the build when an entry is added or removed without adjusting that count.
static_assert(paramFieldCountMatches(trackingCamTable));

}  // namespace

// The table has static storage, so the constructor can hand it to Param before any other member is
// set up.
const ParamEntry* TrackingCamera::getParamTable() { return trackingCamTable; }
