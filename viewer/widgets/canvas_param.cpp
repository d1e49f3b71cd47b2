// viewer/widgets/canvas_param.cpp - building a property table's rows, showing its values and writing edits back.
#include "viewer/widgets/canvas_param.h"

#include "foundation/containers/statrick_callback_node.h"
#include "foundation/param/mutable_param_interface.h"
#include "foundation/param/param_entry.h"
#include "foundation/value/ext_value.h"
#include "viewer/widgets/canvas_checkbox.h"
#include "viewer/widgets/canvas_combo.h"
#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

// Each listed field becomes a pair of widgets, and addRow files the right-hand one with its kind
// under the field index. That index is the link between table and panel: refreshField looks the
// widget up to show a stored value, applyField to read the user's choice. The table shown (edited)
// and the source of notices (notifier) are set separately, so setObject changes only who is
// listened to. After it, or after a structure notice, rebuildPending holds back notices and clicks
// until build() has made new rows.
void onValueChanged(void* panel, void*, intptr_t field) { static_cast<CanvasParam*>(panel)->fieldChanged(int(field)); }

void onStructureChanged(void* panel, void*, intptr_t) { static_cast<CanvasParam*>(panel)->structureChanged(); }

// The field index travels inside the node's user pointer, where addRow packed it; the click's own
// argument is unused.
void onEdited(void* panel, void* field, intptr_t) {
  static_cast<CanvasParam*>(panel)->applyField(int(reinterpret_cast<intptr_t>(field)));
}

// The entries of a "~" list: the pieces after the first "~", empty ones skipped.
void addEntries(CanvasCombo& combo, const char* type) {
  // "d 0 2~PPM~JPEG" yields PPM as entry 0 and JPEG as entry 1. The text before the first "~" is
  // the type itself and never becomes an entry.
  const char* piece = std::strchr(type, '~');
  while (piece) {
    piece++;
    const char* end = std::strchr(piece, '~');
    const int length = end ? int(end - piece) : int(std::strlen(piece));
    if (length > 0) combo.addItem(SString(piece, length));
    piece = end;
  }
}

CanvasLabel* nameLabel(const char* name) {
  CanvasLabel* label = new CanvasLabel(name);
  label->horizontalAlign = 1;
  return label;
}

}  // namespace

CanvasParam::CanvasParam() { columns = 2; }

CanvasParam::~CanvasParam() {
  detachListeners();
  clearRows();
}

void CanvasParam::detachListeners() {
  // The four nodes are set and cleared together with notifier, so a null notifier means there is
  // nothing to take off.
  if (!notifier) return;
  notifier->onSetOrCall.remove(valueChanged);
  notifier->onPropAdd.remove(propertyAdded);
  notifier->onPropRemove.remove(propertyRemoved);
  notifier->onPropChange.remove(propertyChanged);
  valueChanged = propertyAdded = propertyRemoved = propertyChanged = nullptr;
  notifier = nullptr;
}

void CanvasParam::setObject(MutableParamInterface* n) {
  // Must come before notifier is replaced, because the stored nodes sit on the former notifier's
  // lists. It also keeps a second call with the same notifier from listening twice.
  detachListeners();
  notifier = n;
  if (notifier) {
    valueChanged = notifier->onSetOrCall.add(new StatrickCallbackNode(this, onValueChanged, nullptr));
    propertyAdded = notifier->onPropAdd.add(new StatrickCallbackNode(this, onStructureChanged, nullptr));
    propertyRemoved = notifier->onPropRemove.add(new StatrickCallbackNode(this, onStructureChanged, nullptr));
    propertyChanged = notifier->onPropChange.add(new StatrickCallbackNode(this, onStructureChanged, nullptr));
  }
  rebuildPending = true;
}

void CanvasParam::clearRows() {
  // This empties the container rather than rowWidgets, since the name labels on the left are
  // recorded nowhere else. Each child is removed before it is deleted, so the container never
  // holds a dangling pointer.
  while (childCount() > 0) {
    CanvasWindow* child = getChild(childCount() - 1);
    remove(child);
    delete child;
  }
  rowWidgets.clear();
  rowKinds.clear();
}

// Negative indexes, indexes past the end and gaps left by skipped fields all give NO_ROW, so
// callers may pass any field number.
CanvasParam::RowKind CanvasParam::rowKind(int f) const {
  return f >= 0 && f < int(rowKinds.size()) ? rowKinds[size_t(f)] : NO_ROW;
}

CanvasWindow* CanvasParam::rowWidget(int f) const {
  return f >= 0 && f < int(rowWidgets.size()) ? rowWidgets[size_t(f)] : nullptr;
}

void CanvasParam::build() {
  clearRows();
  if (edited) {
    for (int g = 0; g < edited->getGroupCount(); g++)
      for (int k = 0;; k++) {
        // A negative member index marks the end of the group.
        const int f = edited->getGroupMember(g, k);
        if (f < 0) break;
        addRow(f);
      }
  }
  rebuildPending = false;
}

void CanvasParam::addRow(int f) {
  const char* type = edited->getType(f);
  // The empty type is ruled out first because strchr also finds the terminating zero, which would
  // let an empty string pass as a known letter.
  if (!type || type[0] == 0 || !std::strchr("dfsoxp", type[0])) return;
  if (edited->getFlags(f) & PARAM_UNLISTED) return;
  const char* fieldName = edited->getFieldName(f);
  const char* name = fieldName ? fieldName : "";
  const bool named = std::strchr(type + 1, '~') != nullptr;
  CanvasWindow* left = nullptr;
  CanvasLabel* right = nullptr;
  RowKind kind = READ_ONLY_TEXT;
  int32_t min = 0, max = 0, def = 0;
  // The type string picks the editor. "d 0 2~PPM~JPEG" has names and becomes an INT_COMBO, "d 0 1"
  // a CHECKBOX, while "d 0 100 15" matches neither case and stays READ_ONLY_TEXT.
  if (type[0] == 's' && named) {
    CanvasCombo* combo = new CanvasCombo(popupOwner);
    addEntries(*combo, type);
    right = combo;
    kind = STRING_COMBO;
  } else if (type[0] == 'd' && edited->getMinMaxInt(f, min, max, def) > 0) {
    if (named) {
      CanvasCombo* combo = new CanvasCombo(popupOwner);
      addEntries(*combo, type);
      right = combo;
      kind = INT_COMBO;
    } else if (min == 0 && max == 1) {
      right = new CanvasCheckbox(SString());
      kind = CHECKBOX;
    }
  } else if (type[0] == 'p') {
    left = new CanvasLabel(SString());
    if (name[0]) {
      right = new CanvasButton(name);
      kind = PROCEDURE;
    } else {
      right = new CanvasLabel(SString());
      kind = EMPTY;
    }
  }
  if (!right) right = new CanvasLabel(SString());
  if (!left) left = nameLabel(name);
  // The cast holds only for these four kinds; the others put a plain CanvasLabel on the right.
  if (kind == STRING_COMBO || kind == INT_COMBO || kind == CHECKBOX || kind == PROCEDURE)
    static_cast<CanvasButton*>(right)->onClick.add(
        new StatrickCallbackNode(this, onEdited, reinterpret_cast<void*>(intptr_t(f))));
  // Exactly two children are added per row, left first, because the grid places child k in column
  // k mod 2. A missing widget would shift every later row, which is why even an EMPTY row gets two
  // labels.
  add(left);
  add(right);
  // Fields arrive in group order, not by index, so the vectors grow to f + 1 and mark the gaps as
  // having no row.
  if (f >= int(rowKinds.size())) {
    rowKinds.resize(size_t(f) + 1, NO_ROW);
    rowWidgets.resize(size_t(f) + 1, nullptr);
  }
  rowKinds[size_t(f)] = kind;
  rowWidgets[size_t(f)] = right;
  // Works only after the kind and widget are recorded, as refreshField finds the row through them.
  refreshField(f);
}

void CanvasParam::redraw() {
  if (CanvasDrawing_Impl* d = drawingImpl()) d->refresh();
}

void CanvasParam::refreshField(int f) {
  CanvasWindow* widget = rowWidget(f);
  if (!widget || !edited) return;
  int32_t min = 0, max = 0, def = 0;
  switch (rowKind(f)) {
    case READ_ONLY_TEXT: static_cast<CanvasLabel*>(widget)->text = edited->getTextWithEnum(f); break;
    case STRING_COMBO: static_cast<CanvasCombo*>(widget)->text = edited->getString(f); break;
    case INT_COMBO:
      if (edited->getMinMaxInt(f, min, max, def) > 0) {
        // Subtracted in 64 bits: a value of 2000000000 with a minimum of -2000000000 gives
        // 4000000000, too large for 32 bits.
        const int64_t position = int64_t(edited->getInt(f)) - min;
        CanvasCombo* combo = static_cast<CanvasCombo*>(widget);
        if (position >= 0 && position < int64_t(combo->entries.size())) {
          combo->select(int(position));
        } else {
          // A value the type allows but no entry names (more range than names): shown as its number.
          combo->chosen = -1;
          combo->text = edited->getTextWithEnum(f);
        }
      }
      break;
    case CHECKBOX: static_cast<CanvasCheckbox*>(widget)->ticked = edited->getInt(f) != 0; break;
    default: return;
  }
  redraw();
}

void CanvasParam::applyField(int f) {
  if (rebuildPending || !edited) return;
  CanvasWindow* widget = rowWidget(f);
  if (!widget) return;
  int result = 0;
  int32_t min = 0, max = 0, def = 0;
  switch (rowKind(f)) {
    case STRING_COMBO: result = edited->setString(f, static_cast<CanvasCombo*>(widget)->text); break;
    case INT_COMBO: {
      if (edited->getMinMaxInt(f, min, max, def) <= 0) return;
      const int chosen = static_cast<CanvasCombo*>(widget)->chosen;
      // refreshField sets chosen to -1 when it shows a number that no entry names; there is no
      // entry to write back then.
      if (chosen < 0) return;
      // More names than values: an entry past the top is the top (the sum must not overflow).
      result = edited->setInt(f, int32_t(std::min(int64_t(min) + chosen, int64_t(max))));
      break;
    }
    case CHECKBOX: result = edited->setInt(f, static_cast<CanvasCheckbox*>(widget)->ticked ? 1 : 0); break;
    case PROCEDURE: {
      ExtValue argument, returned;
      edited->call(f, &argument, &returned);
      return;
    }
    default: return;
  }
  // The write may itself raise a structure notice, so rebuildPending is tested again before the
  // row is touched.
  if ((result & PSET_CHANGED) && !rebuildPending) refreshField(f);
}
