// canvas/neuro_symbol.cpp - drawing a neuron's symbol and its links, its hints, and selecting, dragging and probing it.
#include "canvas/neuro_symbol.h"

#include "canvas/neuro_diagram.h"
#include "foundation/containers/multi_range.h"
#include "model/model.h"
#include "model/neuro.h"
#include "model/neuro_class.h"
#include "neuro/neuro_impl.h"
#include "neuro/neuro_net_impl.h"

namespace {

// Draws a neuron as an icon with a label and input links, and turns presses into selection,
// dragging or a probe. Label and hint text are built once at construction, while inputs and states
// are read afresh on each draw. draw paints the symbol first, then has drawLink carry each link
// from the symbol's own coordinates into the diagram's. A TOGGLE press leaves its grab point in
// the diagram, and mouseMove relies on it.
SString numbered(const Neuro& neuron, const SString& text) {
  SString t;
  t.sprintf("#%d - ", int(neuron.refno));
  t += text;
  return t;
}

// The selection works on map codes, not on refnos, so the neuron becomes a range whose two ends
// are the same code.
MultiRange codeOf(const Neuro& neuron) {
  const int code = Model::neuroToMap(neuron.refno);
  return MultiRange(code, code);
}

}  // namespace

NeuroSymbol::NeuroSymbol(NeuroDiagram& diagram, Neuro& neuron)
    : ZyloDrawToolkit(diagram.colorTable()), neuron(neuron), diagram(diagram) {
  label = numbered(neuron, neuron.getClassName());
  hintText = numbered(neuron, describe(neuron));
  if (neuron.getClassParams().len() > 0) {
    hintText += "\n";
    hintText += neuron.getClassParams();
  }
}

SString NeuroSymbol::describe(Neuro& neuron) {
  SString t = neuron.getClassName();
  t += " (";
  const NeuroClass* cls = neuron.getClass();
  t += cls ? cls->getLongName().c_str() : "Unknown";
  t += ")";
  return t;
}

bool NeuroSymbol::setSize(int32_t w, int32_t h) {
  // Qualified on purpose: this class's resize calls setSize, so a plain call would recurse without
  // end.
  ZyloDrawToolkit::resize(w, h);
  changeCount++;
  return true;
}

SString NeuroSymbol::hint(int px, int py) {
  const int n = neuron.getInputCount();
  // The height test keeps the index below n and rules out a division by zero. Each input owns an
  // equal band of the left quarter: with height 50 and 3 inputs, py 0 to 16 gives input 0, 17 to
  // 33 input 1, the rest input 2.
  if (py >= 0 && py < height && px < width / 4 && n > 0) {
    double weight = 0;
    if (Neuro* source = neuron.getInput(py * n / height, weight)) {
      SString t;
      t.sprintf("connected to #%d - ", int(source->refno));
      t += describe(*source);
      t += ", weight=";
      t += SString::valueOf(weight);
      return t;
    }
  }
  return hintText;
}

void NeuroSymbol::draw() {
  CanvasDrawing_Impl* whole = diagram.drawingImpl();
  if (!whole) return;
  const int w = width, h = height;
  if (selected) {
    setTableColor(kNetworkSelection, 0);
    fillRect(0, 0, w, h);
  }
  // Links leave the symbol.
  whole->setClip(0, 0, diagram.width, diagram.height);
  setTableColor(kNetworkNeuron, 0);
  drawNeuronIcon(neuron.getClass(), 0, 0, w, h);
  const int th = textHeight();
  // Label and channel count appear only on symbols taller than four text lines.
  if (4 * th < h) {
    setTableColor(kNetworkLabel, 0);
    drawTextAligned(w / 2, h - th, 0, label.c_str(), -1, -1);
    const NeuroImpl* live = NeuroNetImpl::getImpl(&neuron);
    if (live && live->getChannelCount() > 1) {
      line(w - w / 16, h / 2 - h / 16, w - w / 8, h / 2 + h / 16);
      SString count;
      count.sprintf("%d", live->getChannelCount());
      moveTo(w, h / 2 - th);
      drawText(count.c_str(), -1, -1);
    }
  }
  const int n = neuron.getInputCount();
  // A static diagram uses one link colour, set once here; in a dynamic one drawLink takes it from
  // the source's state.
  if (!diagram.isDynamic()) setTableColor(kNetworkLink, 0);
  for (int j = 0; j < n; j++) drawLink(j, n);
}

void NeuroSymbol::drawLink(int j, int n) {
  const int w = width, h = height;
  const int g = (j + 1) * h / (n + 1);
  line(w / 4, g, g / 4, g);  // lower inputs get shorter stubs
  const Neuro* source = neuron.getInput(j);
  // An input without a symbol (not of this diagram's network) has no link.
  const CanvasWindow* s = source ? diagram.scrollManager().windowAt(source->refno) : nullptr;
  CanvasDrawing_Impl* whole = diagram.drawingImpl();
  if (!s || !whole) return;
  if (diagram.isDynamic()) setSignalColor(0, source->state);
  // On from the stub's end, in the diagram's coordinates.
  const int sx = s->x, sy = s->y, sw = s->width, sh = s->height;
  // A source whose centre is not left of this symbol gets a detour at height u, passing above or
  // below. A link to itself splits by input: with y 100, h 50 and two inputs, input 0 (g 16)
  // passes at 95 and input 1 (g 33) at 155. The g / 3 term spreads the detours of different inputs
  // apart.
  if (diagram.linkStyle == 1 && sx + sw / 2 >= x) {
    int u;
    if (s == this)
      u = j < n / 2 ? y - g / 3 : y + h + (h - g) / 3;
    else if (sy > y + h)
      u = y + h + (h - g) / 3;
    else if (sy >= y)
      u = y - g / 3;
    else if (y - sh < sy)
      u = sy - g / 3;
    else
      u = y - g / 3;
    whole->lineTo(x + g / 4, u);
    whole->lineTo(sx + sw, u);
  }
  whole->lineTo(sx + sw, sy + sh / 2);
}

int32_t NeuroSymbol::mouseDown(int px, int py, int32_t buttons) {
  // Tested before the single presses, since a double press also carries FIRST_BUTTON and would
  // otherwise end as a selection.
  if ((buttons & FIRST_BUTTON) && (buttons & DOUBLE)) {
    if (diagram.isDynamic())
      diagram.openProbe(neuron.refno);
    else if (diagram.hintWhenStatic)
      diagram.showStaticHint(px + x, py + y);
    return buttons & (FIRST_BUTTON | DOUBLE);
  }
  if ((buttons & FIRST_BUTTON) && (buttons & TOGGLE)) {
    if (selected)
      diagram.selection.removeFromSelection(codeOf(neuron), true);
    else
      diagram.selection.addToSelection(codeOf(neuron), true);
    // Kept relative to the symbol, so a drag holds the grabbed point under the pointer.
    diagram.dragOriginX = px;
    diagram.dragOriginY = py;
    return buttons & (FIRST_BUTTON | TOGGLE);
  }
  if (buttons & FIRST_BUTTON) {
    diagram.selection.setSelection(codeOf(neuron), true);
    return FIRST_BUTTON;
  }
  return 0;
}

void NeuroSymbol::mouseMove(int px, int py, int32_t buttons) {
  if (!(buttons & FIRST_BUTTON) || !(buttons & TOGGLE)) return;
  ScrollManager& scroll = diagram.scrollManager();
  // With the symbol at x 100, grabbed at 10 and the pointer now at px 25, the new position is 115.
  scroll.setItemPositionFromView(scroll.indexOf(this), px + x - diagram.dragOriginX, py + y - diagram.dragOriginY);
  scroll.clampScroll(scroll.getScrollX(), scroll.getScrollY());
  diagram.requestRedraw();
}
