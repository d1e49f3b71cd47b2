// desktop/gui/popup/gui_popup_mgr_interface.cpp - the popup manager interface's defaults and the way to the application's manager.
#include "desktop/gui/popup/gui_popup_mgr_interface.h"

#include "desktop/gui/core/gui_screen_scale.h"
#include "desktop/gui/core/gui_services.h"
#include "desktop/gui/text/gui_app_fonts.h"
#include <algorithm>

namespace {
// Provides a popup manager's defaults: a message line size of at least 0.7 cm, no special control
// for message texts, and access to the application's manager, null if none is set.
constexpr float kMessageLineCm = 0.7f;
}

float guiMessageLineSize() { return std::max(guiLineHeight(nullptr), guiCmToPixels(kMessageLineCm)); }

const GUIPopupMgrInterface::MessageStyle& GUIPopupMgrInterface::getMessageStyle() {
  // Refreshed on each call because font and screen scale decide it.
  messageStyle.size = static_cast<int32_t>(guiMessageLineSize());
  return messageStyle;
}

GUIControl* GUIPopupMgrInterface::contentForMessage(const std::string&) { return nullptr; }

GUIPopupMgrInterface* getPopupManager() {
  return guiServices().popupManager ? guiServices().popupManager() : nullptr;
}
