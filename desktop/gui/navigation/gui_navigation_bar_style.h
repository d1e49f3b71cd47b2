// desktop/gui/navigation/gui_navigation_bar_style.h - GUINavigationBarStyle, the pictures, colours and fonts a navigation bar is built with.
#pragma once

#include <cstdint>

class SGFont;

struct GUINavigationBarStyle {
  const char* barImage = "navbar";        // background and both wings
  uint32_t barColor = 0xFF444444;         // their tint
  uint32_t titleColor = 0xFFFFFFFF;       // the title and the outgoing title
  const char* overlayImage = nullptr;     // laid over the whole bar; null: none
  const char* backImage = "backbutton";   // a back button with text, normal and pressed
  uint32_t backColor = 0xFFFFFFFF;
  uint32_t backPressedColor = 0xFFFF0000;
  uint32_t backTextColor = 0xFF000000;
  uint32_t backTextPressedColor = 0xFF000000;
  uint32_t backIconColor = 0x88FFFFFF;
  // The application's small font (titles, back button, row height) and
  // large font (bar height); null: the GUI's default font when used.
  SGFont* smallFont = nullptr;
  SGFont* largeFont = nullptr;
};
