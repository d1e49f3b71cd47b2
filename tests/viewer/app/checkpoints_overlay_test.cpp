// tests/viewer/app/checkpoints_overlay_test.cpp - the phase slider over the model scene, driven by presses and drags through the root canvas.
#include "viewer/app/checkpoints_overlay_for_gl_model_scene.h"

#include "canvas/selection_group.h"
#include "model/geno.h"
#include "model/model.h"
#include "neuro/neuro_factory.h"
#include "neuro/neuro_net_config.h"
#include "script/vmachine.h"
#include "script/zyloscript_compiler.h"
#include "tests/viewer/widgets/recorded_root.h"
#include "viewer/app/preconfigured_genetics.h"
#include "viewer/scene/gl_model_scene.h"
#include "viewer/style/geom_builder.h"
#include "viewer/style/ssg_loader_ext.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The overlay over the whole 400 × 300 root: the slider is the bottom row, 290 .. 299, its thumb 10 pixels wide.
class OverlayTest : public ::testing::Test, public RecordedRoot {
 protected:
  // Inside the slider's rows 290 to 299, so presses and hints at this height reach the slider.
  static constexpr int ROW = 295;
  OverlayTest() {
    SSGLoaderExt::initSceneGraph();
    parent.compiler = &compiler;
    builder.setTexturesMode(0);
    root.add(&overlay);
    overlay.setSize(400, 300);
  }
  // This body runs before any member is destroyed, so the overlay drops its genotype while the
  // scene, the builder and the group still exist.
  ~OverlayTest() override { overlay.showGeno(nullptr, false); }
  CanvasSlider& slider() { return overlay.getSlider(); }
  SString hint() { return root.hint(200, ROW); }
  // The x of every tick drawn in the slider's row.
  std::vector<int> ticks() {
    // The first take() throws away calls recorded earlier, so that only the lines of this one draw
    // are read. A tick is recognised by its ends, y 292 and 297; other lines are passed over.
    recorder.take();
    root.draw();
    std::vector<int> xs;
    for (const std::string& call : recorder.take()) {
      int x1, y1, x2, y2;
      if (std::sscanf(call.c_str(), "line %d %d %d %d", &x1, &y1, &x2, &y2) == 4 && y1 == 292 && y2 == 297)
        xs.push_back(x1);
    }
    return xs;
  }

  // The order of the members is the order they are built in: the configuration points to the
  // factory, the scene takes the configuration and the builder, and the overlay takes the group
  // and the scene. Moving one above what it uses would hand over an object not yet built.
  PreconfiguredGenetics genetics;
  NeuroFactory factory;
  NeuroNetConfig config{&factory};
  ZyloScriptCompiler compiler;
  VMCode parent;
  VMachine vm;
  GeomBuilder builder{&parent, &vm, SSGViewScene::getParamTable()};
  GLModelScene scene{config, builder};
  SelectionGroup group;
  CheckpointsOverlayForGLModelScene overlay{group, scene};
};

TEST_F(OverlayTest, SliderSpansTheBottomEdgeHiddenUntilAGenotypeIsShown) {
  EXPECT_FALSE(slider().visible);
  EXPECT_EQ(slider().mode, CanvasSlider::TRACK);
  EXPECT_EQ(slider().x, 0);
  EXPECT_EQ(slider().y, 290);
  EXPECT_EQ(slider().width, 400);
  EXPECT_EQ(slider().height, 10);
  EXPECT_EQ(root.mouseDown(395, ROW, 1), 0) << "a hidden slider lets presses through";
  // The test sets the flag before setSize(), which lays the slider out again and so moves it to y
  // 0.
  overlay.sliderAtTop = true;
  overlay.setSize(300, 200);
  EXPECT_EQ(slider().y, 0);
  EXPECT_EQ(slider().width, 300);
}

TEST_F(OverlayTest, FirstDragPreparesPhasesThenEachPositionShowsOne) {
  Geno geno("XXXX");
  ASSERT_EQ(overlay.showGeno(&geno, true), 0);
  EXPECT_TRUE(slider().visible);
  EXPECT_EQ(slider().mode, CanvasSlider::THUMB_ONLY);
  EXPECT_EQ(slider().getValue(), 1.0f) << "at the right end: the final model";
  EXPECT_EQ(hint(), "Drag horizontally to show developmental phases");
  // The thumb covers x 390 to 399 at the right end, so a press at 100 falls on the bare track and
  // is let through.
  EXPECT_EQ(root.mouseDown(100, ROW, 1), 0) << "only the thumb is taken before phases are ready";
  root.mouseUp(100, ROW, 1);

  ASSERT_EQ(root.mouseDown(395, ROW, 1), 1);
  // A move of 5 pixels with the button held is enough to prepare the phases; the press alone is
  // not shown to do it.
  root.mouseMove(390, ROW, 1);
  ASSERT_NE(overlay.getPhaseModel(), nullptr);
  Model& phases = *overlay.getPhaseModel();
  ASSERT_EQ(phases.getCheckpointCount(), 4);
  EXPECT_EQ(slider().mode, CanvasSlider::TICKS);
  EXPECT_EQ(slider().getMaximum(), 3.0f);
  // The thumb is 10 wide, so its centre travels from 5 to 395. These 390 pixels over a range of 3
  // put the ticks 130 apart.
  EXPECT_EQ(ticks(), (std::vector<int>{5, 135, 265, 395}));
  EXPECT_EQ(hint(), "Displaying the final phase of development");

  // The drag goes on in the new range: 130 pixels a phase, 3 at the press point.
  struct Step {
    int x;
    int checkpoint;  // -1: the final model
    const char* hint;
  };
  // A value is 3 - (395 - x) / 130, rounded to the nearest phase. At x 83 that is 3 - 312 / 130 =
  // 0.6, so phase 1. At x 343 it is 2.6 and shows checkpoint 3, whereas the full value 3 at x 395
  // shows the final model instead of that checkpoint.
  const Step steps[] = {
      {57, 0, "Displaying developmental phase 0 of 4"},   // 0.4
      {83, 1, "Displaying developmental phase 1 of 4"},   // 0.6
      {343, 3, "Displaying developmental phase 3 of 4"},  // 2.6
      {395, -1, "Displaying the final phase of development"},
  };
  for (const Step& s : steps) {
    root.mouseMove(s.x, ROW, 1);
    const Model& expected = s.checkpoint < 0 ? *overlay.getFinalModel() : *phases.getCheckpoint(s.checkpoint);
    ASSERT_NE(scene.getModel(), nullptr) << s.x;
    // Models are compared by their number of parts, so the scene need not hold the very same
    // object as the overlay.
    EXPECT_EQ(scene.getModel()->getPartCount(), expected.getPartCount()) << s.x;
    EXPECT_EQ(hint(), s.hint) << s.x;
    // Only the final model shares its selection with the group; while a checkpoint is shown the
    // view's selection stays out of it.
    EXPECT_EQ(overlay.isViewSelectionInGroup(), s.checkpoint < 0) << s.x;
  }
  root.mouseUp(395, ROW, 1);
}

TEST_F(OverlayTest, GenotypeWithoutPhasesTurnsTheSliderIntoAPlainTrack) {
  Geno geno("X");
  overlay.showGeno(&geno, true);
  root.mouseDown(395, ROW, 1);
  // The drag goes well to the left, yet the checks below expect the value back at 1: with no
  // phases to show, the slider returns to the range 0 to 1 with the final model at its end.
  root.mouseMove(300, ROW, 1);
  root.mouseUp(300, ROW, 1);
  EXPECT_EQ(slider().mode, CanvasSlider::TRACK);
  EXPECT_EQ(slider().getMinimum(), 0.0f);
  EXPECT_EQ(slider().getMaximum(), 1.0f);
  EXPECT_EQ(slider().getValue(), 1.0f);
  EXPECT_EQ(hint(), "Developmental phases not available for this genotype");
}

TEST_F(OverlayTest, ShowingNothingHidesTheSliderAndEmptiesTheScene) {
  Geno geno("XXXX");
  overlay.showGeno(&geno, true);
  ASSERT_NE(scene.getModel(), nullptr);
  // Showing the genotype may already have asked for redraws, so the later count is compared with
  // this one and not with zero.
  const int refreshes = recorder.refreshes;
  overlay.showGeno(nullptr, false);
  EXPECT_FALSE(slider().visible);
  EXPECT_EQ(scene.getModel(), nullptr);
  EXPECT_EQ(slider().hintText, "");
  EXPECT_GT(recorder.refreshes, refreshes) << "the overlay asks for a redraw";
}

TEST_F(OverlayTest, AnimatingTurnsAFlickedCamera) {
  // Sets the spin directly, as a flick would leave it; without a spin there would be nothing for
  // animate() to turn.
  scene.getRotator().setSpin(0.1, 0);
  const int32_t before = scene.getCamera()->changeCounter;
  overlay.animate();
  EXPECT_NE(scene.getCamera()->changeCounter, before);
}

}  // namespace
