// tests/desktop/windows/vr/vr_gui_fixture.h - the GUI fixture with the box font as the GUI's default font, so text lines have a height.
#pragma once

#include "desktop/render/font/sg_font.h"
#include "desktop/render/process_hooks.h"
#include "desktop/render/texture/c_texture.h"
#include "tests/desktop/gui/gui_box_font.h"
#include "tests/desktop/gui/gui_test_support.h"

namespace vrtest {

// Lines are 10 pixels high and every character 10 wide.
class VRGUIFixture : public guitest::GUIFixture {
 protected:
  void SetUp() override {
    GUIFixture::SetUp();
    font = guitest::boxGuiFont();
    ASSERT_NE(font, nullptr);
    defaultGuiFont = font;
  }
  void TearDown() override {
    GUIFixture::TearDown();
    defaultGuiFont = nullptr;
    CTexture::clearCache();
    font->deleteFont();
  }
  void tap(GUIControl* c) {
    const Rectf r = c->getScreenRect();
    begin(1, r.x + r.width / 2, r.y + r.height / 2);
    end(1, r.x + r.width / 2, r.y + r.height / 2);
    guiRunCalls();
  }

  SGFont* font = nullptr;
};

}  // namespace vrtest
