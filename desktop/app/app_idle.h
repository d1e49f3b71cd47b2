// desktop/app/app_idle.h - appIdle, one frame of application work, and the callbacks around drawing the frame.
//
// appIdle is the GUI's appIdle hook (GUIServices): frame rate and time, the
// show hooks, the simulation steps within the display's frame budget (the
// display's SimPacing), the command line's output, sound, the per-frame
// callbacks and the main thread's task queue. It works on the objects that
// start-up puts into appFrameObjects() once they exist; members left null
// are skipped. Start-up clears the table before it deletes the objects.
// Main thread only.
#pragma once

#include "desktop/base/callback_base.h"
#include "desktop/base/callback_list.h"

class CommandLineInterface;
class GLDisplayBase;
class ShowManager;
class SoundEngine;
class TrackingCamera;
class View3DF;

struct AppFrameObjects {
  GLDisplayBase* display = nullptr;  // pacing and the log container
  ShowManager* shows = nullptr;
  CommandLineInterface* cli = nullptr;
  TrackingCamera* camera = nullptr;  // the world camera, ticked once a frame
  View3DF* mainView = nullptr;       // the world view, invalidated once a frame
  SoundEngine* sound = nullptr;
  double worldSize = 20;  // for the main view's clip planes
};
AppFrameObjects& appFrameObjects();

// Fired once a frame, after sound (the job queue adds itself here).
using AppFrameCallbacks = tasks::CallbackList<tasks::CallbackBaseNoArg>;
AppFrameCallbacks& appFrameCallbacks();

// The creature selection's change callback: the next frame runs "onSelectionChange".
void appNoteSelectionChanged();

void appIdle();

// Adds the before-draw callback (the main view's clip planes around the
// world, line smoothing and width, inlineImageTime) and the after-draw
// callback (the sound listener at the camera) to the GUI root's lists. Once.
void appInstallDrawCallbacks();

// The main view's clip planes for a world of size s seen from distance d
// (from the camera to the world's centre): the world's bounding sphere, near
// at least MIN_NEAR_PLANE and at most 10, far at least 34.8, and far / near at least 10.
constexpr double MIN_NEAR_PLANE = 1.5;
// The nearest the wheel brings the world camera to what it looks at: the
// look point and what stands around it stay beyond the nearest near plane.
constexpr double MIN_CAMERA_DISTANCE = 2 * MIN_NEAR_PLANE;
void worldClipPlanes(double worldSize, double distance, float& nearPlane, float& farPlane);
// Line width for a viewport: (width + height) / 1500, at least 1, at most maxWidth.
float frameLineWidth(int width, int height, float maxWidth);
