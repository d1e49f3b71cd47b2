// desktop/app/desktop_services.cpp - the keyboard, clipboard, capture and share entries of the desktop programs.
#include "desktop/app/desktop_services.h"

#include "desktop/app/app_lifecycle.h"
#include "desktop/app/desktop_share.h"
#include "desktop/app/desktop_share_selection.h"
#include "desktop/app/desktop_text_input.h"
#include "desktop/app/screen_capture.h"
#include "desktop/app/xclip_clipboard.h"
#include "desktop/gui/core/gui_services.h"
#include "desktop/scriptgui/sharing.h"

// Points entries of the shared GUI service table at the desktop's functions, so the toolkit
// reaches them without knowing them by name.
void appInstallDesktopServices() {
  GUIServices& services = guiServices();
  services.keyboard = guiKeyboard;
  services.getClipboard = guiGetClipboard;
  services.setClipboard = guiSetClipboard;
  services.captureScreen = guiCaptureScreen;
  services.showShareSelection = guiShowShareSelection;
  // The request is looked up at each call, so one created after this installation is found too,
  // and without one the entry does nothing.
  services.shareRequest = [] {
    if (Sharing* request = appSharing()) guiShare(*request);
  };
}
