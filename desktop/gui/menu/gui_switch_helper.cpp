// desktop/gui/menu/gui_switch_helper.cpp - the menu row switch: rounded state images and a size of one text line.
#include "desktop/gui/menu/gui_switch_helper.h"

#include "desktop/render/font/sg_font.h"
#include "desktop/render/process_hooks.h"

GUISwitchHelper<GUISwitch3>::GUISwitchHelper() : GUISwitch3(nullptr, nullptr) { setUpStateImages(); }

void GUISwitchHelper<GUISwitch3>::setUpStateImages() {
  for (GUIImage* image : {&offImage, &onImage}) {
    image->setImage("rounded");
    image->mode = GUIImage::NINE_PART;
    image->sliceFraction = 0.5f;
  }
}

Vec2f GUISwitchHelper<GUISwitch3>::getPreferredSize() {
  if (offLabel || onLabel) return GUISwitchWithLabels::getPreferredSize();
  SGFont* f = font ? font : defaultGuiFont;
  // A cell height of 20 with the default factor 0.5 gives x = 20 and a size of 40 × 20. Each side
  // is cut to whole pixels on its own, so an x of 20.7 gives 41 × 20; without a font both sides
  // are 0.
  const float x = (f ? float(f->cellHeight) : 0) * 2 * heightFactor;
  return {float(int(2 * x)), float(int(x))};
}
