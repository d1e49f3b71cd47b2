// desktop/gui/popup/gui_pop_message_window.h - GUIPopMessageWindow, a message window shown as a popup that closes itself when a button is pressed.
//
// Everything is asynchronous: create returns at once; onWindow runs before
// the window is seen, onButton with the pressed button's tag (−1 when it
// was closed otherwise) once the closing animation has ended, and
// closedCallback at the redraw after that. The popup manager owns the window;
// the queued closedCallback argument keeps it alive until that call ran.
#pragma once

#include "desktop/base/counted_ref.h"
#include "desktop/gui/core/gui_callback.h"
#include "desktop/gui/popup/gui_message_window.h"
#include "desktop/gui/popup/gui_popup_mgr_interface.h"
#include "foundation/value/ref_counted.h"
#include <cstdint>
#include <functional>
#include <string>

class GUIPopMessageWindow : public GUIMessageWindow, public GUIPopupMgrInterface::Notifications {
 public:
  using ButtonFunction = std::function<void(int)>;
  using WindowFunction = std::function<void(GUIPopMessageWindow*)>;

  static constexpr float SHOW_DURATION = 0.4f;   // seconds
  static constexpr float CLOSE_DURATION = 0.5f;  // seconds
  static constexpr int32_t CLOSE_SOUND = 9;

  GUIPopMessageWindow(GUIPopupMgrInterface* manager, const std::string& title, const std::string& text,
                      const char* const* buttonLabels, int count, uint32_t textColour, GUIControl* content);
  ~GUIPopMessageWindow() override;

  // Builds the window and shows it through manager. The window holds no
  // reference for the caller; null when the manager refused it (or is null).
  static GUIPopMessageWindow* create(GUIPopupMgrInterface* manager, const std::string& title, const std::string& text,
                                     GUIControl* content, const char* const* buttonLabels, int count,
                                     ButtonFunction onButton, WindowFunction onWindow);
  // The manager's control for the text when it has one, else the text in a text view.
  static GUIPopMessageWindow* showText(GUIPopupMgrInterface* manager, const std::string& title,
                                       const std::string& text, const char* const* buttonLabels, int count,
                                       ButtonFunction onButton, WindowFunction onWindow);
  static GUIPopMessageWindow* showControl(GUIPopupMgrInterface* manager, const std::string& title,
                                          GUIControl* content, const char* const* buttonLabels, int count,
                                          ButtonFunction onButton, WindowFunction onWindow);

  void popupWillClose(const PopupRecord& record) override;
  void popupDidClose(const PopupRecord& record) override;

  GUIPopupMgrInterface* manager;  // not owned
  int32_t result = -1;            // the tag of the button that closed the window
  GUICallbackRef closedCallback;
  CountedRef<RefCount> userObject;  // the owner's, kept as long as the window

 private:
  void buttonClicked(const GUICallbackArg& arg, intptr_t data);
};
