// desktop/gui/menu/gui_menu_style.cpp - the behaviour of the default menu styles: value presentation, fonts, row height and the styling of each value control.
#include "desktop/gui/menu/gui_menu_style.h"

#include "desktop/gui/controls/gui_border.h"
#include "desktop/gui/controls/gui_button.h"
#include "desktop/gui/controls/gui_image.h"
#include "desktop/gui/controls/gui_segmented.h"
#include "desktop/gui/controls/gui_slider.h"
#include "desktop/gui/menu/gui_menu_item.h"
#include "desktop/gui/menu/gui_switch_helper.h"
#include "desktop/gui/text/gui_text_edit.h"
#include "desktop/gui/text/gui_text_field.h"
#include "desktop/render/font/sg_font.h"
#include "desktop/render/process_hooks.h"

namespace {

// Gives every default style its behaviour, leaving only the colours to the derived class. A table
// first asks valuePresentation how to show an item, then makes the control, puts it in its row and
// passes it to the matching styling function together with a row context. These functions write
// colours, pictures and fonts straight into the control, and some read the cell's state, so the
// cell has to be set up before they run. Fonts and the default row height all go back to
// defaultFont.
constexpr MenuMetrics kSharedMetrics = {0.4f, 0.2f, 0.2f, 1.0f};

}  // namespace

const MenuMetrics& GUIMenuTableBase::Style::metrics() { return kSharedMetrics; }

int GUIMenuTableBase::Style::valuePresentation(int row, GUIMenuModel::Item& item) {
  (void)row;
  // Of the codes above StringChoice only Action has an inline form. Checkbox is not returned here
  // at all, so a Boolean gets a switch unless a derived style decides otherwise.
  if (item.type > MenuItemType::StringChoice)
    return item.type == MenuItemType::Action ? MenuValuePresentation::InlineButton : MenuValuePresentation::Plain;
  if (item.type < MenuItemType::Enumeration) return MenuValuePresentation::Plain;
  const int n = item.choiceCount();
  if (n > kInlineChoiceCount) return MenuValuePresentation::Plain;
  // Counts bytes, not characters, so names with multi-byte characters reach the limit sooner.
  // Three names of 13 bytes make 39 and stay inline; one byte more sends the choice to its own
  // page.
  size_t bytes = 0;
  for (int i = 0; i < n; i++) bytes += item.choiceName(i).size();
  return bytes > size_t(kInlineChoiceBytes) ? MenuValuePresentation::Plain : MenuValuePresentation::InlineChoices;
}

void GUIMenuTableBase::Style::styleButton(const MenuRowContext& ctx, GUIButton* button) {
  const MenuColors& c = ctx.colors;
  button->label.shrinkToFit = true;
  for (GUIButtonState& s : button->states) {
    s.texture.load(c.buttonImage);
    s.labelColour = c.valueColor;
  }
  button->states[GUIButton::NORMAL].backgroundColour = c.buttonBackground;
  button->states[GUIButton::PRESSED].backgroundColour = c.buttonPressedBackground;
  button->label.font = buttonFont();
  button->marginUnits = c.buttonMarginUnits;
  button->background.mode = c.buttonImageMode;
  button->background.sliceFraction = c.buttonSliceFraction;
  // Comes last, because the states and the background settings were changed directly above.
  button->updateAppearance();
}

void GUIMenuTableBase::Style::styleIndicator(const MenuRowContext& ctx, GUIImage* image) {
  image->setImage("submenu-indicator");
  image->aspect = 0.5f;
  // A visible value outline marks a choice row, whose arrow matches the value text; a sub-menu's
  // arrow takes the secondary colour.
  image->color2 = ctx.cell && ctx.cell->valueOutline.visible ? ctx.colors.valueColor : ctx.colors.secondaryColor;
}

void GUIMenuTableBase::Style::styleSwitch(const MenuRowContext& ctx, GUISwitchHelper<GUISwitch3>* control) {
  const MenuColors& c = ctx.colors;
  control->knobInset = 0.15f;
  control->outline.color2 = c.outlineColor;
  control->outline.setImage("rounded-outline");
  control->outline.mode = GUIImage::NINE_PART_HOLLOW;
  control->outline.sliceFraction = 0.5f;
  control->knob.setImage("rounded");
  control->knob.color2 = c.valueColor;
  control->setStateColors(c.choiceBackground, c.accentBackground);
}

void GUIMenuTableBase::Style::styleCheckbox(const MenuRowContext& ctx, GUIImage* image) {
  // The picture is picked once. A changed value shows when configureCell rebuilds the row, since
  // its shortcut for Booleans covers switches only.
  image->setImage(ctx.item && ctx.item->value() > 0 ? "checkmarkinbox" : "checkmarkbox");
  image->color2 = ctx.colors.secondaryColor;
}

void GUIMenuTableBase::Style::styleTextEdit(const MenuRowContext& ctx, GUITextEdit* editor) {
  editor->font = longTextFont();
  editor->keyboardBackgroundColor = ctx.colors.rowBackground;
  editor->color = ctx.colors.accentBackground;
  editor->color2 = ctx.colors.valueColor;
  editor->setNeedsLayout();
}

void GUIMenuTableBase::Style::styleTextField(const MenuRowContext& ctx, GUITextField* field) {
  field->keyboardBackground = ctx.colors.rowBackground;
  field->font = valueFont();
  field->setNeedsLayout();
}

void GUIMenuTableBase::Style::styleSegmented(const MenuRowContext& ctx, GUISegmented* segmented) {
  const MenuColors& c = ctx.colors;
  segmented->font = segmentFont();
  // The segments were added before styling, so their buttons exist already and each needs the font
  // handed on.
  for (GUISegmented::Segment& s : segmented->segments) s.button->label.font = segmented->font;
  // The table's styleSegmentsForRow uses the same two factors to measure the row height; keep them
  // equal, or the row is measured for other segments than it shows.
  segmented->insetFactor = 0.5f;
  segmented->gapFactor = 0.8f;
  segmented->background.color2 = c.choiceBackground;
  segmented->outline.color2 = c.outlineColor;
  segmented->highlight.color2 = c.accentBackground;
  segmented->separators.color2 = c.outlineColor;
  segmented->normalLabelColor = c.secondaryColor;
  segmented->selectedLabelColor = c.valueColor;
  segmented->setNeedsLayout();
}

void GUIMenuTableBase::Style::styleSlider(const MenuRowContext& ctx, GUISlider* slider) {
  const MenuColors& c = ctx.colors;
  // Ownership passes down a chain: the border holds the knob and the slider holds the border, so
  // each local reference is dropped as soon as the next holder has the object.
  auto* knob = new GUIImage(c.knobImage);
  knob->color2 = c.knobColor;
  auto* border = new GUIBorder(knob);
  knob->decref();
  border->color2 = 0;
  border->borderWidth = 0;
  border->borderFraction = 0.25f;  // the knob picture sits a quarter of the knob inside
  slider->setContent(border);
  border->decref();

  slider->track.setVisible(true);
  slider->track.setImage("slider-bg-2");
  slider->track.mode = GUIImage::NINE_PART;
  slider->track.sliceFraction = 0.5f;
  slider->track.color2 = c.accentBackground;
  // The same colour at both ends: the track keeps its colour while touched.
  slider->highlightFrom = c.accentBackground;
  slider->highlightTo = c.accentBackground;

  slider->fill.setImage("slider-bg-line");
  slider->fill.mode = GUIImage::NINE_PART;
  slider->fill.sliceFraction = 0.5f;
  slider->fill.setVisible(true);
  slider->fill.color2 = c.valueColor;
}

void GUIMenuTableBase::Style::styleCheckmark(const MenuRowContext& ctx, GUIImage* image) {
  const MenuColors& c = ctx.colors;
  image->setImage("checkmark");
  GUIMenuItem* cell = ctx.cell;
  // Without a cell there is no row to tell selected from unselected, so only the picture is set.
  if (!cell) return;
  cell->titleLabel.font = choiceFont();
  // The kind is read from the cell, so setValueControl must have stored it before this call.
  const bool selected = cell->valueKind == MenuValueKind::SelectedCheckmark;
  image->setVisible(selected);
  image->color2 = selected ? c.valueColor : c.secondaryColor;
  cell->titleLabel.color2 = image->color2;
  // The same colours applyRowColors picks for these two kinds when the row is not pressed.
  cell->color = selected ? c.accentBackground : c.choiceBackground;
}

SGFont* GUIMenuTableBase::Style::defaultFont() { return defaultGuiFont; }

int GUIMenuTableBase::Style::defaultRowHeight() {
  SGFont* f = defaultFont();
  // A cell height of 21 gives 31; without a font the height is 0.
  return f ? int(float(f->cellHeight) * 1.5f) : 0;
}
