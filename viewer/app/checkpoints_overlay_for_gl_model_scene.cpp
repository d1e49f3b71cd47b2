// viewer/app/checkpoints_overlay_for_gl_model_scene.cpp - the phase slider's look from the phase state, and phase changes from the slider.
#include "viewer/app/checkpoints_overlay_for_gl_model_scene.h"

#include "foundation/containers/function_callback_node.h"
#include "viewer/scene/gl_model_scene.h"
#include <algorithm>

namespace {

// The band's black over the view: a quarter opaque, so the scene shows through.
constexpr uint8_t TRACK_ALPHA = 64;

}  // namespace

CheckpointsOverlayForGLModelScene::CheckpointsOverlayForGLModelScene(SelectionGroup& group, GLModelScene& scene)
    : ModelCheckpointSupport(group, scene), scene(scene) {
  slider.visible = false;
  slider.mode = CanvasSlider::TRACK;
  // A band along the whole edge: before the first drag the slider draws no track line, only its thumb.
  slider.backgroundAlpha = TRACK_ALPHA;
  add(&slider);
  slider.onChange.add(new FunctionCallbackNode(sliderMoved, this));
}

void CheckpointsOverlayForGLModelScene::animate() { scene.animate(); }

void CheckpointsOverlayForGLModelScene::phaseEvent(int event, float a, float b) {
  switch (event) {
    case PHASES_OFF:
      slider.visible = false;
      break;
    case PHASES_UNPREPARED:
    case PHASES_READY:
    case NO_PHASES:
      slider.visible = true;
      slider.mode = event == PHASES_UNPREPARED ? CanvasSlider::THUMB_ONLY
                    : event == PHASES_READY    ? CanvasSlider::TICKS
                                               : CanvasSlider::TRACK;
      slider.setRange(0, b, a);
      break;
    default:
      if (slider.visible) slider.setRange(0, b, a);
      break;
  }
  refresh();
  slider.hintText = statusText();
}

void CheckpointsOverlayForGLModelScene::sliderMoved(void* overlay, intptr_t slider) {
  auto* self = static_cast<CheckpointsOverlayForGLModelScene*>(overlay);
  self->setPosition(reinterpret_cast<CanvasSlider*>(slider)->getValue());
  self->slider.hintText = self->statusText();
}

bool CheckpointsOverlayForGLModelScene::setSize(int32_t w, int32_t h) {
  CanvasWindowContainer::setSize(w, h);
  const int h0 = slider.getMinSize().height;
  slider.x = 0;
  slider.y = sliderAtTop ? 0 : h - h0;
  slider.setSize(std::max(w, 1), std::max(h0, 1));
  changeCount++;
  return true;
}
