// canvas/select_interface.cpp - SelectInterface, the selection of model elements that the views of one model share.
#include "canvas/select_interface.h"

#include "model/model.h"

namespace {

// Codes of one element kind to indexes 0 .. count - 1; anything beyond is cut
// first, so the shift cannot leave the integer range.
void toIndexes(MultiRange& r, int code, int count) {
  r.intersect(code, code + count - 1);
  r.shift(-code);
}

}  // namespace

SelectInterface::~SelectInterface() { destroyed.action(0); }

void SelectInterface::setModel(Model* m) {
  model = m;
  selection.clear();
  valid = true;
}

const MultiRange& SelectInterface::getSelection() {
  if (!valid) {
    fetchSelection(selection);
    valid = true;
  }
  return selection;
}

void SelectInterface::setSelection(const MultiRange& newSelection, bool notify) {
  if (valid && selection == newSelection) return;
  MultiRange copy = newSelection;  // the argument may be the stored selection or change inside the hook
  selectionChanged(copy);
  selection = copy;
  valid = true;
  if (notify) notifyChanged();
}

void SelectInterface::addToSelection(const MultiRange& codes, bool notify) {
  MultiRange sum = getSelection();
  sum.addAll(codes);
  setSelection(sum, notify);
}

void SelectInterface::removeFromSelection(const MultiRange& codes, bool notify) {
  MultiRange rest = getSelection();
  rest.subtract(codes);
  setSelection(rest, notify);
}

void SelectInterface::clearSelection(bool notify) { setSelection(MultiRange(), notify); }

void SelectInterface::notifyChanged() {
  if (notifying) return;
  notifying = true;
  changed.action(0);
  notifying = false;
}

void SelectInterface::toPartIndexes(MultiRange& r) const {
  toIndexes(r, kPartCode, model ? model->getPartCount() : 0);
}

void SelectInterface::toJointIndexes(MultiRange& r) const {
  toIndexes(r, kJointCode, model ? model->getJointCount() : 0);
}

void SelectInterface::toNeuroIndexes(MultiRange& r) const {
  toIndexes(r, kNeuroCode, model ? model->getNeuroCount() : 0);
}
