// desktop/gui/menu/gui_menu_item.h - GUIMenuItem, one row of a menu: background, optional icon, the item text, a value text and one value control.
//
// Children, bottom to top: background, titleLabel, valueOutline, valueLabel;
// the icon, the description and the value control are appended as they are
// made and removed again by resetCell. The value control's placement says
// where the row layout puts it: hPlacement 0 left after the icon, 1 at the
// right edge, 2 on its own line below the title (centred without a title);
// vPlacement 0 one inner row high keeping its aspect, 1 its preferred size
// centred, 2 filling the available height. The cell's color is the row colour.
#pragma once

#include "desktop/gui/controls/gui_image.h"
#include "desktop/gui/core/gui_control.h"
#include "desktop/gui/menu/gui_menu_colors.h"
#include "desktop/gui/menu/gui_menu_row_metrics.h"
#include "desktop/gui/text/gui_label.h"
#include <cstdint>
#include <string>

class GUIMenuTableBase;

// What a row's value control is (GUIMenuItem::valueKind).
namespace MenuValueKind {
enum : int32_t {
  None = 0,
  Indicator = 1,          // an image pointing to the next page
  Checkbox = 2,           // a check box left of the title
  Slider = 3,
  TextField = 4,
  TextEdit = 5,
  ReadOnlyValue = 6,      // the value label only
  LongTextValue = 7,      // the value label itself, wrapped below the title
  Button = 8,
  Segmented = 9,
  Switch = 10,
  Checkmark = 11,         // a value-page row, not the current value
  SelectedCheckmark = 12, // a value-page row, the current value
};
}  // namespace MenuValueKind

class GUIMenuItem : public GUIControl {
 public:
  // table is not counted: it owns the row and hands it its frame.
  explicit GUIMenuItem(GUIMenuTableBase* table);
  ~GUIMenuItem() override;

  // Back to the four embedded children with their plain settings, no value control.
  void resetCell();
  // The old icon leaves the cell; the new one (may be null) is added and the caller's reference kept by the cell.
  void setIcon(GUIControl* control);
  // An empty text does nothing; the label is made on first use.
  void setDescription(const std::string& text);
  // Adds the control, taking over the caller's reference.
  void setValueControl(GUIControl* control, int kind, int hPlacement, int vPlacement);
  void applyTextColors(const MenuColors& colors);
  // The row colour and background image for the row's kind; highlighted: the pressed look.
  void applyRowColors(const MenuColors& colors, bool highlighted);

  void layoutChildren() override;

  GUIMenuTableBase* table;
  MenuRowFrame frame;               // handed over by the table; the row lays out with it
  GUIImage background;              // fills the cell
  GUIControl* icon = nullptr;       // a child
  GUILabel titleLabel;
  GUILabel valueLabel;
  GUILabel* descriptionLabel = nullptr;  // a child, made on first use
  GUIImage valueOutline;            // around the value text of choice rows; visible marks such rows
  GUIControl* valueControl = nullptr;    // a child, or the value label, or null
  int32_t row = -1;
  int32_t valueKind = MenuValueKind::None;
  int32_t hPlacement = 0;
  int32_t vPlacement = 0;
};
