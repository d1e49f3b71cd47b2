// desktop/gui/popup/gui_list_selector_popup.h - GUIListSelectorPopup, a header above a list, shown as a popup that closes once a row is chosen.
//
// The owner fills the caption (or gives its own header control), the
// list's items and templates and closeCallback, then hands the popup to
// show. Rows take taps only while the popup stands still; after the
// closing animation closeCallback runs at the next redraw, and the owner
// reads the chosen row from the list's highlighted row.
#pragma once

#include "desktop/gui/core/gui_callback.h"
#include "desktop/gui/core/gui_control.h"
#include "desktop/gui/popup/gui_popup_mgr_interface.h"
#include "desktop/gui/table/gui_listview.h"
#include "desktop/gui/text/gui_label.h"
#include <cstdint>

class GUIListSelectorPopup : public GUIControl, public GUIPopupMgrInterface::Notifications {
 public:
  static constexpr float SHOW_DURATION = 0.4f;   // seconds
  static constexpr float CLOSE_DURATION = 0.5f;  // seconds
  static constexpr int32_t CLOSE_SOUND = 9;

  // header null: the caption is the header. A given header gains a reference as a child.
  explicit GUIListSelectorPopup(GUIControl* header = nullptr);
  ~GUIListSelectorPopup() override;

  Vec2f getPreferredSize() override;
  void layoutChildren() override;

  // Shows the popup through the application's manager, grown out of anchor's
  // centre. True when shown (the caller keeps its reference); false without
  // a manager or when refused, and the caller's reference is released.
  bool show(GUIControl* anchor);

  // The list's callback: closes the popup.
  void itemChosen(const GUICallbackArg& arg, intptr_t data);
  void popupDidShow(const PopupRecord& record) override;
  void popupWillClose(const PopupRecord& record) override;
  void popupDidClose(const PopupRecord& record) override;

  GUILabel caption;
  GUIControl* header;  // a child; the caption or the given control
  GUIListview list;
  GUICallbackRef closeCallback;
  GUIPopupMgrInterface* popupManager = nullptr;  // set by show

 private:
  // Half the small text font's line height, in whole pixels.
  static float margin();
};
