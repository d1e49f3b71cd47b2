// desktop/windows/vr/gl_display_vr_link.cpp - the display's VR link and its installation after the application's start.
#include "desktop/windows/vr/gl_display_vr_link.h"

#include "desktop/app/app_lifecycle.h"
#include "desktop/app/app_screen.h"
#include "desktop/app/gl_display.h"
#include "desktop/gui/controls/gui_image.h"
#include "desktop/gui/core/gui_services.h"
#include "desktop/windows/vr/vr_mode_switch.h"
#include <memory>

GLDisplayVRLink::GLDisplayVRLink(GLDisplay& display) : display(display) {
  display.modeSwitch = [this](int32_t mode) { setVRMode(mode == MODE_VR, this); };
  // Command lines run during start-up may have asked for VR before the link existed.
  if (display.getMode() == MODE_VR) setVRMode(true, this);
}

GLDisplayVRLink::~GLDisplayVRLink() {
  display.modeSwitch = nullptr;
  forgetVRModeListener(this);
}

void GLDisplayVRLink::vrModeChanged(bool on) {
  if (display.screen && display.screen->background)
    display.screen->background->color = on ? BACKGROUND_VR : BACKGROUND_NORMAL;
  if (!on && display.getMode() == MODE_VR) display.setMode(MODE_NORMAL);
}

namespace {

void (*applicationInit)() = nullptr;
std::unique_ptr<GLDisplayVRLink> vrLink;

void initWithVRLink() {
  if (applicationInit) applicationInit();
  AppScreen* screen = appScreen();
  if (GLDisplay* display = screen ? screen->displayObject() : nullptr) vrLink = std::make_unique<GLDisplayVRLink>(*display);
}

void (*applicationShutdown)() = nullptr;

void shutdownWithoutVRLink() {
  setVRMode(false, vrLink.get());
  releaseVRAppGUI();
  vrLink.reset();
  if (applicationShutdown) applicationShutdown();
}

}  // namespace

void installVRMode() {
  GUIServices& s = guiServices();
  s.vrAvailable = [] { return true; };
  if (s.appInit != initWithVRLink) {
    applicationInit = s.appInit;
    s.appInit = initWithVRLink;
  }
  if (s.appShutdown != shutdownWithoutVRLink) {
    applicationShutdown = s.appShutdown;
    s.appShutdown = shutdownWithoutVRLink;
  }
}
