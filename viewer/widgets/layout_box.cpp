// viewer/widgets/layout_box.cpp - the default size hints.
#include "viewer/widgets/layout_box.h"

LayoutSize LayoutBox::getMinSize() { return {10, 10}; }

LayoutSize LayoutBox::getMaxSize() { return {300, 20}; }
