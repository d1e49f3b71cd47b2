// tests/desktop/windows/vr/vr_settings_gui_test.cpp - the lens-setting sliders: their ranges, the value label while dragging, the listener, reloading.
#include "desktop/windows/vr/combined_vr_settings_gui.h"

#include "desktop/gui/text/gui_app_fonts.h"
#include "desktop/windows/vr/vr_settings_group_gui.h"
#include "desktop/windows/vr/vr_settings_listener.h"
#include "tests/desktop/windows/vr/vr_gui_fixture.h"
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Keeps the reported indices in call order, so a test can check the latest one, that no other
// setting was reported, or that nothing was reported at all.
struct ChangeLog : VRSettingsListener {
  std::vector<int> changed;
  void vrSettingChanged(int index) override { changed.push_back(index); }
};

// Matches on the entry's own text, not on what its label shows: the label switches to a number
// during a drag while the entry's text still names the setting. The result points into the group's
// entries, and is null when no text matches.
const SliderArrayGUI::Entry* find(const SliderArrayGUI& group, const std::string& text) {
  for (const SliderArrayGUI::Entry& e : group.entries())
    if (e.text == text) return &e;
  return nullptr;
}

// The panel filling an 800 × 200 root over one settings record.
class SettingsPanel : public vrtest::VRGUIFixture {
 protected:
  void SetUp() override {
    VRGUIFixture::SetUp();
    // The root made by the base fixture is released and replaced by one 800 wide, so that the seam
    // between the two groups falls at x = 400.
    root->decref();
    root = new GUIRoot(800, 200);
    panel = new CombinedVRSettingsGUI(&log, settings);
    panel->setRect(0, 0, 800, 200);
    root->addChild(panel);
    // The root holds the panel from here on, so the raw pointer stays usable for as long as the
    // panel is its child.
    panel->decref();
    panel->layoutIfNeeded();
  }
  // Drags the slider's thumb from its place to the x fraction of its track.
  void drag(const SliderArrayGUI::Entry& e, float fraction, bool release) {
    e.slider->layoutIfNeeded();  // the groups too, as a draw would
    const Rectf thumb = e.slider->localToScreenRect(e.slider->thumbRect(e.slider->value));
    const Rectf track = e.slider->getScreenRect();
    const float y = thumb.y + thumb.height / 2;
    begin(1, thumb.x + thumb.width / 2, y);
    // The thumb's centre travels the track's width less one thumb. On a track 200 wide with a
    // thumb of 20, fraction 0.5 puts the centre at 10 + 180 * 0.5 = 100, and fraction 1 at 190.
    const float usable = track.width - thumb.width;
    move(1, track.x + thumb.width / 2 + usable * fraction, y);
    // Without release, touch 1 is still down on return: the caller can look at the state during
    // the drag, and has to end the touch itself.
    if (release) end(1, track.x + thumb.width / 2 + usable * fraction, y);
  }

  // The panel works on this very record: a drag writes into it, and reloadValues() picks up what a
  // test stores here.
  VRLensSettings settings;
  ChangeLog log;
  CombinedVRSettingsGUI* panel = nullptr;
};

TEST_F(SettingsPanel, EightSlidersWithTheirRangesAndStartValues) {
  struct Case {
    bool headset;
    const char* label;
    int index;
    float min, max, start;
  };
  const VRLensSettings d;
  const Case cases[] = {
      {true, "distortion k[0]", 1, -0.5f, 0.5f, d.lensK0}, {true, "distortion k[1]", 2, -0.5f, 0.5f, d.lensK1},
      {true, "zoom", 3, 0.5f, 1.6f, d.zoom},               {true, "field of view", 0, 30, 120, d.fov},
      {false, "pupillary distance", 5, 3, 8, d.eyedist},   {false, "stereo separation", 4, 0, 500, d.sep},
      {false, "crop x", 6, 0.1f, 1, d.cropX},              {false, "crop y", 7, 0.1f, 1, d.cropY},
  };
  // Together with the eight cases below, the two counts rule out a slider that the table does not
  // name.
  EXPECT_EQ(panel->headset()->entries().size(), 4u);
  EXPECT_EQ(panel->geometry()->entries().size(), 4u);
  for (const Case& c : cases) {
    // The cast gives both arms of the conditional a common type, as the two groups are of
    // different classes.
    const SliderArrayGUI& group = c.headset ? static_cast<SliderArrayGUI&>(*panel->headset()) : *panel->geometry();
    const SliderArrayGUI::Entry* e = find(group, c.label);
    ASSERT_NE(e, nullptr) << c.label;
    EXPECT_EQ(e->index, c.index) << c.label;
    EXPECT_FLOAT_EQ(e->slider->minimum, c.min) << c.label;
    EXPECT_FLOAT_EQ(e->slider->maximum, c.max) << c.label;
    EXPECT_FLOAT_EQ(e->slider->value, c.start) << c.label;
    EXPECT_EQ(e->label->getText(), c.label);
  }
  // Headset on the left half, geometry on the right.
  const Rectf left = panel->headset()->getRect(), right = panel->geometry()->getRect();
  EXPECT_EQ(left.x, 0);
  EXPECT_LE(left.x + left.width, 400);
  EXPECT_GE(right.x, 400);
  EXPECT_EQ(right.x + right.width, 800);
}

TEST_F(SettingsPanel, DraggingCropXShowsItsValueWritesTheSettingAndTellsTheListener) {
  const SliderArrayGUI::Entry* crop = find(*panel->geometry(), "crop x");
  ASSERT_NE(crop, nullptr);
  drag(*crop, 0.5f, false);
  // Half of the range 0.1 to 1: 0.1 + 0.5 * 0.9 = 0.55.
  EXPECT_NEAR(settings.cropX, 0.55f, 1e-3);
  char expected[32];
  // Formatted from the slider's actual value, which may miss 0.55 by a rounding of the drag.
  std::snprintf(expected, sizeof expected, "%g", double(crop->slider->value));
  EXPECT_EQ(crop->label->getText(), expected);
  ASSERT_FALSE(log.changed.empty());
  EXPECT_EQ(log.changed.back(), 6);
  // This is the whole slider's rectangle. Its middle is where the drag to 0.5 left the thumb's
  // centre, so letting go there does not move the value.
  const Rectf thumb = crop->slider->getScreenRect();
  end(1, thumb.x + thumb.width / 2, thumb.y + thumb.height / 2);
  EXPECT_EQ(crop->label->getText(), "crop x");
  for (int i : log.changed) EXPECT_EQ(i, 6);
}

TEST_F(SettingsPanel, ReloadTakesSettingsChangedElsewhereWithoutTellingTheListener) {
  // Both values lie inside their sliders' ranges, 30 to 120 and 0 to 500, so they can be shown
  // unchanged.
  settings.fov = 60;
  settings.sep = 400;
  panel->reloadValues();
  EXPECT_FLOAT_EQ(find(*panel->headset(), "field of view")->slider->value, 60);
  EXPECT_FLOAT_EQ(find(*panel->geometry(), "stereo separation")->slider->value, 400);
  EXPECT_TRUE(log.changed.empty());
}

TEST_F(SettingsPanel, PreferredSizeIsTwiceTheWiderGroupAndTheTallerGroup) {
  const float line = guiLineHeight(nullptr);
  // Four rows of one and a half text lines each.
  EXPECT_FLOAT_EQ(panel->headset()->getPreferredHeight(100), 4 * 1.5f * line);
  EXPECT_FLOAT_EQ(panel->getPreferredHeight(200), 4 * 1.5f * line);
  EXPECT_FLOAT_EQ(panel->getPreferredWidth(),
                  2 * std::max(panel->headset()->getPreferredWidth(), panel->geometry()->getPreferredWidth()));
}

TEST_F(SettingsPanel, EachRowHasALightLabelAndAThinTrackThatKeepsItsColoursEachGroupInItsOwnEye) {
  root->draw();  // the sliders' highlight step runs in their draw
  for (const SliderArrayGUI* group : {static_cast<const SliderArrayGUI*>(panel->headset()),
                                      static_cast<const SliderArrayGUI*>(panel->geometry())})
    for (const SliderArrayGUI::Entry& e : group->entries()) {
      EXPECT_EQ(e.label->color2, 0xffffffffu) << e.text << ": over the dark backdrop";
      EXPECT_GT(e.label->getRect().width, 0) << e.text;
      for (const GUIImage* bar : {&e.slider->track, &e.slider->fill}) {
        EXPECT_TRUE(bar->visible) << e.text;
        EXPECT_LT(bar->getRect().height, e.slider->getHeight() / 2) << e.text << ": a line, not the row";
        EXPECT_NEAR(bar->getRect().y + bar->getRect().height / 2, e.slider->getHeight() / 2, 1) << e.text;
      }
      EXPECT_EQ(e.slider->track.color2, 0x33000000u) << e.text;
      EXPECT_EQ(e.slider->fill.color2, 0xaa000000u) << e.text;
    }
  // The top byte is the colour's alpha: zero would leave the backdrop invisible.
  EXPECT_NE(panel->color >> 24, 0u) << "a backdrop";
  const Rectf left = panel->headset()->getRect(), right = panel->geometry()->getRect();
  EXPECT_LT(left.x + left.width, 400) << "clear of the seam";
  EXPECT_GT(right.x, 400);
}

}  // namespace
