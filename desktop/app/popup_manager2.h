// desktop/app/popup_manager2.h - PopupManager2, the application's popup manager: markup messages as documents, popups inside the usable screen.
#pragma once

#include "desktop/gui/popup/gui_popup_manager.h"

class PopupManager2 : public GUIPopupManager {
 public:
  static constexpr uint32_t DOCUMENT_TEXT_COLOR = 0xff000000;

  // A text beginning with "<" becomes a document view; any other stays a plain message (null).
  GUIControl* contentForMessage(const std::string& text) override;
  // The screen's usable area in manager coordinates.
  Rectf popupArea() override;
};
