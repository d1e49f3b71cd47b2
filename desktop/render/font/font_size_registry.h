// desktop/render/font/font_size_registry.h - FontSizeRegistry, the GUI fonts sized in centimetres, made again in place when the screen's resolution changes.
//
// The registry holds no font: each entry names a slot (an SGFont pointer
// variable) that receives it. A re-made font is moved into the existing
// object, so pointers to it stay valid. GL thread only.
#pragma once

#include "desktop/render/font/sg_font.h"
#include <vector>

struct FontSizeEntry {
  SGFont** fontSlot;
  float sizeCm;
  int32_t extraPixels;
  bool bold;
  bool outline;
};

class FontSizeRegistry {
 public:
  using CmToPixels = float (*)(float cm);
  // Appended to and emptied by their owners.
  static std::vector<FontSizeEntry>& entries();
  static FontSizeEntry* find(SGFont** slot);
  // Every slot gets its font at the size cmToPixels gives; fonts of that size are kept.
  static void recreateAll(CmToPixels cmToPixels);
  // Deletes the fonts and clears the slots; the entries stay.
  static void freeAll();
};
