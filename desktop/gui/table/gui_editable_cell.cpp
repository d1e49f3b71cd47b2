// desktop/gui/table/gui_editable_cell.cpp - sliding an editable cell's accessory in and out, and its edit switch.
#include "desktop/gui/table/gui_editable_cell.h"

#include "desktop/gui/controls/gui_bool_base.h"
#include "desktop/gui/core/gui_call_queues.h"
#include "desktop/gui/core/gui_control.h"
#include "desktop/gui/core/gui_easing.h"
#include "desktop/gui/core/gui_method_callback.h"
#include "desktop/gui/table/gui_cell_editing_interface.h"
#include <cmath>

namespace {
constexpr float kSlideTime = 0.5f;
}

GUIEditableCell::~GUIEditableCell() {
  if (switchControl) switchControl->callback = GUICallbackRef();
  guiCancelCalls(this);  // the switch's queued calls aim at this cell
}

void GUIEditableCell::moveTo(GUIControl* c, float x, float y, float width, bool animated) {
  if (animated) c->animSaveStart();
  c->setRect(x, y, width, c->getHeight());
  if (animated) {
    c->animSaveEnd();
    c->animStart(guiEaseSmooth, kSlideTime);
  }
}

float GUIEditableCell::accessoryX() const {
  return editing ? cell->getWidth() - accessory->getWidth() : cell->getWidth();
}

void GUIEditableCell::setEditing(bool on, bool animated) {
  if (on == editing) return;
  if (!accessory && editor) {
    accessory = editor->createAccessory(this);
    if (accessory) {
      const Vec2f s = accessory->getPreferredSize();
      accessory->setRect(cell->getWidth(), std::trunc((cell->getHeight() - s.y) / 2), s.x, s.y);
      cell->addChild(accessory);
      accessory->decref();  // the cell holds it
    }
  }
  editing = on;
  if (accessory) {
    moveTo(accessory, accessoryX(), accessory->getPosition().y, accessory->getWidth(), animated);
    cell->invalidate();
  }
  if (switchShown && switchControl) switchControl->setValue(editing, animated, false);
}

void GUIEditableCell::setSwitchShown(bool show, bool animated) {
  if (!switchControl && editor) {
    switchControl = editor->createSwitch(this);
    if (!switchControl) return;
    switchControl->callback = GUIMethodCallback<GUIEditableCell>::make(this, &GUIEditableCell::switchChanged);
    cell->addChild(switchControl);
    switchControl->decref();  // the cell holds it
  }
  if (!switchControl) return;
  GUIControl* parent = cell->getParent();
  const float parentWidth = parent ? parent->getWidth() : cell->getWidth() + cell->getPosition().x;
  switchShown = show;
  layoutEditing();
  if (show) {
    switchControl->setValue(editing, false, false);
    moveTo(cell, switchControl->getWidth(), cell->getPosition().y, parentWidth - switchControl->getWidth(), animated);
  } else {
    moveTo(cell, 0, cell->getPosition().y, parentWidth, animated);
  }
}

void GUIEditableCell::switchChanged(const GUICallbackArg&, intptr_t) {
  if (!switchControl || switchControl->value == editing) return;
  if (editor)
    editor->editingChanged(this, switchControl->value);
  else
    setEditing(switchControl->value, true);
}

void GUIEditableCell::layoutEditing() {
  if (switchControl) {
    const float h = cell->getHeight();
    switchControl->setRect(-h, 0, h, h);  // just left of the cell, seen while the cell stands aside
  }
  if (!accessory) return;
  const Vec2f s = accessory->getPreferredSize();
  accessory->setSize(s.x, s.y);
  accessory->setPosition(accessoryX(), std::trunc((cell->getHeight() - s.y) / 2));
}

void GUIEditableCell::removeEditing() {
  if (accessory) accessory->removeFromParent();
  accessory = nullptr;
  if (switchControl) {
    switchControl->callback = GUICallbackRef();
    switchControl->removeFromParent();
  }
  switchControl = nullptr;
  switchShown = false;
}
