// desktop/windows/main.cpp - Vivarion, the Windows edition of the desktop program.
#include "desktop/app/app_lifecycle.h"
#include "desktop/app/app_shell.h"
#include "desktop/app/desktop_services.h"
#include "desktop/gui/core/gui_services.h"
#include "desktop/windows/display_game_input.h"
#include "desktop/windows/open_url.h"
#include "desktop/windows/vr/gl_display_vr_link.h"
#include "desktop/windows/windows_start_up.h"

int main(int argc, char** argv) {
  appInstallPlatformServices();
  appInstallDesktopServices();
  guiServices().openURL = [](const std::string& url) { return openURL(url) ? 1 : 0; };
  installAppLifecycle();
  installVRMode();
  installDisplayGameInput();
  return runVivarion(argc, argv);
}
