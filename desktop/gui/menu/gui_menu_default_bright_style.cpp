// desktop/gui/menu/gui_menu_default_bright_style.cpp - the colours of the bright default menu style.
#include "desktop/gui/menu/gui_menu_default_bright_style.h"

namespace {

constexpr MenuColors kBrightColors = {
    0,                     // rowBackground
    0xff444444,            // outlineColor
    0xff000000,            // titleColor
    0x33000000,            // accentBackground
    0xff000000,            // valueColor
    0x33ffffff,            // choiceBackground
    0xff444444,            // secondaryColor
    0x33000000,            // highlightBackground
    "horiz-glass-bar",     // rowImage
    0,                     // rowImageColor
    0,                     // selectedRowImageColor
    0,                     // rowImageMode
    0,                     // rowImageSliceFraction
    0,                     // rowImageSliceFactor
    "gray-button-border",  // buttonImage
    0xffaaaaaa,            // buttonBackground
    0xff000000,            // buttonPressedBackground
    1,                     // buttonImageMode
    0.5f,                  // buttonSliceFraction
    1.0f,                  // buttonMarginUnits
    "rounded",             // knobImage
    0xff000000,            // knobColor
};

}  // namespace

GUIMenuTableBase::DefaultBrightStyle& GUIMenuTableBase::DefaultBrightStyle::instance() {
  static DefaultBrightStyle style;
  return style;
}

const MenuColors& GUIMenuTableBase::DefaultBrightStyle::colors() { return kBrightColors; }
