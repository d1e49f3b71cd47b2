// desktop/gui/menu/gui_menu_default_style.cpp - the colours of the dark default menu style.
#include "desktop/gui/menu/gui_menu_default_style.h"

namespace {

constexpr MenuColors kDarkColors = {
    0,                     // rowBackground
    0xffcccccc,            // outlineColor
    0xffffffff,            // titleColor
    0x22ffffff,            // accentBackground
    0xffffffff,            // valueColor
    0x33000000,            // choiceBackground
    0xffffffff,            // secondaryColor
    0x44ffffff,            // highlightBackground
    "horiz-glass-bar",     // rowImage
    0,                     // rowImageColor
    0,                     // selectedRowImageColor
    0,                     // rowImageMode
    0,                     // rowImageSliceFraction
    0,                     // rowImageSliceFactor
    "gray-button-border",  // buttonImage
    0xffaaaaaa,            // buttonBackground
    0xffffffff,            // buttonPressedBackground
    1,                     // buttonImageMode
    0.5f,                  // buttonSliceFraction
    1.0f,                  // buttonMarginUnits
    "rounded",             // knobImage
    0xffffffff,            // knobColor
};

}  // namespace

const MenuColors& GUIMenuTableBase::DefaultStyle::colors() { return kDarkColors; }
