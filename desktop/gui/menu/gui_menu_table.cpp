// desktop/gui/menu/gui_menu_table.cpp - configuring menu rows by item kind, their row heights, the value control callbacks and the pages opened from rows.
//
// Sections: building and configuring rows; value controls; value control
// callbacks and editing; icons, row actions and pages; refreshing, row
// heights and layout.
#include "desktop/gui/menu/gui_menu_table.h"

#include "desktop/gui/controls/gui_button.h"
#include "desktop/gui/controls/gui_image.h"
#include "desktop/gui/controls/gui_segmented.h"
#include "desktop/gui/controls/gui_slider.h"
#include "desktop/gui/controls/gui_texture_ref.h"
#include "desktop/gui/core/gui_call_queues.h"
#include "desktop/gui/core/gui_easing.h"
#include "desktop/gui/core/gui_method_callback.h"
#include "desktop/gui/core/gui_services.h"
#include "desktop/gui/menu/gui_menu_item.h"
#include "desktop/gui/menu/gui_menu_style.h"
#include "desktop/gui/menu/gui_menu_value_selector_interface.h"
#include "desktop/gui/menu/gui_switch_helper.h"
#include "desktop/gui/navigation/gui_page_navigation_interface.h"
#include "desktop/gui/text/gui_text_edit.h"
#include "desktop/gui/text/gui_text_field.h"
#include "desktop/gui/text/gui_text_layout.h"
#include "desktop/render/font/sg_font.h"
#include "foundation/log/log.h"
#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Builds menu rows from a model and carries user input back to it. The table is its own cell
// handler: cell requests go through makeItemCell to configureCell, which picks a control by item
// type, and row presses go to activateRow, which runs, toggles or opens a page. Control callbacks
// carry the row number and fetch the item anew, so no item is held between calls. Text is written
// back only when editing ends, with editingCell naming the row being edited. Row heights are
// computed apart from the cells, by formulas that must agree with GUIMenuItem::layoutChildren.
constexpr int kSoundClick = 3;
constexpr int kSoundValueChosen = 4;
constexpr int kSoundPageOpened = 8;
constexpr int kSoundNoPage = 10;
constexpr float kRowColourSeconds = 0.5f;

// Row heights of the taller kinds, in default row heights.
constexpr float kMultiLineTextRows = 3.5f;
constexpr float kNumberRows = 2.3f;
constexpr float kInlineButtonRows = 1.2f;
constexpr float kSegmentMarginRows = 0.1f;

// Added to the range of an Integer slider, so that the top value owns as much track as every other.
constexpr double kIntegerTrackShare = 0.999;

// The value in the high 32 bits of a control's report: the float of a slider, the int of a switch or segments.
float reportedFloat(const GUICallbackArg& arg) {
  // The bits are copied rather than converted: the high half holds the float's own pattern, not a
  // number to cast.
  const uint32_t bits = uint32_t(uint64_t(arg.value1) >> 32);
  float f;
  std::memcpy(&f, &bits, sizeof f);
  return f;
}
int reportedInt(const GUICallbackArg& arg) { return int32_t(uint32_t(uint64_t(arg.value1) >> 32)); }

int lineHeight(SGFont* f) { return f ? f->cellHeight : 0; }

// Prepares segments that are only measured, with the factors Style::styleSegmented gives the
// visible ones.
void styleSegmentsForRow(GUISegmented& s, SGFont* font, int R) {
  s.font = font;
  s.insetFactor = 0.5f;
  s.gapFactor = 0.8f;
  // Whole pixels: a row height of 45 gives 4.
  const float m = float(int(float(R) * kSegmentMarginRows));
  s.margins = GUIMargins{0, m, 0, m};
}

}  // namespace

GUIMenuTable::GUIMenuTable(Style* style, std::shared_ptr<GUIMenuModel> model, GUIPageNavigationInterface* nav,
                           const std::string& title, const std::string& identifier)
    : GUIMenuTableBase(style), model(std::move(model)), title(title), identifier(identifier) {
  // May be null, as it is for the sub-menu tables makeItemPage creates; activateRow and
  // layoutChildren test for that.
  navigator = nav;
  setCellHandler(this);
}

// --- building and configuring rows ---

GUIMenuTable::~GUIMenuTable() {
  guiCancelCalls(this);
  // The cells go while the table still answers as their handler.
  setCellHandler(nullptr);
}

// A table without a model acts like an empty menu. Callers must test the result, since a row can
// also vanish when the model changes.
GUIMenuModel::ItemRef GUIMenuTable::getItem(int row) { return model ? model->getItem(row) : GUIMenuModel::ItemRef(); }

int GUIMenuTable::itemCount() { return model ? model->count() : 0; }

MenuRowContext GUIMenuTable::rowContext(int row, GUIMenuItem* cell) { return {cell, getItem(row), style->colors()}; }

GUIControl* GUIMenuTable::cell(GUIControl* reusable, int index, GUICellBased*) { return makeItemCell(reusable, index); }

void GUIMenuTable::selected(int index, GUIControl*, bool) { activateRow(index); }

int GUIMenuTable::valuePresentation(int row, GUIMenuModel::Item& item) { return style->valuePresentation(row, item); }

GUIMenuItem* GUIMenuTable::makeItemCell(GUIControl* reusable, int row) {
  // Yields null both when nothing is offered for reuse and when the control is of another class;
  // either way a new row is made.
  auto* cell = dynamic_cast<GUIMenuItem*>(reusable);
  // The edit must be saved before configureCell runs: the reset removes the text control that
  // holds the typed text, and the cell's row number, which says where to write it, is about to
  // change.
  if (cell && cell == editingCell) {
    commitEditing();
    editingCell = nullptr;
  }
  if (!cell) cell = new GUIMenuItem(this);
  cell->frame = rowFrame();
  configureCell(row, cell, getItem(row));
  return cell;
}

void GUIMenuTable::configureCell(int row, GUIMenuItem* cell, const GUIMenuModel::ItemRef& item) {
  if (!cell || !item) return;
  // A cell still showing the same row keeps its slider or switch and only takes the new value.
  // This matters while dragging: sliderMoved ends up here, and a rebuild would remove the very
  // control that is reporting. The shortcut leaves title, colours and slider range as they were.
  if (cell->row == row) {
    const bool number = item->type == MenuItemType::Integer || item->type == MenuItemType::Float;
    if (number && cell->valueKind == MenuValueKind::Slider) {
      cell->valueLabel.setText(item->getValueText());
      return;
    }
    if (item->type == MenuItemType::Boolean && cell->valueKind == MenuValueKind::Switch) {
      static_cast<GUISwitchHelper<GUISwitch3>*>(cell->valueControl)->setValue(item->value() > 0, true, false);
      return;
    }
  }
  // From here on the row is built anew, whatever kind it had before.
  cell->resetCell();
  cell->row = row;
  cell->setNeedsLayout();

  const int presentation = valuePresentation(row, *item);
  cell->titleLabel.font = style->defaultFont();
  cell->valueLabel.font = style->valueFont();
  const MenuRowContext ctx = rowContext(row, cell);

  bool showValue = false;  // the value label shows getValueText
  bool multiLineValue = false;
  switch (item->type) {
    case MenuItemType::ReadOnly:
      // No control is made, so the kind is set directly; the text goes into the value label below.
      cell->valueKind = MenuValueKind::ReadOnlyValue;
      showValue = true;
      break;
    case MenuItemType::LongText:
      cell->valueLabel.shrinkToFit = false;
      cell->valueLabel.font = style->longTextFont();
      // The label serves as its own control here, below the title and filling the remaining
      // height.
      cell->setValueControl(&cell->valueLabel, MenuValueKind::LongTextValue, 2, 2);
      showValue = true;
      multiLineValue = true;
      break;
    case MenuItemType::Text:
      if (item->minimum() > 0)
        makeTextEdit(ctx, row);
      else
        makeTextField(ctx, row);
      break;
    case MenuItemType::Boolean:
      if (presentation == MenuValuePresentation::Checkbox)
        makeCheckbox(ctx);
      else
        makeSwitch(ctx, row);
      break;
    case MenuItemType::Integer:
    case MenuItemType::Float:
      makeSlider(ctx, row);
      showValue = true;
      break;
    case MenuItemType::Enumeration:
    case MenuItemType::StringChoice:
      if (presentation == MenuValuePresentation::InlineChoices) {
        makeSegmented(ctx, row);
      } else {
        // Must precede makeIconImage, because styleIndicator reads the outline's visibility to
        // choose the arrow's colour.
        cell->valueOutline.setVisible(true);
        makeIconImage(ctx);
        showValue = true;
      }
      break;
    case MenuItemType::Action:
      if (presentation == MenuValuePresentation::InlineButton) {
        // The button shows the text; a title line above it would leave the button no room.
        cell->titleLabel.setText("");
        cell->titleLabel.setVisible(false);
        makeButton(ctx, row);
      }
      break;
    case MenuItemType::SubMenu:
      makeIconImage(ctx);
      // makeRowIcon may return null, in which case the row has no icon and the title starts at the
      // left margin.
      cell->setIcon(makeRowIcon(row));
      break;
    default:
      break;
  }

  if (showValue) cell->valueLabel.setVisible(true);
  // An inline button already carries the text, so its title stays empty. Rows with a value text
  // get a colon: "Volume" becomes "Volume:".
  if (!(item->type == MenuItemType::Action && cell->valueKind == MenuValueKind::Button))
    cell->titleLabel.setText(showValue ? item->text + ":" : item->text, true);
  if (showValue) cell->valueLabel.setText(item->getValueText(), multiLineValue);

  const MenuColors& colors = ctx.colors;
  // A row in the middle of an animation moves to its new colours over half a second; a resting row
  // takes them at once.
  if (cell->isAnimating()) {
    cell->animSaveStart();
    cell->applyTextColors(colors);
    cell->applyRowColors(colors, false);
    cell->animSaveEnd();
    cell->animStart(guiEaseSmooth, kRowColourSeconds);
  } else {
    cell->applyTextColors(colors);
    cell->applyRowColors(colors, false);
  }
}

// --- value controls ---

void GUIMenuTable::makeIconImage(const MenuRowContext& ctx) {
  auto* image = new GUIImage;
  // After this call the cell holds the image, so the local pointer stays usable for the styling
  // that follows.
  ctx.cell->setValueControl(image, MenuValueKind::Indicator, 1, 0);
  style->styleIndicator(ctx, image);
}

void GUIMenuTable::makeCheckbox(const MenuRowContext& ctx) {
  auto* image = new GUIImage;
  ctx.cell->setValueControl(image, MenuValueKind::Checkbox, 0, 0);
  // The image has no callback of its own; the value is toggled by activateRow when the row is
  // pressed.
  ctx.cell->noFocusDescend = true;
  style->styleCheckbox(ctx, image);
}

void GUIMenuTable::makeSwitch(const MenuRowContext& ctx, int row) {
  auto* s = new GUISwitchHelper<GUISwitch3>;
  s->tag = row;
  // Switches and segments share choicePicked, which tells them apart by the item's type.
  s->callback = GUIMethodCallback<GUIMenuTable>::make(this, &GUIMenuTable::choicePicked, row);
  s->setValue(ctx.item->value() > 0, false, false);
  ctx.cell->setValueControl(s, MenuValueKind::Switch, 1, 0);
  ctx.cell->noFocusDescend = true;
  style->styleSwitch(ctx, s);
}

void GUIMenuTable::makeSlider(const MenuRowContext& ctx, int row) {
  auto* s = new GUISlider;
  s->minimum = ctx.item->minimum();
  s->maximum = ctx.item->maximum();
  s->setValue(ctx.item->value());
  s->tag = row;
  s->valueCallback = GUIMethodCallback<GUIMenuTable>::make(this, &GUIMenuTable::sliderMoved, row);
  // Below the title and filling the rest of the row, which rowHeight makes taller for numbers.
  ctx.cell->setValueControl(s, MenuValueKind::Slider, 2, 2);
  style->styleSlider(ctx, s);
}

void GUIMenuTable::makeSegmented(const MenuRowContext& ctx, int row) {
  auto* s = new GUISegmented;
  s->tag = row;
  s->callback = GUIMethodCallback<GUIMenuTable>::make(this, &GUIMenuTable::choicePicked, row);
  GUIMenuModel::Item& item = *ctx.item;
  const int n = item.choiceCount();
  // Segments are added before one is selected, as the selection is an index into them: value 4
  // with minimum 3 selects segment 1.
  for (int i = 0; i < n; i++) s->addSegment(item.choiceName(i));
  s->select(int(item.value() - item.minimum()), false, false);
  ctx.cell->setValueControl(s, MenuValueKind::Segmented, 1, 1);
  style->styleSegmented(ctx, s);
}

void GUIMenuTable::makeButton(const MenuRowContext& ctx, int row) {
  auto* b = new GUIButton;
  b->setText(ctx.item->text);
  b->tag = row;
  b->callback = GUIMethodCallback<GUIMenuTable>::make(this, &GUIMenuTable::buttonPressed, row);
  // With the title hidden, this placement centres the button in the whole content area instead of
  // below a title line.
  ctx.cell->setValueControl(b, MenuValueKind::Button, 2, 1);
  ctx.cell->noFocusDescend = true;
  style->styleButton(ctx, b);
}

void GUIMenuTable::makeTextField(const MenuRowContext& ctx, int row) {
  auto* field = new GUITextField;
  // The default getValueText is empty for Text items, so existing text appears only if the item's
  // class overrides it.
  field->setText(ctx.item->getValueText());
  field->title = ctx.item->text;
  field->tag = row;
  field->focusCallback = GUIMethodCallback<GUIMenuTable>::make(this, &GUIMenuTable::editingChanged, row);
  ctx.cell->setValueControl(field, MenuValueKind::TextField, 1, 2);
  style->styleTextField(ctx, field);
}

void GUIMenuTable::makeTextEdit(const MenuRowContext& ctx, int row) {
  auto* editor = new GUITextEdit;
  editor->setText(ctx.item->getValueText());
  editor->title = ctx.item->text;
  editor->focusCallback = GUIMethodCallback<GUIMenuTable>::make(this, &GUIMenuTable::editingChanged, row);
  // The editor gets no tag; the row reaches editingChanged through the callback's data alone.
  editor->directClick = true;
  ctx.cell->setValueControl(editor, MenuValueKind::TextEdit, 2, 2);
  style->styleTextEdit(ctx, editor);
}

// --- value control callbacks and editing ---

void GUIMenuTable::buttonPressed(const GUICallbackArg&, intptr_t data) {
  // Looked up at the time of the press, so a model that has changed its items since the row was
  // built is asked for its current one.
  const GUIMenuModel::ItemRef item = getItem(int(data));
  if (!item) return;
  guiPlaySound(kSoundClick);
  item->activate();
}

void GUIMenuTable::sliderMoved(const GUICallbackArg& arg, intptr_t data) {
  const int row = int(data);
  const GUIMenuModel::ItemRef item = getItem(row);
  if (!item) return;
  const float s = reportedFloat(arg);
  float v = s;
  if (item->type == MenuItemType::Integer) {
    // Stretches the track so that truncating gives each whole number an equal share. In the range
    // 0 to 10 the end position becomes 10.999, and 10 is reached from about 9.09 on instead of
    // only at the very end. The item receives the unrounded number.
    const double min = item->minimum(), max = item->maximum();
    // An empty range has no track to share out.
    if (max != min) v = float(min + (double(s) - min) * (max - min + kIntegerTrackShare) / (max - min));
  }
  item->setValue(v);
  // The row may not be built at the moment, in which case only the model changes. Otherwise
  // configureCell refreshes the value text and leaves the slider alone.
  if (auto* cell = dynamic_cast<GUIMenuItem*>(builtCell(row))) configureCell(row, cell, item);
}

void GUIMenuTable::choicePicked(const GUICallbackArg& arg, intptr_t data) {
  const GUIMenuModel::ItemRef item = getItem(int(data));
  if (!item) return;
  const int picked = reportedInt(arg);
  switch (item->type) {
    case MenuItemType::Boolean:
      item->setValue(picked ? 1.0f : 0.0f);
      break;
    case MenuItemType::Enumeration:
      // Reverses the offset used when selecting: segment 2 with minimum 1 stores 3.
      item->setValue(item->minimum() + float(picked));
      break;
    case MenuItemType::StringChoice:
      item->setText(item->choiceName(picked));
      break;
    default:
      break;
  }
}

void GUIMenuTable::editingChanged(const GUICallbackArg& arg, intptr_t data) {
  auto* cell = dynamic_cast<GUIMenuItem*>(builtCell(int(data)));
  const int kind = cell ? cell->valueKind : MenuValueKind::None;
  // The row has gone or now shows another kind, so there is no text control left to read from.
  if (kind != MenuValueKind::TextField && kind != MenuValueKind::TextEdit) {
    editingCell = nullptr;
    return;
  }
  // The field reports in the high 32 bits beside its tag, the editor in the whole value.
  const bool gained = kind == MenuValueKind::TextField ? (uint64_t(arg.value1) >> 32) != 0 : arg.value1 != 0;
  // Gaining focus only remembers the cell. A loss counts only for the remembered one, so a late
  // report from an earlier field cannot end an edit begun in another row.
  if (gained) {
    editingCell = cell;
  } else if (cell == editingCell) {
    commitEditing();
    editingCell = nullptr;
  }
}

// Needs a non-null editingCell of one of the two text kinds, since the casts are unchecked;
// commitEditing tests both first.
std::string GUIMenuTable::editedText() const {
  if (editingCell->valueKind == MenuValueKind::TextField)
    return static_cast<GUITextField*>(editingCell->valueControl)->getText();
  return static_cast<GUITextEdit*>(editingCell->valueControl)->getText();
}

void GUIMenuTable::commitEditing() {
  // The cell is not counted: one the table has let go of since is forgotten, not read.
  if (editingCell && editingCell != keptCell && std::find(cells.begin(), cells.end(), editingCell) == cells.end())
    editingCell = nullptr;
  if (!editingCell) return;
  // The cell may have been configured for another kind since editing began, and editedText casts
  // by kind.
  const int kind = editingCell->valueKind;
  if (kind != MenuValueKind::TextField && kind != MenuValueKind::TextEdit) return;
  // Uses the row stored in the cell and the model's present item for it. The cell stays
  // remembered, so callers that end the edit clear editingCell themselves.
  if (const GUIMenuModel::ItemRef item = getItem(editingCell->row)) item->setText(editedText());
}

void GUIMenuTable::endEditing() {
  commitEditing();
  if (!editingCell) return;
  // Kept in a local because editingCell is cleared before the focus is given up.
  GUIControl* edited = editingCell->valueControl;
  // Written already: the focus change it reports later finds nothing left to write.
  editingCell = nullptr;
  edited->resignFocus();
}

// --- icons, row actions and pages ---

GUIControl* GUIMenuTable::makeRowIcon(int row) {
  const GUIMenuModel::ItemRef item = getItem(row);
  if (!item) return nullptr;
  const std::string name = item->iconName();
  if (name.empty()) return nullptr;
  auto* image = new GUIImage;
  image->setImage(name);
  // An item whose picture is not available gets no icon at all, rather than an empty space; the
  // unused image is released here.
  if (!isTextureReady(image->texture, true)) {
    image->decref();
    return nullptr;
  }
  // The caller receives the reference, which setIcon then takes over.
  return image;
}

void GUIMenuTable::activateRow(int row) {
  const GUIMenuModel::ItemRef item = getItem(row);
  auto* cell = dynamic_cast<GUIMenuItem*>(getCell(row, false));
  // A press is a one-time action, so the selection is cleared even when the row turns out to have
  // no item.
  setSelectedRow(-1);
  if (!item) return;
  // The button runs the action itself through buttonPressed. The row does so only when the focus
  // lies within this cell, as otherwise one press could run the action twice.
  if (cell && cell->valueKind == MenuValueKind::Button) {
    GUIControl* focused = cell->focusedControl();
    if (!focused || !focused->hasAncestorOrSelf(cell)) return;
  }
  // Segments report their choice through choicePicked, so pressing the row must not open a value
  // page as well.
  if (cell && cell->valueKind == MenuValueKind::Segmented) return;
  switch (item->type) {
    case MenuItemType::Action:
      guiPlaySound(kSoundClick);
      item->activate();
      break;
    case MenuItemType::Boolean:
      guiPlaySound(kSoundValueChosen);
      // Forgets the last refreshed row so that the next two steps can tell whether setValue
      // already led to a refresh of this row. If the model asked for one, refreshRow has recorded
      // the row and refreshRowIfNeeded does nothing; if not, the row is refreshed now.
      lastRefreshedRow = -1;
      item->setValue(item->value() == 0 ? 1.0f : 0.0f);
      refreshRowIfNeeded(row);
      break;
    case MenuItemType::Enumeration:
    case MenuItemType::StringChoice:
    case MenuItemType::SubMenu: {
      // The page arrives with one reference, which every path below has to release.
      GUIControl* page = makeItemPage(row);
      if (!page) {
        guiPlaySound(kSoundNoPage);
        break;
      }
      if (!navigator) {
        logPrintf("GUIMenuTable", "activateRow", LOG_ERROR, "menu \"%s\" is in no page navigator, row %d opens nothing",
                  title.c_str(), row);
        page->decref();
        break;
      }
      guiPlaySound(kSoundPageOpened);
      navigator->push(page, true, false, 0);
      // Asked while our reference still keeps the page, whatever the navigator did with it.
      if (auto* chooser = dynamic_cast<GUIMenuValueSelectorInterface*>(page)) chooser->scrollToCurrent();
      page->decref();
      break;
    }
    default:
      break;
  }
}

// Returns a new page that the caller must release, or null for a missing item or a kind that opens
// nothing. A sub-menu item without a model still gets a table, one with no rows.
GUIControl* GUIMenuTable::makeItemPage(int row) {
  const GUIMenuModel::ItemRef item = getItem(row);
  if (!item) return nullptr;
  switch (item->type) {
    case MenuItemType::Enumeration:
    case MenuItemType::StringChoice:
      return makeMenuValuePage(row, this);
    case MenuItemType::SubMenu:
      return makeSubmenuTable(item->subMenu(), nullptr, item->text, item->identifier);
    default:
      return nullptr;
  }
}

GUIMenuTable* GUIMenuTable::makeSubmenuTable(std::shared_ptr<GUIMenuModel> subModel, GUIPageNavigationInterface* nav,
                                             const std::string& pageTitle, const std::string& pageIdentifier) {
  // The sub-menu shares this table's style object, which therefore has to outlive both.
  return new GUIMenuTable(style, std::move(subModel), nav, pageTitle, pageIdentifier);
}

// --- refreshing, row heights and layout ---

void GUIMenuTable::refreshRow(int row) {
  // Recorded even if the row has no cell at present, because refreshRowIfNeeded asks only whether
  // a refresh was requested.
  lastRefreshedRow = row;
  auto* cell = dynamic_cast<GUIMenuItem*>(builtCell(row));
  if (!cell) return;
  cell->frame = rowFrame();
  configureCell(row, cell, getItem(row));
  // The height of a long text row follows its text, so new text can move every row below it.
  if (cell->valueKind == MenuValueKind::LongTextValue) setNeedsLayout();
}

void GUIMenuTable::refreshRowIfNeeded(int row) {
  if (row != lastRefreshedRow) refreshRow(row);
}

void GUIMenuTable::scrollToItem(int row) { scrollToRow(row, true, false); }

void GUIMenuTable::refreshItemHighlight(int row) { refreshRowHighlight(row); }

// Returns 0 for a missing item and for kinds that have no height of their own. Some heights depend
// on the table's width, so they change when it is resized.
int GUIMenuTable::rowHeight(int row) {
  const GUIMenuModel::ItemRef item = getItem(row);
  if (!item) return 0;
  const int R = defaultRowHeight;
  switch (item->type) {
    case MenuItemType::LongText: {
      const RowMetrics M = computeRowMetrics({getWidth(), float(R)});
      SGFont* font = style->longTextFont();
      GUITextLayout wrapped;
      // Wraps at the width GUIMenuItem::layoutChildren gives a control below the title; a
      // different width here would give a wrong line count.
      wrapped.setText(item->getValueText().c_str(), font, int(M.contentWidth - M.iconSize));
      // Text lines, one title line and three gaps: 3 lines of 20, a title of 20 and gaps of 8 make
      // 104. With a margin of 8 as well, the row layout then leaves exactly 60 for the text.
      return int(float(wrapped.lines.size()) * float(lineHeight(font)) + float(lineHeight(style->defaultFont())) +
                 3 * M.gap);
    }
    case MenuItemType::Text:
      return item->minimum() > 0 ? int(float(R) * kMultiLineTextRows) : 0;
    case MenuItemType::Integer:
    case MenuItemType::Float:
      return int(float(R) * kNumberRows);
    case MenuItemType::Action:
      return valuePresentation(row, *item) == MenuValuePresentation::InlineButton ? int(float(R) * kInlineButtonRows)
                                                                                  : 0;
    case MenuItemType::Enumeration:
    case MenuItemType::StringChoice: {
      if (valuePresentation(row, *item) != MenuValuePresentation::InlineChoices) return 0;
      const RowMetrics M = computeRowMetrics({getWidth(), float(R)});
      // A temporary control, filled like the real one only to measure it, since a height may be
      // needed before the row has a cell.
      GUISegmented s;
      styleSegmentsForRow(s, style->segmentFont(), R);
      const int n = item->choiceCount();
      for (int i = 0; i < n; i++) s.addSegment(item->choiceName(i));
      // Limited to the share the row layout grants a control beside a title; narrower segments may
      // need more height, but the row never falls below the default height.
      const float w = std::min(s.getPreferredWidth(), std::floor((1 - M.metrics.valueSplit) * M.contentWidth));
      return std::max(int(s.getPreferredHeight(w)), R);
    }
    default:
      return 0;
  }
}

float GUIMenuTable::getPreferredWidth() {
  // The width of 100 is arbitrary: only the margin, gap and content height are used below, and
  // none depends on it.
  const RowMetrics M = computeRowMetrics({100, float(defaultRowHeight)});
  SGFont* font = style->defaultFont();
  float widest = 0;
  const int n = itemCount();
  // Without a font no text can be measured, and the result is the padding alone. Value texts are
  // not counted, only titles.
  for (int i = 0; font && i < n; i++) {
    const GUIMenuModel::ItemRef item = getItem(i);
    if (!item) continue;
    float w = float(font->textWidth(item->text.c_str()));
    // Leaves room for a switch beside the title, taken as twice as wide as it is high.
    if (item->type == MenuItemType::Boolean) w += M.gap + 2 * M.contentHeight;
    widest = std::max(widest, w);
  }
  return widest + M.contentHeight / 2 + 2 * M.margin;
}

void GUIMenuTable::layoutChildren() {
  // Asked for at each layout, so a default font that appears or changes later takes effect; it has
  // to come before the base class lays out the rows.
  setRowHeight(style->defaultRowHeight());
  if (navigator) {
    maxPosition.y = navigator->barOverlap();
    endInset.y = -navigator->getMargins().bottom;
    // Content shorter than the table cannot fill it, so it is put back at the top position, just
    // clear of the navigator's bar.
    if (getContentSize().y < getHeight()) scrollTo(false, guiEaseSmooth, {getContentPosition().x, maxPosition.y}, 0);
  }
  GUIMenuTableBase::layoutChildren();
}
