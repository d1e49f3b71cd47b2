// desktop/windows/vr/gui_controls_app_vr_mode_listener.cpp - the application's controls onto the panel and back, and the panel's keys.
#include "desktop/windows/vr/gui_controls_app_vr_mode_listener.h"

#include "desktop/gui/core/gui_focus_ring.h"
#include "desktop/gui/core/gui_root.h"
#include "desktop/windows/vr/gui3d_root.h"
#include "desktop/windows/vr/vr_app_gui.h"
#include "desktop/windows/vr/vr_cockpit.h"
#include "desktop/windows/vr/vr_view.h"
#include <algorithm>

GUIControlsAppVRModeListener::~GUIControlsAppVRModeListener() { moveBack(); }

void GUIControlsAppVRModeListener::vrModeChanged(bool on) {
  VRRig& rig = app.vrRig();
  if (on) {
    moveToPanel();
    rig.dispatcher.remove(&rig.panelHandler);  // once, however often entered
    rig.dispatcher.add(&rig.panelHandler, PRESS_RELEASE_DRAG, PANEL_NODES);
    rig.cockpit()->addFlags(PANEL_NODES, false);
    GUI3DRoot& panel = *rig.panel();
    panel.addFlags(PANEL_NODES, true);
    const float scale = panel.panelScale();
    panel.setPosition({-panel.gui().getWidth() * scale / 2, -panel.gui().getHeight() * scale / 2, -PANEL_DISTANCE});
    rig.head.position = {0, 0, 0};
    keysToPanel = true;
  } else {
    keysToPanel = false;
    rig.dispatcher.remove(&rig.panelHandler);
    moveBack();
  }
  VRModeListenerChain::vrModeChanged(on);
}

void GUIControlsAppVRModeListener::vrViewChanged() {
  if (!app.view()->visible) keysToPanel = false;
  VRModeListenerChain::vrViewChanged();
}

bool GUIControlsAppVRModeListener::key(int key, int modifiers) {
  return keysToPanel && app.vrRig().panel()->gui().key(key, modifiers);
}

void GUIControlsAppVRModeListener::moveToPanel() {
  GUIRoot* root = app.getRoot();
  if (!moved.empty() || !root) return;
  GUI3DRoot& panelNode = *app.vrRig().panel();
  GUIRoot& panel = panelNode.gui();
  from = root;
  from->incref();
  // Indices are taken before anything leaves, so putting back in order rebuilds the list.
  const std::vector<GUIControl*> children = root->getChildren();
  for (int i = 0; i < int(children.size()); i++) {
    GUIControl* c = children[i];
    // The VR screen stays; the root's focus ring belongs to the root (the panel has its own).
    if (c == &app || dynamic_cast<GUIFocusRing*>(c)) continue;
    c->incref();
    moved.push_back({c, i, c->getRect()});
  }
  panelLaidOutChildren = panel.laysOutChildren;
  panel.laysOutChildren = true;  // anchored controls fill the panel as they filled the screen
  // Under the panel's focus ring, which draws over them.
  for (const MovedControl& m : moved) panel.addChild(m.control, panel.indexOfChild(panelNode.focusRing()));
  panel.setNeedsLayout();
}

void GUIControlsAppVRModeListener::moveBack() {
  if (!from) return;
  GUIRoot& panel = app.vrRig().panel()->gui();
  for (const MovedControl& m : moved) {
    // One taken off the panel meanwhile has found a place of its own.
    if (m.control->getParent() == &panel) {
      from->addChild(m.control, std::min(m.index, int(from->getChildren().size())));
      m.control->setRect(m.rect);
      m.control->setNeedsLayout();  // its inside was laid out for the panel
    }
    m.control->decref();
  }
  moved.clear();
  panel.laysOutChildren = panelLaidOutChildren;
  from->setNeedsLayout();
  from->decref();
  from = nullptr;
}
