// canvas/neuro_diagram_selection.cpp - marking and unmarking the symbols of the neurons that join or leave the selection.
#include "canvas/neuro_diagram_selection.h"

#include "canvas/neuro_diagram.h"
#include "canvas/neuro_symbol.h"
#include "foundation/containers/single_range.h"

namespace {

// The neuron indexes among codes that have a symbol.
MultiRange symbolIndexes(const MultiRange& codes, int symbolCount) {
  if (symbolCount < 1) return MultiRange();
  MultiRange r = codes;
  r.intersect(SelectInterface::kNeuroCode, SelectInterface::kNeuroCode + symbolCount - 1);
  r.shift(-SelectInterface::kNeuroCode);
  return r;
}

void markAll(NeuroDiagram& diagram, const MultiRange& indexes, bool selected) {
  for (int i = 0; i < indexes.rangeCount(); i++) {
    const SingleRange range = indexes.getRange(i);
    for (int n = range.begin; n <= range.end; n++)
      if (NeuroSymbol* symbol = diagram.symbolAt(n)) symbol->selected = selected;
  }
}

}  // namespace

void NeuroDiagramSelection::selectionChanged(const MultiRange& newSelection) {
  const int count = diagram.symbolCount();
  const MultiRange now = symbolIndexes(newSelection, count), before = symbolIndexes(selection, count);
  MultiRange joined = now, left = before;
  joined.subtract(before);
  left.subtract(now);
  markAll(diagram, joined, true);
  markAll(diagram, left, false);
  if (!diagram.isBeingDestroyed()) diagram.requestRedraw();
}
