// viewer/app/model_checkpoint_support.cpp - which of a genotype's models the view shows, and the selection group around it.
#include "viewer/app/model_checkpoint_support.h"

#include "canvas/selection_group.h"
#include "model/geno.h"
#include "model/model.h"
#include <algorithm>

// Keeps the final model shown in a wrapped view and swaps in developmental checkpoints as the
// slider moves. showGeno builds only the final model; the first setPosition that finds phases
// enabled builds the checkpoint model, and later ones go through showPhase. The flag
// viewSelectionInGroup pairs each leaveGroup with an earlier joinGroup, so both can be called
// repeatedly.
ModelCheckpointSupport::ModelCheckpointSupport(SelectionGroup& group, ModelViewInterface& view)
    : group(group), view(view) {}

ModelCheckpointSupport::~ModelCheckpointSupport() { leaveGroup(); }

void ModelCheckpointSupport::leaveGroup() {
  if (!viewSelectionInGroup) return;
  viewSelectionInGroup = false;
  // The group was given a pointer to finalModel, so callers that reset that model leave the group
  // first.
  group.removeSelection(view.getSelection());
  group.setModel(nullptr);
}

void ModelCheckpointSupport::joinGroup() {
  if (viewSelectionInGroup) return;
  viewSelectionInGroup = true;
  group.addSelection(view.getSelection());
  group.setModel(finalModel.get());
}

int ModelCheckpointSupport::showGeno(const Geno* geno, bool enable) {
  phasesEnabled = geno && enable;
  leaveGroup();
  phaseModel.reset();
  finalModel.reset();
  position.reset();
  if (geno) finalModel = std::make_unique<Model>(*geno, Model::SHAPETYPE_UNKNOWN, true, false, false);
  phaseEvent(phasesEnabled ? PHASES_UNPREPARED : PHASES_OFF, 1.0f, 1.0f);
  const int result = view.setModel(finalModel.get());
  joinGroup();
  return result;
}

// Does not rejoin the group: with finalModel empty, getModel falls back to the view's model and
// setPosition returns at once.
int ModelCheckpointSupport::setModel(Model* model) {
  leaveGroup();
  phaseModel.reset();
  finalModel.reset();
  position.reset();
  phasesEnabled = false;
  return view.setModel(model);
}

Model* ModelCheckpointSupport::getModel() { return finalModel ? finalModel.get() : view.getModel(); }

int ModelCheckpointSupport::checkpointCount() const { return phaseModel ? phaseModel->getCheckpointCount() : 0; }

void ModelCheckpointSupport::setPosition(float p) {
  if (!finalModel) return;
  if (phasesEnabled && !phaseModel) {
    if (position && *position == p) return;
    phaseModel =
        std::make_unique<Model>(finalModel->getSourceGeno(), Model::SHAPETYPE_UNKNOWN, false, true, false);
    const int n = checkpointCount();
    // phaseModel stays set even here, so later moves stop at the count test below instead of
    // building the model again.
    if (n < 2) {
      phaseEvent(NO_PHASES, 1.0f, 1.0f);
      return;
    }
    position = lastPhasePosition = float(n - 1);
    // shownPhase equal to the count stands for the final model, one past the last checkpoint
    // index.
    shownPhase = n;
    phaseEvent(PHASES_READY, float(n - 1), float(n - 1));
    // p still counts in the old range; the final model is what the thumb now shows.
    return;
  }
  const int n = checkpointCount();
  if (n < 2) return;
  position = p;
  // Outside 0 .. n - 1 the nearest end is shown.
  const int i = p == lastPhasePosition ? n : std::clamp(int(p + 0.5f), 0, n);
  // With n = 5, p = 2.4 gives 2 and p = 2.6 gives 3, while p = 4 equals lastPhasePosition and
  // gives 5, the final model. Small moves that round to the shown phase leave the view alone.
  if (i != shownPhase) showPhase(i);
}

void ModelCheckpointSupport::showPhase(int i) {
  shownPhase = i;
  if (i < checkpointCount()) {
    view.setModel(phaseModel->getCheckpoint(i));
    // A partial body's element numbers are not the final model's.
    leaveGroup();
  } else {
    view.setModel(finalModel.get());
    joinGroup();
  }
}

SString ModelCheckpointSupport::statusText() const {
  if (!phasesEnabled) return SString();
  if (!phaseModel) return SString("Drag horizontally to show developmental phases");
  const int n = checkpointCount();
  if (n < 2) return SString("Developmental phases not available for this genotype");
  // With n = 5, a shownPhase of 5 reads as final and 3 reads as "3 of 5"; checkpoints count from
  // 0.
  if (shownPhase >= n) return SString("Displaying the final phase of development");
  SString text;
  text.sprintf("Displaying developmental phase %d of %d", shownPhase, n);
  return text;
}
