// viewer/app/property_window.h - PropertyWindow, a decorated window on the root canvas that edits one property table field by field.
//
// Shown while it is a child of the root canvas; its close box hides it. The
// editor is rebuilt, and the window sized to it, by rebuildIfPending, which
// the idle step calls: rows can only be measured while the window is shown.
#pragma once

#include "canvas/dcanvas_window.h"
#include "viewer/widgets/canvas_param.h"

class CallbackNode;
class CanvasWindowContainer;
class MutableParamInterface;
class ParamInterface;

class PropertyWindow {
 public:
  // root is not owned and must outlive the window.
  PropertyWindow(const char* title, CanvasWindowContainer* root);
  PropertyWindow(const PropertyWindow&) = delete;
  PropertyWindow& operator=(const PropertyWindow&) = delete;

  // The table shown and the source of its change notices (either may be null).
  void setObject(ParamInterface* edited, MutableParamInterface* notifier);
  bool isShown() const;
  void show();
  void hide();
  // When shown and the editor's rows are out of date: rebuilds them and fits
  // the window to them, but never beyond the root.
  void rebuildIfPending();

  CanvasParam editor;
  DCanvasWindow window;

 private:
  CanvasWindowContainer* root;
};
