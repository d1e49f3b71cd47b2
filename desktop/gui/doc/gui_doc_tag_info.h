// desktop/gui/doc/gui_doc_tag_info.h - GUIDocTagInfo, what each known tag of the document markup does to the layout.
#pragma once

#include <cstdint>
#include <string>

struct GUIDocTagInfo {
  // How the layout places the node beyond its style (GUIDocLayout::layoutTag).
  enum Handling : int32_t { CHILDREN, PARAGRAPH, LINE_BREAK, LINK, LIST_ITEM, CENTER, DIV, IMAGE, BUTTON, TABLE };

  static constexpr int32_t COLOR_KEEP = 0, COLOR_BASE_TEXT = 1, COLOR_LINK = 2, COLOR_FIXED = 3;
  static constexpr int32_t DECORATION_KEEP = 0, DECORATION_PLAIN = 1, DECORATION_UNDERLINE = 2;

  const char* name;
  bool startsBlock;
  bool endsBlock;
  float spaceBefore;  // in heights of the enclosing font
  float spaceAfter;
  int32_t fontStyle;    // font slot of the content, 0: keep
  uint32_t fixedColor;  // ARGB, used with COLOR_FIXED
  int32_t colorKind;
  Handling handling;  // CHILDREN: the children are laid out in order
  int32_t decoration;

  // The record of a lower-case tag name; null for tags outside the table.
  static const GUIDocTagInfo* find(const std::string& name);
};
