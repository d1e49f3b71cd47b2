// desktop/gui/text/gui_text_view.h - GUITextView, a read-only scrolling text: a table that shows one label per wrapped line.
//
// The view is its own cell handler: each row is a single-line label holding
// one line of the text's layout, so a long text scrolls with only the labels
// of the visible rows. Rows have the table's fixed row height. The text is
// rewrapped only when the width inside the margins or the font's line
// height changed.
#pragma once

#include "desktop/gui/table/gui_cell_handler.h"
#include "desktop/gui/table/gui_table.h"
#include "desktop/gui/text/gui_text_layout.h"

class SGFont;

class GUITextView : public GUITable, public GUICellHandler {
 public:
  GUITextView();
  // Frees the text and its lines; the table part no longer asks the view
  // about its rows while it comes down.
  ~GUITextView() override;

  // Copies and wraps the text (null: none), reloads the rows, jumps to the
  // top and shows the scroll bars again.
  void setText(const char* text);
  // The view's font, else the GUI's default; null when neither exists.
  SGFont* currentFont() const;

  float getPreferredHeight(float width) override;
  float getPreferredWidth() override;
  void layoutChildren() override;
  bool canFocus() override;

  // As the handler of its own rows: one row per line.
  int count() override;
  GUIControl* cell(GUIControl* reusable, int index, GUICellBased* table) override;

  GUITextLayout layout;
  SGFont* font = nullptr;  // null: the GUI's default font
  float margin = 2;        // on both sides, and around every row's text
  int laidOutLineHeight = 0;
};
