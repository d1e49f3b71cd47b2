// canvas/neuro_diagram_selection.h - NeuroDiagramSelection, the element selection of a network diagram, shown as marked symbols.
#pragma once

#include "canvas/select_interface.h"

class NeuroDiagram;

class NeuroDiagramSelection : public SelectInterface {
 public:
  explicit NeuroDiagramSelection(NeuroDiagram& diagram) : diagram(diagram) {}

  // Marks the symbols of neurons that join the selection, unmarks those that
  // leave it; codes of other elements and of neurons without a symbol are ignored.
  void selectionChanged(const MultiRange& newSelection) override;

 private:
  NeuroDiagram& diagram;
};
