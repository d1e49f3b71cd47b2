// viewer/app/main_menu.cpp - opening the main popup menu and carrying out its entries.
#include "viewer/app/main_menu.h"

#include "canvas/canvas_drawing_impl.h"
#include "canvas/canvas_window_container.h"
#include "foundation/containers/statrick_callback_node.h"
#include "foundation/platform/link_opener.h"
#include "shell/show_manager.h"
#include "viewer/app/property_window.h"
#include "viewer/scene/glut_canvas.h"
#include "viewer/widgets/canvas_popup.h"
#include <cstdio>

namespace {

// "https://www.zylotica.org/support" (descrambled from offset 0)
const unsigned char supportText[] =
    "\x42\x62\x6a\x66\x68\x75\xbe\x46\xde\xb3\xbe\x1f\x88\x9c\x17\xbf\x6f\x23\x4c\x52\x40\x51\x8c\x8b\xc9\xf4\x4b"
    "\xca\x77\x8\xa0\x95\x8b";

void onClick(void* menu, void*, intptr_t) { static_cast<VandorMainMenu*>(menu)->open(); }

void onChoice(void* menu, void*, intptr_t index) { static_cast<VandorMainMenu*>(menu)->choose(int(index)); }

void quitProgram() { GLUTCanvas::quit(); }

// At once: the overlay is drawn again only when asked.
void redraw(CanvasWindowContainer& root) {
  if (CanvasDrawing_Impl* d = root.drawingImpl()) d->refresh();
}

}  // namespace

VandorMainMenu::VandorMainMenu(CanvasWindowContainer& root, ShowManager& shows, PropertyWindow& showWindow,
                               PropertyWindow& styleWindow)
    : openLink(::openLink), quit(quitProgram), root(root), shows(shows), showWindow(showWindow),
      styleWindow(styleWindow) {
  button.textColor[0] = button.textColor[1] = button.textColor[2] = 255;
  button.background[0] = 255;
  button.background[1] = button.background[2] = 0;
  button.backgroundAlpha = 255;
  button.setSize(70, 24);
  button.onClick.add(new StatrickCallbackNode(this, onClick, nullptr));
  root.add(&button);
  // White on black, readable over any scene.
  supportNote.textColor[0] = supportNote.textColor[1] = supportNote.textColor[2] = 255;
  supportNote.horizontalAlign = supportNote.verticalAlign = -1;
  supportWindow.background[0] = supportWindow.background[1] = supportWindow.background[2] = 0;
  supportWindow.percentY = 8;  // below the button
  supportWindow.percentHeight = 6;
}

VandorMainMenu::~VandorMainMenu() {
  if (noteShown) root.remove(&supportWindow);
  delete list;
}

std::vector<SString> VandorMainMenu::entryTexts() {
  return {"Select a show...", "Set visual style...", "About", "Supporting this project", "Quit"};
}

SString VandorMainMenu::supportAddress() { return sstringFromScrambled(supportText, 0); }

void VandorMainMenu::open() {
  if (noteShown) {
    root.remove(&supportWindow);
    noteShown = false;
    redraw(root);
  }
  if (list) {
    // This very press has just dismissed the list: leave it closed.
    if (list->closedAtPress == root.pressCounter) return;
    delete list;
  }
  list = CanvasPopup::popup(&root, entryTexts(), LIST_X, LIST_Y);
  list->onChoice.add(new StatrickCallbackNode(this, onChoice, nullptr));
}

void VandorMainMenu::choose(int index) {
  switch (index) {
    case SELECT_SHOW: showWindow.show(); break;
    case SET_STYLE: styleWindow.show(); break;
    case ABOUT: shows.switchTo("welcome"); break;
    case SUPPORT: {
      const SString address = supportAddress();
      const int result = openLink(address.c_str());
      if (result != 0) std::printf("Error code '%d' opening URL '%s'.\n", result, address.c_str());
      supportNote.text = SString("Supporting this project: ") + address;
      if (!noteShown) root.add(&supportWindow);
      supportWindow.parentResized();
      noteShown = true;
      redraw(root);
      break;
    }
    case QUIT: quit(); break;
    default: break;
  }
}
