// canvas/neuro_symbol.h - NeuroSymbol, one neuron of a network diagram: its class icon, label, input stubs and the links to its inputs.
//
// Links are drawn by the neuron they enter, from a stub on the symbol's left
// edge to the middle of the right edge of the input's symbol: routed above or
// below the symbol when the input's centre is not left of it, straight
// otherwise. A left press selects the neuron, with TOGGLE it toggles the
// neuron and a drag moves the symbol; a double press opens a probe.
#pragma once

#include "canvas/canvas_window.h"
#include "canvas/zylo_draw_toolkit.h"
#include "foundation/text/sstring.h"
#include <cstdint>

class Neuro;
class NeuroDiagram;

class NeuroSymbol : public CanvasWindow, public virtual MouseInput, public virtual ZyloDrawToolkit {
 public:
  // Uses the diagram's colour table; both outlive the symbol.
  NeuroSymbol(NeuroDiagram& diagram, Neuro& neuron);

  bool setSize(int32_t w, int32_t h) override;
  bool resize(int32_t w, int32_t h) override { return setSize(w, h); }
  SString hint(int x, int y) override;
  void draw() override;
  int32_t mouseDown(int x, int y, int32_t buttons) override;
  void mouseMove(int x, int y, int32_t buttons) override;

  // Class name, " (", the long name or "Unknown" without a class, ")".
  static SString describe(Neuro& neuron);

  Neuro& getNeuron() const { return neuron; }
  NeuroDiagram& getDiagram() const { return diagram; }

  SString label;
  bool selected = false;

 private:
  void drawLink(int input, int inputCount);

  Neuro& neuron;
  NeuroDiagram& diagram;
};
