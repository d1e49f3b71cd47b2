// desktop/gui/popup/gui_popup_mgr_interface.h - GUIPopupMgrInterface, what popups and application code hold of the popup manager, and PopupRecord, one shown or waiting popup.
//
// Popup contents that want to follow their popup's life implement
// Notifications; the manager finds that side by a cross-cast of the control.
// The application has one manager, reached through getPopupManager.
#pragma once

#include "desktop/base/float_vectors.h"
#include <cstdint>
#include <string>

class GUIControl;
struct PopupRecord;

class GUIPopupMgrInterface {
 public:
  // The look of message windows.
  struct MessageStyle {
    uint32_t backgroundColor = 0xffffffff;
    uint32_t textColor = 0xff000000;
    int32_t size = 0;  // pixels, set by getMessageStyle
  };

  class Notifications {
   public:
    virtual ~Notifications() = default;
    virtual void popupWillShow(const PopupRecord& record) { (void)record; }
    virtual void popupDidShow(const PopupRecord& record) { (void)record; }
    virtual void popupWillClose(const PopupRecord& record) = 0;
    virtual void popupDidClose(const PopupRecord& record) = 0;
    virtual void popupDidRelayout(const PopupRecord& record) { (void)record; }
  };

  virtual ~GUIPopupMgrInterface() = default;

  // Shows control grown out of point (in units of anchor's size) of anchor
  // (null: the root), at once or after the running transition; true when
  // shown or queued. The manager takes its own reference.
  virtual bool show(GUIControl* control, GUIControl* anchor, Vec2f point, float baseDuration) = 0;
  // Closes the top popup; false while a transition runs or when nothing is shown.
  virtual bool close(float duration) = 0;
  // The manager as a control.
  virtual GUIControl* getControl() = 0;
  // The message style with its size set to the message line height.
  virtual const MessageStyle& getMessageStyle();
  // A control to show in place of a plain message text; null: show the text.
  virtual GUIControl* contentForMessage(const std::string& text);

  GUIControl* root = nullptr;  // popups are shown over it; not owned
  bool busy = false;           // a show, replace or close transition runs
  bool layoutPending = false;  // a layout came during a transition and is redone at its end
  MessageStyle messageStyle;
};

struct PopupRecord {
  GUIPopupMgrInterface* manager = nullptr;
  float baseDuration = 0;  // seconds asked for
  float duration = 0;      // seconds of the running transition
  Vec2f anchorPoint;       // manager coordinates
  Rectf anchorRect;
  Rectf contentRect;
  GUIControl* control = nullptr;  // one reference while in the stack or the queue
  Vec2f anchorPointRel;           // anchorPoint / the root's size
  Rectf anchorRectRel;
  GUIPopupMgrInterface::Notifications* notifications = nullptr;
};

// The height of a message line or a popup's close button: the default
// font's line height, at least 0.7 cm.
float guiMessageLineSize();

// The application's popup manager (the shell's services table); null before the shell made it.
GUIPopupMgrInterface* getPopupManager();
