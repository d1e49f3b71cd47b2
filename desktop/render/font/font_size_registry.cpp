// desktop/render/font/font_size_registry.cpp - making and freeing the registered GUI fonts.
#include "desktop/render/font/font_size_registry.h"

#include "desktop/render/font/gui_font.h"
#include "desktop/render/process_hooks.h"

// Creates, resizes and frees fonts through the slots that the registry's entries point to, leaving
// the entries themselves alone.
SGFont* defaultGuiFont = nullptr;

std::vector<FontSizeEntry>& FontSizeRegistry::entries() {
  static std::vector<FontSizeEntry> list;
  return list;
}

FontSizeEntry* FontSizeRegistry::find(SGFont** slot) {
  for (FontSizeEntry& e : entries())
    if (e.fontSlot == slot) return &e;
  return nullptr;
}

void FontSizeRegistry::recreateAll(CmToPixels cmToPixels) {
  for (FontSizeEntry& e : entries()) {
    // The sum is truncated: 2 extra pixels and 14.7 from the centimetres give 16.
    const int px = static_cast<int>(static_cast<float>(e.extraPixels) + cmToPixels(e.sizeCm));
    SGFont*& font = *e.fontSlot;
    if (!font) {
      font = createGuiFont(px, e.bold, e.outline);
    } else if (font->pixelSize != px) {
      SGFont* fresh = createGuiFont(px, e.bold, e.outline);
      // On success replaceWith has already deleted fresh, so it is deleted here only when refused.
      // If no new font could be made, the old one stays.
      if (fresh && !font->replaceWith(fresh)) fresh->deleteFont();
    }
  }
}

void FontSizeRegistry::freeAll() {
  for (FontSizeEntry& e : entries())
    if (*e.fontSlot) {
      (*e.fontSlot)->deleteFont();
      *e.fontSlot = nullptr;
    }
}
