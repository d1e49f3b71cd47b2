// canvas/model_click_selection.h - ModelClickSelection, selects the part, joint or neuron under a press.
#pragma once

#include "sim/camera/mouse_input.h"

class ModelFeedback;
class ModelViewInterface;
class SelectInterface;

class ModelClickSelection : public MouseInput {
 public:
  // None is owned; next may be null.
  ModelClickSelection(ModelViewInterface& view, ModelFeedback& picker, SelectInterface& selection,
                      MouseInput* next = nullptr)
      : view(view), picker(picker), selection(selection), next(next) {}

  // 1 after selecting, 9 after toggling; what the next input answers otherwise.
  int32_t mouseDown(int x, int y, int32_t flags) override;
  void mouseUp(int x, int y, int32_t flags) override;
  void mouseMove(int x, int y, int32_t flags) override;

 private:
  int32_t passOn(int x, int y, int32_t flags) { return next ? next->mouseDown(x, y, flags) : 0; }

  ModelViewInterface& view;
  ModelFeedback& picker;
  SelectInterface& selection;
  MouseInput* next;
};
