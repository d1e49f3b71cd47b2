// desktop/windows/vr/rounded_outline_button.cpp - the look of the VR screens' buttons.
#include "desktop/windows/vr/rounded_outline_button.h"

#include "desktop/gui/controls/gui_button.h"

GUIButton* makeRoundedOutlineButton(const std::string& label, int64_t tag) {
  auto* b = new GUIButton;
  b->setText(label);
  b->tag = tag;
  b->marginUnits = 0.5f;
  // Black text reads only on the grey fill; on the outline alone it lies over
  // the dark screens behind, so there it is white.
  const char* textures[2] = {"rounded-outline", "rounded-outline-fill"};
  const uint32_t labels[2] = {0xffffffff, 0xff000000};
  for (int s : {GUIButton::NORMAL, GUIButton::PRESSED}) {
    b->states[s].texture.load(textures[s]);
    b->states[s].backgroundColour = 0xffaaaaaa;
    b->states[s].labelColour = labels[s];
  }
  b->updateAppearance();
  return b;
}
