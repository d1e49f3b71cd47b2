// viewer/app/show_hooks.h - VandorShowHooks, what keeps the viewer's display in step when shows change.
//
// Before a show loads (the welcome-show hook): the display's properties go
// back to their defaults, its script windows go, the welcome show gets the
// standard style, the signal list is emptied, the show's speed is applied
// and the camera is reset and aimed at once. After a load, and when
// dispinfo changes (the show-started hook): the banner text is rebuilt and
// the show's onResize runs. The hooks hang on the show manager's lists from
// construction to destruction.
#pragma once

class CallbackNode;
class ShowManager;
class Simulator;
class TrackingCamera;
class VandorDisplay;
class VisualStyleTarget;

class VandorShowHooks {
 public:
  // None is owned; all must outlive the hooks. style may be null.
  VandorShowHooks(VandorDisplay& display, ShowManager& shows, Simulator& simulator, TrackingCamera& camera,
                  VisualStyleTarget* style);
  ~VandorShowHooks();
  VandorShowHooks(const VandorShowHooks&) = delete;
  VandorShowHooks& operator=(const VandorShowHooks&) = delete;

  void welcomeShow();
  void showStarted();

 private:
  VandorDisplay& display;
  ShowManager& shows;
  Simulator& simulator;
  TrackingCamera& camera;
  VisualStyleTarget* style;
  CallbackNode* startedNode;
  CallbackNode* unloadingNode;
};
