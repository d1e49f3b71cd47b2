// desktop/windows/vr/slider_array_gui.cpp - the slider rows, their value labels and sizes.
#include "desktop/windows/vr/slider_array_gui.h"

#include "desktop/gui/core/gui_call_queues.h"
#include "desktop/gui/core/gui_method_callback.h"
#include "desktop/gui/text/gui_app_fonts.h"
#include "desktop/render/font/sg_font.h"
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>

namespace {

// Builds a label and a slider for each float and keeps them in step. addSlider binds the row's
// position into the slider's callbacks, and valueChanged and editChanged find their entry again by
// that number, so rows must not be removed or reordered. A change writes the target and then calls
// the entry's own callback. layoutChildren shares the height equally and gives all labels one
// width.
constexpr float TRACK_SHARE = 0.3f;  // of the row's height

// The float's bit pattern travels in the upper 32 bits of value1; memcpy recovers it without a
// numeric conversion.
float valueOf(const GUICallbackArg& arg) {
  const uint32_t bits = uint32_t(uint64_t(arg.value1) >> 32);
  float v;
  std::memcpy(&v, &bits, sizeof v);
  return v;
}

std::string formatValue(float v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%g", double(v));
  return buffer;
}

float averageCharWidth() {
  SGFont* font = guiFontOrDefault(nullptr);
  return font ? float(font->averageAdvance) : 0;
}

}  // namespace

// Calls still queued for this control would otherwise arrive after it is gone.
SliderArrayGUI::~SliderArrayGUI() { guiCancelCalls(this); }

GUICallbackRef& SliderArrayGUI::addSlider(const std::string& text, int index, float min, float max, float* target) {
  // The row's position, not the caller's index, goes into the callbacks, since indexes may repeat
  // or skip numbers.
  const intptr_t row = intptr_t(rows.size());
  auto* label = new GUILabel;
  label->setText(text);
  label->color2 = 0xffffffff;  // over the panel's dark backdrop
  addChild(label);
  // The tree keeps the label alive from here on; the row holds a plain pointer.
  label->decref();

  auto* thumb = new GUIImage("roundwithoutline");
  thumb->color2 = 0x88ffffff;
  auto* slider = new GUISlider(thumb);
  thumb->decref();
  slider->minimum = min;
  slider->maximum = max;
  slider->tag = index;
  slider->immediateCallbacks = true;  // the view follows the thumb within the same event
  // Track and fill: thin round bars through the thumb's middle, not the
  // whole row; the highlight would otherwise take the track's colour away.
  slider->highlightFrom = slider->highlightTo = 0x33000000;
  const std::pair<GUIImage*, uint32_t> bars[2] = {{&slider->track, 0x33000000}, {&slider->fill, 0xaa000000}};
  for (const auto& [bar, colour] : bars) {
    bar->setImage("slider-bg-line");
    bar->mode = GUIImage::NINE_PART;
    bar->sliceFraction = 0.5f;
    // Centres the bar: 0.5 - 0.15 puts its top at 0.35 of the row's height, and it takes 0.3.
    bar->anchorFactor[1] = 0.5f - TRACK_SHARE / 2;
    bar->anchorFactor[3] = TRACK_SHARE;
    bar->color2 = colour;
    bar->setVisible(true);
  }
  // Set before the callbacks are bound, so the starting value does not come back through
  // valueChanged.
  slider->setValue(target ? *target : min);
  slider->valueCallback = GUIMethodCallback<SliderArrayGUI>::make(this, &SliderArrayGUI::valueChanged, row);
  slider->editCallback = GUIMethodCallback<SliderArrayGUI>::make(this, &SliderArrayGUI::editChanged, row);
  addChild(slider);
  slider->decref();

  rows.push_back({text, label, slider, target, index, GUICallbackRef()});
  setNeedsLayout();
  return rows.back().changed;
}

void SliderArrayGUI::reloadValues() {
  for (Entry& e : rows)
    if (e.target) e.slider->setValue(*e.target);
}

void SliderArrayGUI::valueChanged(const GUICallbackArg& arg, intptr_t row) {
  Entry& e = rows[size_t(row)];
  const float v = valueOf(arg);
  // Written before the callback runs, so a listener that reads the target finds the new value.
  if (e.target) *e.target = v;
  if (e.slider->active) e.label->setText(formatValue(v));
  if (e.changed) {
    GUICallbackArg change(this, e.index);
    change.id = e.index;
    guiCallNow(e.changed, change);
  }
}

void SliderArrayGUI::editChanged(const GUICallbackArg& arg, intptr_t row) {
  Entry& e = rows[size_t(row)];
  // A non-zero value2 means the edit is going on; zero brings the row's text back.
  e.label->setText(arg.value2 ? formatValue(valueOf(arg)) : e.text);
}

float SliderArrayGUI::widestLabel() {
  float w = 0;
  for (Entry& e : rows) {
    // The label may show a value now; measure its own text.
    GUILabel probe;
    probe.setText(e.text);
    w = std::max(w, probe.getPreferredWidth());
  }
  return w;
}

float SliderArrayGUI::getPreferredHeight(float) { return 1.5f * guiLineHeight(nullptr) * float(rows.size()); }

float SliderArrayGUI::getPreferredWidth() { return widestLabel() + 20 * averageCharWidth(); }

void SliderArrayGUI::layoutChildren() {
  // Without rows the division would be by zero.
  const float rowHeight = rows.empty() ? 0 : getHeight() / float(rows.size());
  // A narrow array still leaves half its width to the sliders.
  const float labelWidth = std::min(widestLabel(), getWidth() / 2);
  float y = 0;
  for (Entry& e : rows) {
    e.label->setRect(0, y, labelWidth, rowHeight);
    e.slider->setRect(labelWidth, y, std::max(0.f, getWidth() - labelWidth), rowHeight);
    y += rowHeight;
  }
  needsLayout = false;
}
