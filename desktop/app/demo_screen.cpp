// desktop/app/demo_screen.cpp - the demo screen's application hooks.
#include "desktop/app/demo_screen.h"

#include "desktop/app/app_shell.h"
#include "desktop/gui/controls/gui_image.h"
#include "desktop/gui/core/gui_entry_points.h"
#include "desktop/gui/core/gui_root.h"
#include "desktop/gui/core/gui_services.h"

namespace {

// Builds the demo screen from a hook: installDemoScreen stores demoInit in the GUI services, and
// demoInit hangs one coloured image under the root, or does nothing when there is no root.
void demoInit() {
  GUIRoot* root = guiAppRoot();
  if (!root) return;
  auto* image = new GUIImage();
  image->color2 = DemoScreen::COLOR;
  image->setRect(DemoScreen::X, DemoScreen::Y, DemoScreen::WIDTH, DemoScreen::HEIGHT);
  root->addChild(image);
  // Gives up the creating reference; from here the root keeps the image.
  image->decref();
}

}  // namespace

void installDemoScreen() {
  guiServices().appSetupResources = appSetupShellResources;
  guiServices().appInit = demoInit;
}
