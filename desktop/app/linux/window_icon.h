// desktop/app/linux/window_icon.h - the program's window icons in the _NET_WM_ICON layout.
#pragma once

#include <vector>

// Three icons one after the other, 16 × 16, 32 × 32 and 48 × 48: width,
// height, then width × height ARGB pixels, one value each (3590 in all).
const std::vector<unsigned long>& windowIconData();
