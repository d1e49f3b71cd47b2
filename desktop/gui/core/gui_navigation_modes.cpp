// desktop/gui/core/gui_navigation_modes.cpp - the table of the five navigation modes.
#include "desktop/gui/core/gui_navigation_modes.h"

namespace {
// ORDER: indexed by the mode.
constexpr GUINavigationMode kModes[] = {
    {0, true, true, false, false},
    {1, false, true, false, false},
    {2, false, true, true, false},
    {3, false, true, false, false},
    {4, true, false, false, false},
};
constexpr int kModeCount = int(sizeof(kModes) / sizeof(kModes[0]));
}  // namespace

const GUINavigationMode& guiNavigationMode(int mode) {
  return mode >= 0 && mode < kModeCount ? kModes[mode] : kModes[0];
}
