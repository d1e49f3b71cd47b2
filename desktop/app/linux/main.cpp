// desktop/app/linux/main.cpp - zylotica-animora, the Linux desktop program.
#include "desktop/app/app_lifecycle.h"
#include "desktop/app/app_shell.h"
#include "desktop/app/linux/desktop_share.h"
#include "desktop/app/linux/desktop_text_input.h"
#include "desktop/app/linux/glut_front_end.h"
#include "desktop/app/linux/screen_capture.h"
#include "desktop/app/linux/xclip_clipboard.h"
#include "desktop/gui/core/gui_services.h"
#include "desktop/scriptgui/sharing.h"

int main(int argc, char** argv) {
  appInstallPlatformServices();
  GUIServices& services = guiServices();
  services.keyboard = guiKeyboard;
  services.getClipboard = guiGetClipboard;
  services.setClipboard = guiSetClipboard;
  services.captureScreen = guiCaptureScreen;
  services.shareRequest = [] {
    if (Sharing* request = appSharing()) guiShare(*request);
  };
  installAppLifecycle();
  return runFrontEnd(argc, argv);
}
