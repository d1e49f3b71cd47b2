// tests/desktop/gui/popup/bubble_test_support.h - the box font as the default GUI font (bubble margin 5) and a content of a fixed preferred size.
#pragma once

#include "desktop/gui/core/gui_control.h"
#include "desktop/render/font/sg_font.h"
#include "desktop/render/process_hooks.h"
#include "tests/desktop/gui/gui_box_font.h"
#include "tests/desktop/gui/gui_test_support.h"

namespace guitest {

constexpr float kBubbleMargin = kBoxLineHeight / 2;

// A content that wants a fixed width and a height that keeps its area at narrower widths.
class FixedContent : public GUIControl {
 public:
  FixedContent(float w, float h) : wantW(w), wantH(h) {}
  float getPreferredWidth() override { return wantW; }
  float getPreferredHeight(float width) override { return width > 0 && width < wantW ? wantH * wantW / width : wantH; }
  float wantW, wantH;
};

// A GUI fixture whose default font is the box font for the test.
class BubbleFixture : public GUIFixture {
 protected:
  void SetUp() override {
    GUIFixture::SetUp();
    saved = defaultGuiFont;
    font = boxGuiFont();
    ASSERT_NE(font, nullptr);
    defaultGuiFont = font;
  }
  void TearDown() override {
    GUIFixture::TearDown();
    defaultGuiFont = saved;
    font->deleteFont();
  }
  // A new root of w × h in place of the fixture's.
  void resizeRoot(float w, float h, int navigationMode = 0) {
    root->decref();
    root = new GUIRoot(w, h, navigationMode);
  }

  SGFont* font = nullptr;
  SGFont* saved = nullptr;
};

}  // namespace guitest
