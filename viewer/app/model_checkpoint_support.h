// viewer/app/model_checkpoint_support.h - ModelCheckpointSupport, a model view in front of another that can show a genotype's developmental phases.
//
// It owns the final model (built with genotype maps) and, from the first
// position change on, a model of the same genotype built with checkpoints.
// Position p shows checkpoint int(p + 0.5); the last phase position (the
// checkpoint count - 1) shows the final model. While a checkpoint is shown
// the view's selection is out of the selection group, whose element numbers
// are those of the final model. phaseEvent reports the state of the phases:
// PHASES_OFF; PHASES_UNPREPARED (a = b = 1); PHASES_READY (a = b = checkpoint
// count - 1); NO_PHASES (a = b = 1).
#pragma once

#include "canvas/model_view_interface.h"
#include "foundation/text/sstring.h"
#include <memory>
#include <optional>

class SelectionGroup;

class ModelCheckpointSupport : public ModelViewInterface {
 public:
  enum PhaseEvent : int { PHASES_OFF = 0, PHASES_UNPREPARED = 1, PHASES_READY = 2, NO_PHASES = 3 };

  // Neither is owned; both outlive this object.
  ModelCheckpointSupport(SelectionGroup& group, ModelViewInterface& view);
  // Takes the view's selection out of the group when it is in.
  ~ModelCheckpointSupport() override;

  // Shows the genotype's final model (null: nothing); enable switches phase
  // browsing on. Returns what the view's setModel returns.
  int showGeno(const Geno* geno, bool enable);
  // showGeno with phases.
  int setGeno(const Geno* geno) override { return showGeno(geno, true); }
  // A model given directly has no phases; the view shows it.
  int setModel(Model* model) override;
  // The final model, else the view's.
  Model* getModel() override;
  SelectInterface* getSelection() override { return view.getSelection(); }

  // The slider moved to p.
  void setPosition(float p);
  // What the phase slider's hint says.
  SString statusText() const;
  virtual void phaseEvent(int event, float a, float b) {
    (void)event, (void)a, (void)b;
  }

  Model* getFinalModel() const { return finalModel.get(); }
  Model* getPhaseModel() const { return phaseModel.get(); }
  // The checkpoint shown; the checkpoint count while the final model is shown.
  int getShownPhase() const { return shownPhase; }
  bool isViewSelectionInGroup() const { return viewSelectionInGroup; }

 private:
  int checkpointCount() const;
  void leaveGroup();
  void joinGroup();
  // Shows checkpoint i, or the final model when i is the checkpoint count.
  void showPhase(int i);

  SelectionGroup& group;
  ModelViewInterface& view;
  std::unique_ptr<Model> finalModel;
  std::unique_ptr<Model> phaseModel;
  std::optional<float> position;  // none until a phase position was applied
  float lastPhasePosition = 0;
  int shownPhase = 0;
  bool viewSelectionInGroup = false;
  bool phasesEnabled = false;
};
