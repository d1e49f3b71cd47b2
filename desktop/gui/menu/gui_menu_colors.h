// desktop/gui/menu/gui_menu_colors.h - MenuColors and MenuMetrics, the colour, image and proportion records of a menu style.
#pragma once

#include <cstdint>

// Proportions of a menu row, in row heights unless named otherwise.
struct MenuMetrics {
  float valueSplit;    // share of the content width kept for the title beside a value control
  float marginFactor;  // row margin
  float gapFactor;     // gap between row elements
  float iconFactor;    // icon column width
};

// Colours are ARGB; images are texture names.
struct MenuColors {
  uint32_t rowBackground;          // ordinary rows; keyboard background of text fields
  uint32_t outlineColor;           // switch and segmented outlines, separators
  uint32_t titleColor;             // item text
  uint32_t accentBackground;       // selected value-page row, value outline, switch "on", slider track
  uint32_t valueColor;             // value text, check mark, indicator of choices, knob, slider fill
  uint32_t choiceBackground;       // unselected value-page rows, segmented background, switch "off"
  uint32_t secondaryColor;         // check box, sub-menu indicator, unselected choices
  uint32_t highlightBackground;    // a pressed row
  const char* rowImage;            // row background image
  uint32_t rowImageColor;          // its tint
  uint32_t selectedRowImageColor;  // its tint on the selected value-page row
  int32_t rowImageMode;            // GUIImage mode of the row background
  float rowImageSliceFraction;
  float rowImageSliceFactor;       // its sliceSize in row heights
  const char* buttonImage;         // inline buttons, both states
  uint32_t buttonBackground;       // inline button, normal
  uint32_t buttonPressedBackground;
  int32_t buttonImageMode;
  float buttonSliceFraction;
  float buttonMarginUnits;         // marginUnits of inline buttons
  const char* knobImage;           // slider knob
  uint32_t knobColor;
};
