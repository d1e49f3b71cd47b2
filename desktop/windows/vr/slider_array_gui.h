// desktop/windows/vr/slider_array_gui.h - SliderArrayGUI, a column of labelled sliders that each edit one float.
//
// While a thumb is dragged its label shows the value ("%g"); afterwards the
// label's text again. Every change writes the target and calls the entry's
// change callback with id = the entry's index.
#pragma once

#include "desktop/gui/controls/gui_slider.h"
#include "desktop/gui/core/gui_callback.h"
#include "desktop/gui/core/gui_control.h"
#include "desktop/gui/text/gui_label.h"
#include <deque>
#include <string>

class SliderArrayGUI : public GUIControl {
 public:
  struct Entry {
    std::string text;
    GUILabel* label;    // the tree holds it
    GUISlider* slider;  // the tree holds it
    float* target;      // not owned
    int index;
    GUICallbackRef changed;
  };

  SliderArrayGUI() { laysOutChildren = true; }
  ~SliderArrayGUI() override;

  // The entry's change-callback slot; target must outlive the control.
  GUICallbackRef& addSlider(const std::string& label, int index, float min, float max, float* target);
  // Every slider takes its target's value again, without callbacks.
  void reloadValues();

  // 1.5 text lines per slider.
  float getPreferredHeight(float width) override;
  // The widest label plus 20 average character widths.
  float getPreferredWidth() override;
  void layoutChildren() override;

  const std::deque<Entry>& entries() const { return rows; }

 private:
  void valueChanged(const GUICallbackArg& arg, intptr_t row);
  void editChanged(const GUICallbackArg& arg, intptr_t row);
  float widestLabel();

  std::deque<Entry> rows;  // stable addresses for the returned slots
};
