// canvas/nn_layout_state_neurodiagram.cpp - the layout state over a network diagram's neurons and scroll manager items.
#include "canvas/nn_layout_state_neurodiagram.h"

#include "canvas/neuro_diagram.h"
#include "canvas/neuro_symbol.h"
#include "model/neuro.h"

// Lets a layout read a diagram's network and write symbol rectangles back. One index serves as
// symbol number, scroll item and refno, so the three must stay in step. Positions and sizes go
// straight to the scroll manager.
int NNLayoutState_Neurodiagram::getElementCount() { return diagram.symbolCount(); }

int NNLayoutState_Neurodiagram::getInputCount(int element) {
  const NeuroSymbol* symbol = diagram.symbolAt(element);
  return symbol ? symbol->getNeuron().getInputCount() : 0;
}

int NNLayoutState_Neurodiagram::getInput(int element, int input) {
  const NeuroSymbol* symbol = diagram.symbolAt(element);
  const Neuro* source = symbol ? symbol->getNeuron().getInput(input) : nullptr;
  // Callers use the result as an element index, so a refno outside the symbols is reported as no
  // element.
  if (!source || source->refno < 0 || source->refno >= diagram.symbolCount()) return -1;
  return source->refno;
}

NNLayoutState::Point* NNLayoutState_Neurodiagram::getInputPosition(int element, int input) {
  const ScrollManager::Item* item = diagram.scrollManager().itemAt(element);
  const int n = getInputCount(element);
  // Same spacing as the stubs drawn by NeuroSymbol: two inputs on a height of 50 enter at 16 and
  // 33.
  inputPosition = Point{0, item ? (input + 1) * item->height / (n + 1) : 0};
  return &inputPosition;
}

void NNLayoutState_Neurodiagram::setGeometry(int element, int x, int y, int w, int h) {
  ScrollManager& scroll = diagram.scrollManager();
  scroll.setItemPosition(element, x, y);
  scroll.setItemSize(element, w, h);
}

NNLayoutState::Rect* NNLayoutState_Neurodiagram::getGeometry(int element) {
  const ScrollManager::Item* item = diagram.scrollManager().itemAt(element);
  if (!item) return nullptr;
  // The returned rectangle is a shared copy: the next call overwrites it, and writing to it moves
  // nothing.
  geometry = Rect{item->x, item->y, item->width, item->height};
  return &geometry;
}
