// desktop/app/app_idle.cpp - appIdle and the before- and after-draw callbacks of the application's frame.
#include "desktop/app/app_idle.h"

#include "desktop/app/refreshable_menu_table.h"
#include "canvas/canvas_window_container.h"
#include "cli/command_line_interface.h"
#include "desktop/base/app_clock.h"
#include "desktop/base/task_queues.h"
#include "desktop/gui/process_hooks.h"
#include "desktop/render/gl/glc_target.h"
#include "desktop/render/process_hooks.h"
#include "desktop/scene/view3df.h"
#include "desktop/sound/app_sound.h"
#include "desktop/sound/sound_engine.h"
#include "shell/gl_display_base.h"
#include "shell/show_manager.h"
#include "sim/camera/tracking_camera.h"
#include <algorithm>
#include <cmath>

namespace {

// Runs the application's work for one frame and prepares the drawing around it. appIdle and the
// two draw callbacks meet in one shared table of objects, and each skips what is null there.
// Selection changes arrive through this flag, which appNoteSelectionChanged raises and the next
// appIdle consumes, so several changes between frames run the hook once.
bool selectionChanged = false;

// A show hook, run with the manager's in-hook flag set.
void runShowHook(ShowManager& shows, ShowManager::Hook hook) {
  if (!shows.isHookDefined(hook)) return;
  // Restoring the earlier value instead of false keeps the flag set when a hook runs inside other
  // show code.
  bool wasRunning = shows.isShowCodeRunning();
  shows.setShowCodeRunning(true);
  shows.runHook(hook);
  shows.setShowCodeRunning(wasRunning);
}

// A draw callback over a plain function.
class DrawCallback : public tasks::CallbackBaseNoArg {
 public:
  explicit DrawCallback(void (*function)()) : function(function) {}
  void call() override { function(); }

 private:
  void (*function)();
};

void beforeDraw() {
  // Set before the view test, so the image time moves on even while there is no main view.
  inlineImageTime = appElapsedTime();
  AppFrameObjects& objects = appFrameObjects();
  View3DF* view = objects.mainView;
  if (!view) return;
  if (view->camera) {
    // The world's ground square runs from 0 to s on both axes, so its centre is at (s/2, s/2, 0).
    double s = objects.worldSize;
    Pt3D centre(s / 2, s / 2, 0);
    worldClipPlanes(s, (view->camera->getPosition() - centre).length(), view->nearPlane, view->farPlane);
  }
  // Asked once, on the first draw that has a view, because the query needs a current GL context.
  // If it fails or reports less than 1, the limit is 1.
  static float maxLineWidth = [] {
    GLfloat range[2] = {1, 1};
    glGetFloatv(GL_ALIASED_LINE_WIDTH_RANGE, range);
    return glGetError() == GL_NO_ERROR && range[1] >= 1 ? range[1] : 1.0f;
  }();
  glEnable(GL_LINE_SMOOTH);
  glLineWidth(frameLineWidth(int(view->getWidth()), int(view->getHeight()), maxLineWidth));
}

// The listener follows the world view's camera (the world camera until a view exists), then the creature sounds.
void afterDraw() {
  AppFrameObjects& objects = appFrameObjects();
  Camera* camera = objects.mainView && objects.mainView->camera ? objects.mainView->camera : objects.camera;
  if (!objects.sound || !camera) return;
  Orient o = camera->getOrient();
  Pt3D at = o.x, up = o.z, eye = camera->getPosition();
  const float orientation[6] = {float(at.x), float(at.y), float(at.z), float(up.x), float(up.y), float(up.z)};
  appSoundAfterCamera(orientation, float(eye.x), float(eye.y), float(eye.z));
}

}  // namespace

AppFrameObjects& appFrameObjects() {
  static AppFrameObjects objects;
  return objects;
}

AppFrameCallbacks& appFrameCallbacks() {
  static AppFrameCallbacks callbacks;
  return callbacks;
}

void appNoteSelectionChanged() { selectionChanged = true; }

void appIdle() {
  AppFrameObjects& objects = appFrameObjects();
  GLDisplayBase* display = objects.display;
  ShowManager* shows = objects.shows;
  // Without a display the frame time stays 0, so the camera is still ticked but no time passes for
  // it.
  double frameTime = 0;
  if (display) {
    double now = display->beginFrame();
    frameTime = display->getFrameTime();
    if (shows) shows->setCurrentTime(now);
  }
  if (selectionChanged) {
    // Cleared before the hook runs, so a selection change made by the hook itself is kept for the
    // next frame. Without a show manager the change is dropped.
    selectionChanged = false;
    if (shows) runShowHook(*shows, ShowManager::ON_SELECTION_CHANGE);
  }
  if (objects.camera) objects.camera->tick(frameTime);
  if (display && display->getLogContainer() && display->getLogContainer()->refreshRequested)
    display->getLogContainer()->refresh();
  // A view without a scene (the world shown elsewhere, as in VR mode) has nothing new to draw.
  if (objects.mainView && objects.mainView->root) objects.mainView->invalidate();
  if (display) display->runSimulation();
  if (shows) runShowHook(*shows, ShowManager::ON_SHOW_STEP);
  // Comes after the simulation steps and the show step, so output they leave pending can go out in
  // the same frame.
  if (objects.cli) objects.cli->output.printPending(false);
  if (shows) shows->checkShowSwitch();
  if (objects.sound) objects.sound->update();
  RefreshableMenuTable::refreshAll();
  appFrameCallbacks().notify();
  runQueuedTasks(mainThreadQueue());
}

void appInstallDrawCallbacks() {
  // The flag makes later calls do nothing; otherwise each would add a second pair of callbacks to
  // the lists.
  static bool installed = false;
  if (installed) return;
  installed = true;
  auto install = [](GUIDrawCallbacks& list, void (*function)()) {
    auto* callback = new DrawCallback(function);
    list.add(callback);
    callback->decref();  // the list holds it
  };
  install(guiBeforeDrawCallbacks(), beforeDraw);
  install(guiAfterDrawCallbacks(), afterDraw);
}

void worldClipPlanes(double worldSize, double distance, float& nearPlane, float& farPlane) {
  // Half the diagonal of the world's square, with 1.41 for the root of two: size 20 gives 14.1.
  double radius = worldSize * 1.41 / 2;
  double n = std::max(MIN_NEAR_PLANE, distance - radius), f = distance + radius;
  n = std::min(n, 10.0);
  f = std::max(f, 34.8);
  // Moves both planes apart by the same factor until far / near is 10. Size 20 at distance 30
  // gives near 15.9, cut to 10, and far 44.1; the ratio 4.41 makes g about 1.506, so near becomes
  // about 6.64 and far about 66.4. As far is at least 34.8, a near plane of 3.48 or less is not
  // moved.
  if (f / n < 10) {
    double g = std::sqrt(10 / (f / n));
    n = std::max(MIN_NEAR_PLANE, n / g);
    f *= g;
  }
  nearPlane = float(n);
  farPlane = float(f);
}

float frameLineWidth(int width, int height, float maxWidth) {
  // A 1920 by 1080 viewport gives 3000 / 1500 = 2. The cap is applied last, so maxWidth wins over
  // the minimum of 1.
  return std::min(std::max(1.0f, float(width + height) / 1500), maxWidth);
}
