// desktop/scriptgui/decor_table.cpp - DecorTable: item fetch, filling and laying out cells, highlight and row taps.
#include "desktop/scriptgui/decor_table.h"

#include "desktop/base/counted_ref.h"
#include "desktop/base/string_helpers.h"
#include "desktop/gui/controls/gui_image.h"
#include "desktop/gui/core/gui_call_queues.h"
#include "desktop/gui/core/gui_method_callback.h"
#include "desktop/gui/text/gui_app_fonts.h"
#include "desktop/gui/text/gui_label.h"
#include "desktop/scriptgui/model_image.h"
#include "desktop/scriptgui/script_gui.h"
#include "desktop/scriptgui/script_gui_context.h"
#include "desktop/scriptgui/script_gui_element.h"
#include "desktop/scriptgui/script_gui_fonts.h"
#include "model/geno.h"
#include "script/classes/vector_object.h"
#include "script/vmachine.h"
#include <algorithm>
#include <cmath>
#include <string>

namespace {

// Stricter than isSet: a value that is set but is no function switches to custom cells, yet
// callScript refuses to run it.
bool isFunction(const ExtValue& v) {
  return v.getType() == TypeObject && v.asObject().getTarget("FunctionReference", true, false) != nullptr;
}
// Null and a null object both count as no function.
bool isSet(const ExtValue& v) { return !v.isNull() && !(v.getType() == TypeObject && v.asObject().isEmpty()); }
std::string text(const ExtValue& v) {
  const SString s = v.getString();
  return std::string(s.c_str(), s.len());
}
VectorObject* vectorOf(const ExtValue& v) {
  return v.getType() == TypeObject ? VectorObject::fromObject(v.asObject(), false) : nullptr;
}

}  // namespace

// --- cells ---

DecorTable::Cell::~Cell() {
  context.reset();
  removeAllChildren();
}

void DecorTable::Cell::layoutChildren() {
  if (table->customCells) {
    GUIControl::layoutChildren();  // elements placed by setAutolayout
    // Without a context the cell has not been through fillCustom yet, and a list may have a
    // display function only.
    if (!context || !isFunction(table->layout)) return;
    CountedRef<GUIControl> keep = CountedRef<GUIControl>::share(this);
    ExtValue list;
    // If the element is gone, the script receives null for the list.
    if (ScriptGUIElement* e = table->getElement()) list.setObject(e->makeValue());
    const ExtValue* arguments[1] = {&list};
    ExtValue result;
    table->callScript(table->layout, context.get(), arguments, 1, result);
    return;
  }
  layoutBuiltIn();
}

void DecorTable::Cell::layoutBuiltIn() {
  if (!label) return;
  const float w = getWidth(), h = getHeight();
  label->vAlign = table->valign;
  if (table->isHorizontal()) {
    label->hAlign = 0;
    label->setRect(0, 0, w, h);
    if (!picture) return;
    const float band = guiLineHeight(label->font);  // null: the default font's
    float top = 0, areaHeight = h;
    // The caption takes a line at the top for -1 and at the bottom for 1; for 0 the picture may
    // use the whole height. With w 80, h 120 and a band of 20, the side is 80 and the picture's y
    // is 10 for valign 1 and 30 for -1.
    if (table->valign == -1) {
      top = band;
      areaHeight = h - band;
    } else if (table->valign == 1) {
      areaHeight = h - band;
    }
    // A cell lower than its caption line gives a negative areaHeight, which ends here as a side of
    // 0.
    const float side = std::max(0.0f, std::min(areaHeight, w));
    picture->setRect(std::floor((w - side) / 2), std::floor(top + (areaHeight - side) / 2), std::floor(side),
                     std::floor(side));
  } else {
    label->hAlign = -1;
    // The picture is a square as high as the row: a row of 200 by 40 leaves 160 for the label.
    if (picture) {
      picture->setRect(0, 0, h, h);
      label->setRect(h, 0, w - h, h);
    } else {
      label->setRect(0, 0, w, h);
    }
  }
}

// --- the table ---

DecorTable::DecorTable(ScriptGUI& gui) : font(scriptGUIFont(SCRIPT_GUI_STANDARD)), gui(gui) {
  // Starting with a Vector instead of null makes count take its size from the first call on,
  // before a script sets any items.
  items.setObject(VectorObject::makeDynamicObject(new VectorObject));
  setCellHandler(this);
}

DecorTable::~DecorTable() {
  guiCancelCalls(this);
  // The cells still call layout while the table takes them down.
  layout.setNull();
  display.setNull();
  // A layout pass during the teardown now takes the built-in branch, which calls no script.
  customCells = false;
  items.setNull();
  // The table is its own handler, and its GUICellHandler part is destroyed before GUITable's
  // destructor runs, which must not find the pointer.
  handler = nullptr;
}

void DecorTable::setElement(ScriptGUIElement* listElement) { element = listElement->makeValue(); }

// Callers must expect null, both before setElement and after the element has gone.
ScriptGUIElement* DecorTable::getElement() const {
  if (element.isEmpty() || element.isExpired()) return nullptr;
  return ScriptGUIElement::fromValue(ExtValue(element));
}

VectorObject* DecorTable::itemVector() const { return vectorOf(items); }

void DecorTable::reloadItems() {
  if (callDepth == 0) {
    reload();
    return;
  }
  // Inside a script call the table may be building its cells: reload on the next frame.
  if (reloadWanted) return;
  // One queued reload serves all the requests made until it runs.
  reloadWanted = true;
  guiCallLater(GUIMethodCallback<DecorTable>::make(this, &DecorTable::reloadLater));
}

void DecorTable::reloadLater(const GUICallbackArg&, intptr_t) {
  // Cleared before the reload, so that a request made by a script during it is queued again and
  // not dropped.
  reloadWanted = false;
  reload();
}

void DecorTable::holdUntilNextFrame() { gui.holdUntilNextFrame(this); }

void DecorTable::setItems(const ExtValue& value) {
  items = value;
  // With an item function the number of rows comes separately through setCallbackCount, and that
  // call does the reload.
  if (itemVector()) reloadItems();
}

void DecorTable::setCallbackCount(int32_t n) {
  callbackCount = std::max(0, n);
  // While the items are a Vector the number is only stored, since count uses the Vector's size.
  if (!itemVector()) reloadItems();
}

void DecorTable::setDisplay(const ExtValue& function) {
  display = function;
  updateCustomCells();
}

void DecorTable::setLayout(const ExtValue& function) {
  layout = function;
  updateCustomCells();
}

void DecorTable::updateCustomCells() {
  const bool custom = isSet(display) || isSet(layout);
  // Only a change between the built-in and the script-built look reloads.
  if (custom == customCells) return;
  customCells = custom;
  reloadItems();  // the built cells have the other look
}

bool DecorTable::callScript(const ExtValue& function, ScriptGUIContext* context, const ExtValue* const* arguments,
                            int n, ExtValue& result) {
  if (!isFunction(function)) return false;
  // The script may remove the list; the window update that called it goes on after.
  holdUntilNextFrame();
  const ExtObject reference = function.getObject();  // the script may replace the function meanwhile
  // A counter and not a flag, because script calls can nest; reloadItems puts reloads off until
  // the outermost call has returned.
  callDepth++;
  bool called;
  if (context) {
    CurrentContextScope scope(*context);
    called = VMachine::callFunctionReference(reference, arguments, n, result);
  } else {
    called = VMachine::callFunctionReference(reference, arguments, n, result);
  }
  callDepth--;
  return called;
}

ExtValue DecorTable::getItem(int index) {
  if (VectorObject* vector = itemVector()) return vector->get(ExtValue(index));
  // Stays null when the items are neither a Vector nor a function.
  ExtValue result;
  ExtValue argument(index);
  const ExtValue* arguments[1] = {&argument};
  callScript(items, nullptr, arguments, 1, result);
  return result;
}

int DecorTable::count() {
  VectorObject* vector = itemVector();
  return vector ? vector->size() : callbackCount;
}

GUIControl* DecorTable::cell(GUIControl* reusable, int index, GUICellBased*) {
  // Every cell handed back is one made here.
  Cell* c = reusable ? static_cast<Cell*>(reusable) : new Cell(this);
  CountedRef<GUIControl> keep = CountedRef<GUIControl>::share(c);
  if (customCells)
    fillCustom(*c, index);
  else
    fillBuiltIn(*c, index);
  // Set on every fetch, because a reused cell still has the colour of the row it showed before.
  c->color = index == highlightedRow && !invisibleSelection ? HIGHLIGHT_COLOR : PLAIN_COLOR;
  // The label or picture may be new, and in a script-built cell this pass runs the layout function
  // for the new row.
  c->setNeedsLayout();
  return c;
}

void DecorTable::fillBuiltIn(Cell& c, int row) {
  if (!c.label) {
    c.label = new GUILabel;
    c.addChild(c.label);
    c.label->decref();
  }
  const ExtValue item = getItem(row);
  std::string caption, pictureName;
  bool withPicture = false;
  // A Vector item gives the caption from element 0 and the picture name from element 1; with one
  // entry there is no picture. Any other value is the caption itself.
  if (VectorObject* entries = vectorOf(item)) {
    if (const ExtValue* first = entries->element(0)) caption = text(*first);
    if (const ExtValue* second = entries->element(1)) {
      pictureName = text(*second);
      withPicture = true;
    }
  } else {
    caption = text(item);
  }
  c.label->font = font;
  c.label->setText(caption);
  // The old picture goes in any case: the new row may have none, or need the other kind of
  // control.
  if (c.picture) {
    c.removeChild(c.picture);
    c.picture = nullptr;
  }
  if (!withPicture) return;
  static const std::string creature = "creature:", shadowed = "creatureshadow:";
  // The two prefixes cannot be confused: "creatureshadow:" has an "s" where "creature:" has its
  // colon.
  const bool isShadowed = pictureName.rfind(shadowed, 0) == 0;
  GUIControl* picture;
  if (isShadowed || pictureName.rfind(creature, 0) == 0) {
    // What follows the prefix is URL-encoded: "creature:A%20B" gives the genotype "A B".
    const std::string genotype = urlDecode(pictureName.substr((isShadowed ? shadowed : creature).size()));
    auto* model = new ModelImage(gui.getVisualStyle(), gui.getSimulator());
    model->shadow = isShadowed;
    model->setGenotype(Geno(SString(genotype.c_str(), int(genotype.size()))));
    picture = model;
  } else {
    auto* image = new GUIImage;
    image->mode = GUIImage::STRETCHED;
    image->setImage(pictureName);
    picture = image;
  }
  c.picture = picture;
  c.addChild(picture);
  picture->decref();
}

void DecorTable::fillCustom(Cell& c, int row) {
  ScriptGUIElement* list = getElement();
  if (!c.context) c.context = std::make_unique<ScriptGUIContext>(&gui, &c, list, row);
  // A reused cell's context was made for an earlier row and still has that number.
  c.context->ownerItem = row;
  // The context is made before this check because Cell::layoutChildren needs it even when only a
  // layout function is set.
  if (!isFunction(display)) return;
  ExtValue listValue, rowValue(row);
  if (list) listValue.setObject(list->makeValue());
  const ExtValue* arguments[2] = {&listValue, &rowValue};
  ExtValue result;
  callScript(display, c.context.get(), arguments, 2, result);
}

// Recolours a cell already on show; cell() applies the same rule when it hands one out.
void DecorTable::highlight(int, GUIControl* c, bool on) {
  c->color = on && !invisibleSelection ? HIGHLIGHT_COLOR : PLAIN_COLOR;
  c->invalidate();
}

void DecorTable::selected(int, GUIControl*, bool again) {
  // Later: the handler may remove the list while the touch that tapped it still runs.
  guiCallLater(GUIMethodCallback<DecorTable>::make(this, &DecorTable::reportRow, again ? 1 : 0));
}

// The element is looked up only now, as it may have gone since the tap. The event value is 1 when
// selected was called with again set, otherwise 0.
void DecorTable::reportRow(const GUICallbackArg&, intptr_t again) {
  if (ScriptGUIElement* list = getElement()) gui.callEventHandler(list, ExtValue(int32_t(again)));
}
