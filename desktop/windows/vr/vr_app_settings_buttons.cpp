// desktop/windows/vr/vr_app_settings_buttons.cpp - the settings bar's buttons and their row.
#include "desktop/windows/vr/vr_app_settings_buttons.h"

#include "desktop/gui/core/gui_call_queues.h"
#include "desktop/gui/core/gui_method_callback.h"
#include "desktop/gui/text/gui_app_fonts.h"
#include "desktop/windows/vr/rounded_outline_button.h"
#include <algorithm>

VRAppGUI::SettingsButtons::SettingsButtons(VRAppGUI& owner) : owner(owner), background(new GUIImage("circle")) {
  background->color2 = 0x66000000;
  background->mode = GUIImage::NINE_PART;
  background->sliceFraction = 0.5f;
  addChild(background);
  background->decref();
  const char* labels[3] = {"Use", "Cancel", "Restore Defaults"};
  for (int i = 0; i < 3; i++) {
    buttons[i] = makeRoundedOutlineButton(labels[i], i + 1);
    buttons[i]->callback = GUIMethodCallback<SettingsButtons>::make(this, &SettingsButtons::clicked);
    addChild(buttons[i]);
    buttons[i]->decref();
  }
  laysOutChildren = true;
}

VRAppGUI::SettingsButtons::~SettingsButtons() { guiCancelCalls(this); }

void VRAppGUI::SettingsButtons::clicked(const GUICallbackArg& arg, intptr_t) { owner.settingsCommand(int(arg.value1)); }

void VRAppGUI::SettingsButtons::layoutChildren() {
  const float w = getWidth(), line = guiLineHeight(nullptr);
  // The gear sits in the top 2.25 lines, the part left on screen when the bar
  // is lowered: the dark background stays below it, behind the buttons alone.
  const float top = 2.25f * line;
  background->sliceSize = line;
  background->setRect(0, top, w, std::max(0.f, getHeight() - top));
  // The bar is centred on the seam between the eyes: "Use" and "Cancel" share
  // the left eye's half, "Restore Defaults" has the right one, none crosses it.
  const float quarter = w / 4, y = top + 0.375f * line, gap = std::min(quarter * 0.05f, line / 2);
  buttons[0]->setRect(gap, y, quarter - 2 * gap, 2 * line);
  buttons[1]->setRect(quarter + gap, y, quarter - 2 * gap, 2 * line);
  buttons[2]->setRect(2 * quarter + gap, y, 2 * quarter - 2 * gap, 2 * line);
  needsLayout = false;
}
