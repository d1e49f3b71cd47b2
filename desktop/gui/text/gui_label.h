// desktop/gui/text/gui_label.h - GUILabel, one line or several wrapped lines of UTF-8 text in a rectangle.
//
// A label is single-line (the text in `text`) or multi-line (the text and
// its lines in `layout`); every setText picks the mode anew. The text colour
// is color2, the background color. A multi-line label rewraps only when its
// wrap width or its font's line height changed; with shrinkToFit it breaks
// at line feeds only and is drawn scaled down as a whole.
#pragma once

#include "desktop/gui/core/gui_control.h"
#include "desktop/gui/text/gui_text_layout.h"
#include <string>

class SGFont;

class GUILabel : public GUIControl {
 public:
  // Wrap width of a label that breaks at line feeds only.
  static constexpr int UNLIMITED_WIDTH = 9999;

  GUILabel() = default;
  ~GUILabel() override;

  // Invalidates; asks for no layout.
  void setText(const std::string& text, bool multiLine = false);
  std::string getText() const;
  bool isMultiLine() const { return layout != nullptr; }
  // The label's font, else the GUI's default; null when neither exists.
  SGFont* currentFont() const;

  float getPreferredHeight(float width) override;
  float getPreferredWidth() override;
  void draw() override;
  void layoutChildren() override;

  std::string text;  // single-line mode only
  float marginLeft = 2, marginTop = 2, marginRight = 2, marginBottom = 2;
  bool shrinkToFit = false;
  SGFont* font = nullptr;  // null: the GUI's default font
  int32_t hAlign = -1;     // -1 left, 0 centre, 1 right
  int32_t vAlign = 0;      // -1 top, 0 centre, 1 bottom
  GUITextLayout* layout = nullptr;  // owned; set in multi-line mode

 private:
  // The width the multi-line text is wrapped for.
  int wrapWidth() const;
  float innerWidth() const { return getWidth() - marginLeft - marginRight; }
  float innerHeight() const { return getHeight() - marginTop - marginBottom; }
  // The text in color2, n lines from top, inside the label's clip.
  void drawText(SGFont* f, int n, float top);
};
