// desktop/app/popup_manager2.cpp - document messages and the usable popup area.
#include "desktop/app/popup_manager2.h"

#include "desktop/app/usable_screen_area.h"
#include "desktop/gui/doc/gui_doc_view.h"
#include "desktop/scriptgui/script_gui.h"

// Turns markup messages into document views, using the script GUI's default font for both leading
// font slots when there is one, and converts the usable screen area into the manager's
// coordinates. Null tells the caller to show a plain message.
GUIControl* PopupManager2::contentForMessage(const std::string& text) {
  if (text.empty() || text[0] != '<') return nullptr;
  auto* view = new GUIDocView();
  view->layout.defaultText = view->layout.text = DOCUMENT_TEXT_COLOR;
  if (ScriptGUI* gui = ScriptGUI::current())
    if (SGFont* font = gui->getScreenSizes().defaultFont) view->layout.fonts[0] = view->layout.fonts[1] = font;
  view->setText(text);
  return view;
}

Rectf PopupManager2::popupArea() { return convertRect(usableScreenArea(), nullptr); }
