// viewer/app/checkpoints_overlay_for_gl_model_scene.h - CheckpointsOverlayForGLModelScene, the model scene's phase slider along an edge of the 3D view.
//
// The overlay is a ModelCheckpointSupport in front of the model scene and a
// canvas container holding one CanvasSliderForCheckpoints. The phase state
// sets the slider's visibility, mode and range; dragging the slider changes
// the phase shown; the slider's hint tells what is shown.
#pragma once

#include "canvas/canvas_window_container.h"
#include "viewer/app/model_checkpoint_support.h"
#include "viewer/widgets/canvas_slider_for_checkpoints.h"

class GLModelScene;

class CheckpointsOverlayForGLModelScene : public ModelCheckpointSupport, public CanvasWindowContainer {
 public:
  // Neither is owned. The slider starts hidden, in track mode over 0 .. 1.
  CheckpointsOverlayForGLModelScene(SelectionGroup& group, GLModelScene& scene);

  void animate() override;
  void phaseEvent(int event, float a, float b) override;
  // The slider spans the width at the bottom edge (top with sliderAtTop), as high as its minimum.
  bool setSize(int32_t w, int32_t h) override;

  CanvasSliderForCheckpoints& getSlider() { return slider; }

  bool sliderAtTop = false;

 private:
  static void sliderMoved(void* overlay, intptr_t slider);

  CanvasSliderForCheckpoints slider;
  GLModelScene& scene;
};
