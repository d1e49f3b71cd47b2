// tests/viewer/app/model_checkpoint_support_test.cpp - which model of a genotype the view shows as the phase position moves, and the selection group around it.
#include "viewer/app/model_checkpoint_support.h"

#include "canvas/model_selection.h"
#include "canvas/selection_group.h"
#include "model/geno.h"
#include "model/model.h"
#include "viewer/app/preconfigured_genetics.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// A view that keeps the models it is given, as the real one keeps its copy.
class RecordingView : public ModelViewInterface {
 public:
  int setGeno(const Geno*) override { return 0; }
  // Null is recorded like any model, so a test can tell an emptied view from one that was not
  // called. The answer can be set through result.
  int setModel(Model* model) override {
    shown.push_back(model);
    return result;
  }
  Model* getModel() override { return shown.empty() ? nullptr : shown.back(); }
  void animate() override {}
  SelectInterface* getSelection() override { return &selection; }

  std::vector<Model*> shown;
  ModelSelection selection;
  int result = 0;
};

// A recorder of the phase events.
class Support : public ModelCheckpointSupport {
 public:
  using ModelCheckpointSupport::ModelCheckpointSupport;
  void animate() override {}
  // Writes an event as "event a b" with the numbers cut to integers. In these tests 0 means phases
  // are off, 1 that they wait for the first move, 2 that they are ready with the last position as
  // a and b, and 3 that the genotype has none.
  void phaseEvent(int event, float a, float b) override {
    events.push_back(std::to_string(event) + " " + std::to_string(int(a)) + " " + std::to_string(int(b)));
  }
  std::vector<std::string> events;
};

// Four sticks, each one phase of the body's development.
const char* const FOUR_PHASES = "XXXX";

class CheckpointSupportTest : public ::testing::Test {
 protected:
  // The group reaches the view's selection: a selection of the group's other member follows it.
  bool viewSelectionFollowsTheGroup() {
    // Works only while other is in the group, so callers add it first. The range starts and ends
    // at kPartCode and thus selects that single code.
    other.setSelection(MultiRange(SelectInterface::kPartCode, SelectInterface::kPartCode), true);
    const bool follows = !view.selection.getSelection().isEmpty();
    // Both selections are emptied again, so that a later call does not mistake an old selection
    // for one that has just followed.
    other.clearSelection(true);
    view.selection.clearSelection(false);
    return follows;
  }

  PreconfiguredGenetics genetics;
  SelectionGroup group;
  RecordingView view;
  ModelSelection other;
  // Declared after the group and the view it refers to, and so destroyed before them.
  Support support{group, view};
  Geno fourPhases{FOUR_PHASES};
};

TEST_F(CheckpointSupportTest, GenotypeShowsItsFinalModelFirst) {
  ASSERT_EQ(support.showGeno(&fourPhases, true), 0);
  ASSERT_NE(support.getFinalModel(), nullptr);
  // Exactly one model has reached the view, and it is the support's own final model, not a copy.
  EXPECT_EQ(view.shown, std::vector<Model*>{support.getFinalModel()});
  EXPECT_EQ(support.getModel(), support.getFinalModel());
  EXPECT_EQ(support.getPhaseModel(), nullptr) << "phases wait for the first move";
  EXPECT_EQ(support.events, std::vector<std::string>{"1 1 1"});
  EXPECT_EQ(support.statusText(), "Drag horizontally to show developmental phases");
  EXPECT_TRUE(support.isViewSelectionInGroup());
  EXPECT_EQ(support.getSelection(), &view.selection);
  // showGeno passes on what the view's setModel returns, so a refusal by the view reaches the
  // caller.
  view.result = 1;
  EXPECT_EQ(support.showGeno(&fourPhases, true), 1) << "the view's answer";
}

TEST_F(CheckpointSupportTest, PositionsShowTheNearestCheckpointAndTheLastTheFinalModel) {
  group.addSelection(&other);
  support.showGeno(&fourPhases, true);
  // The first move only builds the phases. Although 0.9 is nearest to checkpoint 1, the final
  // model stays and the view is not called again. Four checkpoints have the indexes 0 to 3, hence
  // the event "2 3 3".
  support.setPosition(0.9f);
  ASSERT_NE(support.getPhaseModel(), nullptr);
  ASSERT_EQ(support.getPhaseModel()->getCheckpointCount(), 4);
  EXPECT_EQ(support.events.back(), "2 3 3");
  EXPECT_EQ(support.getShownPhase(), 4) << "the first move prepares the phases and stays at the final model";
  EXPECT_EQ(view.shown.size(), 1u);
  EXPECT_EQ(support.statusText(), "Displaying the final phase of development");

  struct Step {
    float position;
    int phase;  // 4: the final model
    const char* status;
  };
  // Positions round to the nearest index: 0.4 gives 0, 0.6 gives 1 and 2.6 gives 3. Exactly 3.0,
  // the end of the range, means the final model and not checkpoint 3, and -5.0 is clamped to 0.
  const Step steps[] = {
      {0.4f, 0, "Displaying developmental phase 0 of 4"},
      {0.6f, 1, "Displaying developmental phase 1 of 4"},
      {2.6f, 3, "Displaying developmental phase 3 of 4"},
      {3.0f, 4, "Displaying the final phase of development"},
      {-5.0f, 0, "Displaying developmental phase 0 of 4"},
  };
  for (const Step& s : steps) {
    support.setPosition(s.position);
    EXPECT_EQ(support.getShownPhase(), s.phase) << s.position;
    Model* expected =
        s.phase < 4 ? support.getPhaseModel()->getCheckpoint(s.phase) : support.getFinalModel();
    EXPECT_EQ(view.shown.back(), expected) << s.position;
    EXPECT_EQ(support.statusText(), s.status) << s.position;
    // The view's selection belongs to the group only while the final model is shown. The flag is
    // checked here, and the next line checks that selections really behave that way.
    EXPECT_EQ(support.isViewSelectionInGroup(), s.phase == 4) << s.position;
    EXPECT_EQ(viewSelectionFollowsTheGroup(), s.phase == 4) << s.position;
  }
  const size_t shows = view.shown.size();
  // The last step left phase 0 on show, and 0.1 rounds to 0 too.
  support.setPosition(0.1f);
  EXPECT_EQ(view.shown.size(), shows) << "the same phase is not shown again";
  // The fixture destroys other before the group, so it is taken out while it still exists.
  group.removeSelection(&other);
}

TEST_F(CheckpointSupportTest, GenotypeWithoutPhasesSaysSoAndIgnoresLaterMoves) {
  for (const char* text : {"X", "//0\np:\n"}) {
    Geno geno(text);
    // The support is shared by both genotypes, so the first one's events must not count for the
    // second.
    support.events.clear();
    support.showGeno(&geno, true);
    // The lack of phases is discovered by the first move, not by showGeno: event 1 still comes
    // first and event 3 follows. Later moves then cause neither an event nor a new model.
    support.setPosition(0.5f);
    EXPECT_EQ(support.events, (std::vector<std::string>{"1 1 1", "3 1 1"})) << text;
    EXPECT_EQ(support.statusText(), "Developmental phases not available for this genotype") << text;
    const size_t shows = view.shown.size();
    support.setPosition(0.0f);
    support.setPosition(1.0f);
    EXPECT_EQ(view.shown.size(), shows) << text;
    EXPECT_EQ(support.events.size(), 2u) << text;
  }
}

TEST_F(CheckpointSupportTest, WithoutPhasesEnabledMovesDoNothing) {
  support.showGeno(&fourPhases, false);
  EXPECT_EQ(support.events, std::vector<std::string>{"0 1 1"});
  support.setPosition(0.4f);
  // With phases disabled a move does not even build the phase model.
  EXPECT_EQ(support.getPhaseModel(), nullptr);
  EXPECT_EQ(support.statusText(), "");
  EXPECT_EQ(view.shown.size(), 1u);
}

TEST_F(CheckpointSupportTest, NothingShownEmptiesTheViewAndSwitchesPhasesOff) {
  support.showGeno(&fourPhases, true);
  support.setPosition(0.4f);
  // The first move just prepares the phases; the second shows checkpoint 0 and so takes the view's
  // selection out of the group. The check below therefore proves that showing nothing puts it
  // back.
  support.setPosition(0.4f);
  EXPECT_EQ(support.showGeno(nullptr, true), 0);
  EXPECT_EQ(support.events.back(), "0 1 1");
  EXPECT_EQ(view.shown.back(), nullptr);
  EXPECT_EQ(support.getFinalModel(), nullptr);
  EXPECT_EQ(support.getPhaseModel(), nullptr);
  EXPECT_EQ(support.statusText(), "");
  EXPECT_TRUE(support.isViewSelectionInGroup());
  support.setPosition(2.0f);
  EXPECT_EQ(view.shown.back(), nullptr) << "no final model, no phases";
}

TEST_F(CheckpointSupportTest, ModelGivenDirectlyHasNoPhases) {
  support.showGeno(&fourPhases, true);
  Model model(fourPhases, Model::SHAPETYPE_UNKNOWN);
  EXPECT_EQ(support.setModel(&model), 0);
  EXPECT_EQ(view.shown.back(), &model);
  // A model handed over directly is not kept as the final model, so getModel() falls back on
  // asking the view.
  EXPECT_EQ(support.getFinalModel(), nullptr);
  EXPECT_EQ(support.getModel(), &model) << "the view's model";
  EXPECT_FALSE(support.isViewSelectionInGroup());
  support.setPosition(0.4f);
  EXPECT_EQ(view.shown.back(), &model);
}

TEST_F(CheckpointSupportTest, DestructionTakesTheViewSelectionOutOfTheGroup) {
  group.addSelection(&other);
  {
    // A second support on the same group and view, whose life ends with the block while other
    // stays in the group.
    Support local(group, view);
    local.showGeno(&fourPhases, true);
    EXPECT_TRUE(viewSelectionFollowsTheGroup());
  }
  EXPECT_FALSE(viewSelectionFollowsTheGroup());
  group.removeSelection(&other);
}

}  // namespace
