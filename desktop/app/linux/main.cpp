// desktop/app/linux/main.cpp - zylotica-animora, the Linux desktop program.
#include "desktop/app/app_lifecycle.h"
#include "desktop/app/app_shell.h"
#include "desktop/app/desktop_services.h"
#include "desktop/app/linux/glut_front_end.h"

int main(int argc, char** argv) {
  appInstallPlatformServices();
  appInstallDesktopServices();
  installAppLifecycle();
  return runFrontEnd(argc, argv);
}
