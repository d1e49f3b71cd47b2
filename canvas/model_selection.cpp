// canvas/model_selection.cpp - ModelSelection, a selection that marks its elements in the model's flag words.
#include "canvas/model_selection.h"

#include "model/model.h"

namespace {

// Keeps the selected bit in the elements' flags in step with the selection. A change is split into
// codes that join and codes that leave, each set is turned into part, joint and neuron indexes,
// and one shared loop sets or clears the bit.
template <typename Element>
void markRanges(const MultiRange& indexes, bool on, Element* (Model::*get)(int) const, const Model& model) {
  for (int r = 0; r < indexes.rangeCount(); r++) {
    SingleRange range = indexes.getRange(r);
    for (int i = range.begin; i <= range.end; i++) {
      Element* e = (model.*get)(i);
      if (!e) continue;
      if (on)
        e->flags |= ModelSelection::kSelectedFlag;
      else
        e->flags &= ~ModelSelection::kSelectedFlag;
    }
  }
}

}  // namespace

void ModelSelection::selectionChanged(const MultiRange& newSelection) {
  Model* model = getModel();
  if (!model) return;
  auto mark = [&](const MultiRange& codes, bool on) {
    if (codes.isEmpty()) return;
    // The conversions work in place, so each kind starts from its own copy of the codes.
    MultiRange parts = codes, joints = codes, neurons = codes;
    toPartIndexes(parts);
    toJointIndexes(joints);
    toNeuroIndexes(neurons);
    markRanges(parts, on, &Model::getPart, *model);
    markRanges(joints, on, &Model::getJoint, *model);
    markRanges(neurons, on, &Model::getNeuro, *model);
  };
  // The member still holds the old selection here. Going from {3, 4} to {4, 5} marks 5, unmarks 3
  // and leaves 4 untouched.
  MultiRange added = newSelection;
  added.subtract(selection);
  mark(added, true);
  MultiRange removed = selection;
  removed.subtract(newSelection);
  mark(removed, false);
}
