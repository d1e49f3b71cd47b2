// canvas/model_click_selection.cpp - ModelClickSelection, selects the part, joint or neuron under a press.
#include "canvas/model_click_selection.h"

#include "canvas/model_feedback.h"
#include "canvas/model_view_interface.h"
#include "canvas/select_interface.h"
#include "model/model.h"

// Turns a press on a model view into a selection of the element under it. ModelFeedback finds the
// element's index, the kind's base code is added to it, and the resulting one-code range goes to
// the SelectInterface. Presses that pick nothing go on to the next input, and moves and releases
// are forwarded there as well.
int32_t ModelClickSelection::mouseDown(int x, int y, int32_t flags) {
  Model* model = view.getModel();
  if (!model || !(flags & FIRST_BUTTON) || model->getMap().entryCount() == 0) return passOn(x, y, flags);
  int code = -1;
  // The first kind that hits wins, so a part hides a joint or neuron at the same point, even a
  // nearer one.
  if (int i = picker.findPart(model, x, y); i >= 0)
    code = SelectInterface::kPartCode + i;
  else if (int j = picker.findJoint(model, x, y); j >= 0)
    code = SelectInterface::kJointCode + j;
  else if (int n = picker.findNeuro(model, x, y); n >= 0)
    code = SelectInterface::kNeuroCode + n;
  if (code < 0) return passOn(x, y, flags);
  const MultiRange one(code, code);
  if (flags & TOGGLE) {
    if (selection.getSelection().contains(code))
      selection.removeFromSelection(one, true);
    else
      selection.addToSelection(one, true);
    return 9;
  }
  selection.select(one, true);
  return 1;
}

void ModelClickSelection::mouseUp(int x, int y, int32_t flags) {
  if (next) next->mouseUp(x, y, flags);
}

void ModelClickSelection::mouseMove(int x, int y, int32_t flags) {
  if (next) next->mouseMove(x, y, flags);
}
