// desktop/windows/vr/rounded_outline_button.cpp - the look of the VR screens' buttons.
#include "desktop/windows/vr/rounded_outline_button.h"

#include "desktop/gui/controls/gui_button.h"

GUIButton* makeRoundedOutlineButton(const std::string& label, int64_t tag) {
  auto* b = new GUIButton;
  b->setText(label);
  b->tag = tag;
  b->marginUnits = 0.5f;
  const char* textures[2] = {"rounded-outline", "rounded-outline-fill"};
  for (int s : {GUIButton::NORMAL, GUIButton::PRESSED}) {
    b->states[s].texture.load(textures[s]);
    b->states[s].backgroundColour = 0xffaaaaaa;
    b->states[s].labelColour = 0xff000000;
  }
  b->updateAppearance();
  return b;
}
