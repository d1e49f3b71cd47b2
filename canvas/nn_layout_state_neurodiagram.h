// canvas/nn_layout_state_neurodiagram.h - NNLayoutState_Neurodiagram, a network diagram's neurons and symbol rectangles as the layouts see them.
//
// Element i is neuron i of the diagram's Model and item i of its scroll
// manager; rectangles are the items' plane rectangles. Lives on the stack
// of the call that lays a network out.
#pragma once

#include "canvas/nn_layout.h"

class NeuroDiagram;

class NNLayoutState_Neurodiagram : public NNLayoutState {
 public:
  explicit NNLayoutState_Neurodiagram(NeuroDiagram& diagram) : diagram(diagram) {}

  int getElementCount() override;
  int getInputCount(int element) override;
  // -1 for an input that is not one of the diagram's neurons.
  int getInput(int element, int input) override;
  Point* getInputPosition(int element, int input) override;
  void setGeometry(int element, int x, int y, int w, int h) override;
  Rect* getGeometry(int element) override;

 private:
  NeuroDiagram& diagram;
  Point inputPosition;
  Rect geometry;
};
