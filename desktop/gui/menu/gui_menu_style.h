// desktop/gui/menu/gui_menu_style.h - GUIMenuTableBase::Style, how menu rows look: colours, proportions, fonts, value presentation and the styling of each value control.
//
// A style has no state and outlives the tables built with it; the sub-menus
// and value pages opened from a table share its style. Each styling
// operation runs once, right after its control was made and put in its row.
// Every font falls back to defaultFont(), so a style that replaces only that
// one changes every text of its menus. The base gives the behaviour of the
// default styles; they differ only in their colours.
#pragma once

#include "desktop/gui/menu/gui_menu_colors.h"
#include "desktop/gui/menu/gui_menu_model.h"
#include "desktop/gui/menu/gui_menu_table_base.h"

class GUIButton;
class GUIImage;
class GUISegmented;
class GUISlider;
class GUISwitch3;
class GUITextEdit;
class GUITextField;
template <class Switch>
class GUISwitchHelper;
class SGFont;

// How a row presents an item's value (Style::valuePresentation).
namespace MenuValuePresentation {
enum : int32_t {
  Plain = 0,          // the kind's usual controls
  Checkbox = 2,       // a Boolean as a check box instead of a switch
  InlineButton = 8,   // an Action as a button in its row
  InlineChoices = 9,  // an Enumeration or StringChoice as segments in its row
};
}  // namespace MenuValuePresentation

class GUIMenuTableBase::Style {
 public:
  // Choices whose names add up to more bytes than this are not shown inline.
  static constexpr int kInlineChoiceBytes = 39;
  static constexpr int kInlineChoiceCount = 7;

  virtual ~Style() = default;

  virtual const MenuColors& colors() = 0;
  // The record both default styles share.
  virtual const MenuMetrics& metrics();
  // A MenuValuePresentation code.
  virtual int valuePresentation(int row, GUIMenuModel::Item& item);
  virtual void styleButton(const MenuRowContext& ctx, GUIButton* button);
  virtual void styleIndicator(const MenuRowContext& ctx, GUIImage* image);
  virtual void styleSwitch(const MenuRowContext& ctx, GUISwitchHelper<GUISwitch3>* control);
  virtual void styleCheckbox(const MenuRowContext& ctx, GUIImage* image);
  virtual void styleTextEdit(const MenuRowContext& ctx, GUITextEdit* editor);
  virtual void styleTextField(const MenuRowContext& ctx, GUITextField* field);
  virtual void styleSegmented(const MenuRowContext& ctx, GUISegmented* segmented);
  virtual void styleSlider(const MenuRowContext& ctx, GUISlider* slider);
  // A value-page row's check mark, shown only on the selected row.
  virtual void styleCheckmark(const MenuRowContext& ctx, GUIImage* image);
  // The GUI's default font (null before the fonts exist).
  virtual SGFont* defaultFont();
  virtual SGFont* valueFont() { return defaultFont(); }
  virtual SGFont* segmentFont() { return defaultFont(); }
  virtual SGFont* longTextFont() { return defaultFont(); }
  virtual SGFont* choiceFont() { return defaultFont(); }
  virtual SGFont* buttonFont() { return defaultFont(); }
  virtual SGFont* descriptionFont() { return defaultFont(); }
  // One and a half lines of defaultFont(), truncated.
  virtual int defaultRowHeight();
};
