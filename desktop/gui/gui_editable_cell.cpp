// desktop/gui/gui_editable_cell.cpp - sliding an editable cell's accessory in and out.
#include "desktop/gui/gui_editable_cell.h"

#include "desktop/gui/gui_cell_editing.h"
#include "desktop/gui/gui_control.h"
#include "desktop/gui/gui_easing.h"
#include <cmath>

namespace {
constexpr float kSlideTime = 0.5f;
}

float GUIEditableCell::accessoryX() const {
  return editing ? cell->getWidth() - accessory->getWidth() : cell->getWidth();
}

void GUIEditableCell::setEditing(bool on, bool animated) {
  if (on == editing) return;
  // If there is no editor or it returns null, editing still switches on, just without an
  // accessory, and the next change asks again.
  if (!accessory && editor) {
    accessory = editor->createAccessory(this);
    if (accessory) {
      const Vec2f s = accessory->getPreferredSize();
      // Placed just beyond the right edge, so that the first animated opening slides in from
      // there.
      accessory->setRect(cell->getWidth(), std::trunc((cell->getHeight() - s.y) / 2), s.x, s.y);
      cell->addChild(accessory);
      accessory->decref();  // the cell holds it
    }
  }
  // Must be set before accessoryX is called, which picks the target position from it.
  editing = on;
  if (!accessory) return;
  const Vec2f p = accessory->getPosition();
  if (animated) accessory->animSaveStart();
  accessory->setPosition(accessoryX(), p.y);
  if (animated) {
    accessory->animSaveEnd();
    accessory->animStart(guiEaseSmooth, kSlideTime);
  }
  cell->invalidate();
}

void GUIEditableCell::layoutEditing() {
  if (!accessory) return;
  const Vec2f s = accessory->getPreferredSize();
  accessory->setSize(s.x, s.y);
  accessory->setPosition(accessoryX(), std::trunc((cell->getHeight() - s.y) / 2));
}

// The cell may hold the last reference, so the pointer is dropped along with the child. The
// editing flag stays as it was.
void GUIEditableCell::removeEditing() {
  if (accessory) accessory->removeFromParent();
  accessory = nullptr;
}
