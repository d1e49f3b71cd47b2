// viewer/app/show_hooks.cpp - the welcome-show reset and the show-started update.
#include "viewer/app/show_hooks.h"

#include "foundation/containers/statrick_callback_node.h"
#include "shell/show_manager.h"
#include "sim/camera/tracking_camera.h"
#include "sim/simulator/simulator.h"
#include "viewer/app/vandor_display.h"
#include "viewer/app/visual_style_target.h"

namespace {

// Ties the display, signal view and camera to the show manager's two lists. The unloading list
// leads to welcomeShow, which resets state, and the changed list leads to showStarted, which reads
// the show's own fields. Both callbacks get the hooks object as a raw pointer.
void onShowChanged(void* hooks, void*, intptr_t) { static_cast<VandorShowHooks*>(hooks)->showStarted(); }

void onShowUnloading(void* hooks, void*, intptr_t) { static_cast<VandorShowHooks*>(hooks)->welcomeShow(); }

}  // namespace

VandorShowHooks::VandorShowHooks(VandorDisplay& display, ShowManager& shows, Simulator& simulator,
                                 TrackingCamera& camera, VisualStyleTarget* style)
    : display(display),
      shows(shows),
      simulator(simulator),
      camera(camera),
      style(style),
      startedNode(shows.getShowChanged().add(new StatrickCallbackNode(this, onShowChanged, nullptr))),
      unloadingNode(shows.getShowUnloading().add(new StatrickCallbackNode(this, onShowUnloading, nullptr))) {}

VandorShowHooks::~VandorShowHooks() {
  // The nodes carry a pointer to this object, so they must leave the lists before it goes.
  shows.getShowChanged().remove(startedNode);
  shows.getShowUnloading().remove(unloadingNode);
}

void VandorShowHooks::welcomeShow() {
  // The flag is up only while setDefaults runs, so the display can tell this reset from other
  // property changes.
  display.setResettingDefaults(true);
  display.param.setDefaults();
  display.setResettingDefaults(false);
  display.deleteScriptWindows();
  if (style && shows.getShowName() == "welcome") style->reloadStyle("standard");
  SignalViewSettings& signals = simulator.getSignalView();
  signals.clear();
  signals.mode = SignalViewSettings::MODE_OFF;
  shows.adjustUserSpeed();
  camera.getParam().setDefaults();
  // Comes after setDefaults so that the camera is restored from the default parameters, not the
  // previous show's.
  camera.restoreNow();
}

void VandorShowHooks::showStarted() {
  Param& show = shows.getShowObject();
  // The text is rebuilt before onResize runs, so the script's hook finds the new banner in place.
  display.updateTextDisplay(show.getIntById("dispinfo"), shows.getTitle(), show.getStringById("info"));
  shows.runHook(ShowManager::ON_RESIZE);
}
