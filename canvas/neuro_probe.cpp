// canvas/neuro_probe.cpp - the probe's chart and value bar, its channel label and visual output, and holding and setting the neuron.
#include "canvas/neuro_probe.h"

#include "canvas/chart_pixel_internal.h"
#include "canvas/neuro_diagram.h"
#include "canvas/neuro_symbol.h"
#include "foundation/containers/multi_range.h"
#include "model/model.h"
#include "model/neuro.h"
#include "neuro/neuro_impl.h"
#include "neuro/neuro_net_impl.h"
#include <algorithm>
#include <cstdint>

// Charts one channel of a neuron, or its visual output, in a small window and lets the user hold
// the neuron and set its value. Channels from 0 up are signals and negative ones are drawings; the
// chart is the window's client only for signals. The diagram calls sample() each step, which
// refreshes the channel counts, adds the value and marks the drawing stale. Presses start either a
// channel drag or a value drag, and mouseMove carries it on.
NeuroProbe::NeuroProbe(NeuroSymbol& symbol)
    : DCanvasWindow(kStyle, symbol.label.c_str(), &chart, nullptr), symbol(symbol) {
  hintText = "Probe for ";
  hintText += symbol.hintText;
  x = symbol.x;
  y = symbol.y;
  chart.values.fixed = true;
  chart.values.minimum = -1;
  chart.values.maximum = 1;
  updateChannels();
}

NeuroProbe::~NeuroProbe() {
  // Clears the hold only if this probe has set it, so a neuron held by other means stays held.
  if (holding) getNeuron().flags &= ~NeuroImpl::kHoldFlag;
  // The chart goes before the frame: no window may still draw it.
  setClient(nullptr, nullptr);
}

Neuro& NeuroProbe::getNeuron() const { return symbol.getNeuron(); }

NeuroDiagram& NeuroProbe::diagram() const { return symbol.getDiagram(); }

NeuroImpl* NeuroProbe::implementation() const { return NeuroNetImpl::getImpl(&getNeuron()); }

bool NeuroProbe::isHeld() const { return (getNeuron().flags & NeuroImpl::kHoldFlag) != 0; }

// With 3 channels and one visual output the range is -1 to 2, so 5 becomes 2 and -4 becomes -1.
int NeuroProbe::clampChannel(int k) const { return std::min(std::max(k, -visualOutputCount), channelCount - 1); }

void NeuroProbe::updateChannels() {
  NeuroImpl* live = implementation();
  if (!live) return;
  channelCount = live->getChannelCount();
  // Implementations offer one drawing at most.
  visualOutputCount = live->hasVisualOutput() > 0 ? 1 : 0;
  // The counts may have shrunk, so the current channel is clamped again.
  setChannel(channel);
}

bool NeuroProbe::setChannel(int k) {
  k = clampChannel(k);
  if (k == channel) return false;
  const bool chartShown = channel >= 0;
  channel = k;
  // Old points belong to another channel and would mix two signals in one curve.
  chart.values.clear();
  // The client changes only when crossing between signals and drawings; between two signals the
  // same chart stays.
  if (chartShown != (channel >= 0)) setClient(channel >= 0 ? &chart : nullptr, nullptr);
  return true;
}

double NeuroProbe::value() const {
  const NeuroImpl* live = implementation();
  return channel == 0 || !live ? getNeuron().state : live->getState(channel);
}

void NeuroProbe::sample() {
  updateChannels();
  chart.add(value());
  // Makes the next draw fetch the drawing anew, so it follows the simulation.
  visualOutputIndex = -1;
}

int NeuroProbe::lineHeight() {
  CanvasDrawing_Impl* own = drawingImpl();
  return own ? own->textHeight() : 1;
}

namespace {

double chartRange(const ChartRing& values) {
  const double range = double(values.maximum) - values.minimum;
  return range >= 1e-6 ? range : 1.0;  // also a range that is not a number
}

}  // namespace

int NeuroProbe::chartRow(double v) const {
  const int top = insets[1] + margins[1];
  // Maximum is the top row. With a range of -1 to 1 and a height of 100, the value 0.5 lies 25
  // below the top.
  return top + chartPixel((chart.values.maximum - v) * chart.height / chartRange(chart.values));
}

double NeuroProbe::chartValue(int row) const {
  const int top = insets[1] + margins[1];
  // The inverse of chartRow: 25 rows below the top in that same chart gives 0.5 again.
  return chart.values.maximum - double(row - top) * chartRange(chart.values) / chart.height;
}

bool NeuroProbe::onChannelLabel(int py) {
  const int th = lineHeight();
  // The label sits one text line higher when the signal line is below it. With height 100 and text
  // height 12 it covers rows 77 to 87 for a signal and 89 to 99 for a drawing.
  const int t = channel >= 0 ? height - th : height;
  return t - th < py && py < t;
}

void NeuroProbe::drawVisualOutput(CanvasDrawing_Impl& c) {
  NeuroImpl* live = implementation();
  // Channel -1 is drawing 0.
  const int index = -channel - 1;
  if (!live || index >= visualOutputCount) return;
  if (visualOutputIndex != index) {
    visualOutput.clear();
    live->getVisualOutput(visualOutput);
    visualOutputIndex = index;
  }
  const int left = insets[0] + margins[0], top = insets[1] + margins[1];
  const int cw = width - left - insets[2] - margins[2], ch = height - top - insets[3] - margins[3];
  // The drawing keeps its proportions in the largest centred square: an area of 120 by 100 gives a
  // side of 100, moved 10 to the right.
  const int side = std::min(cw, ch);
  if (side <= 0) return;
  const int ox = left + (cw - side) / 2, oy = top + (ch - side) / 2;
  const std::vector<int>& d = visualOutput;
  size_t i = 0;
  // The data is a run of shapes, each a colour, then x, y pairs, then kDrawingEnd. The bounds
  // checks stop at data that ends early.
  while (i < d.size() && d[i] != kDrawingEnd) {
    setColorPacked(d[i++]);
    for (bool first = true; i + 1 < d.size() && d[i] != kDrawingEnd; i += 2, first = false) {
      // Coordinates are fractions of 65536, so 32768 on a side of 100 gives 50. The product is
      // taken in 64 bits because it can exceed an int.
      const int px = ox + int(int64_t(side) * d[i] / 65536), py = oy + int(int64_t(side) * d[i + 1] / 65536);
      if (first)
        c.moveTo(px, py);
      else
        c.lineTo(px, py);
    }
    if (i >= d.size() || d[i] != kDrawingEnd) break;  // cut short
    i++;
  }
}

void NeuroProbe::draw() {
  CanvasDrawing_Impl* own = drawingImpl();
  if (!own) return;
  CanvasDrawing_Impl& c = *own;
  const int th = c.textHeight();
  // The bottom margin depends on the text height, which needs a drawing, so it is set at the first
  // draw and not in the constructor.
  if (!marginsSet) {
    setClientMargins(0, 1, 16, th + 2);
    marginsSet = true;
    changeCount++;  // lays the chart out again
  }
  DCanvasWindow::draw();
  if (channel < 0) drawVisualOutput(c);
  const int w = width, h = height;
  c.setColor(0, 0, 0);
  if (channel >= 0) {
    const int y0 = h - 2 - th;
    c.line(1, y0, w - 2, y0);
    const double v = value();
    const int yv = chartRow(v);
    SString text;
    if (isHeld()) {
      text.sprintf("hold: %1.3g", v);
      c.fillRect(w - 16, yv - 6, 15, 13);
      c.setColor(255, 0, 0);
      c.fillRect(w - 14, yv - 1, 11, 3);
    } else {
      text.sprintf("signal: %1.3g", v);
      c.fillRect(w - 16, yv - 1, 15, 3);
    }
    drawTextAligned(w - th, y0, 1, text.c_str(), -1, -1);
  }
  // Zero makes the hit tests in hint() and mouseDown() fail when the return below leaves the label
  // undrawn.
  channelLabelWidth = 0;
  if (channelCount < 2 && visualOutputCount == 0) return;
  if (channelDragging)
    c.setColor(255, 255, 255);
  else
    c.setColor(0, 70, 0);
  // Signals read as channel and count, such as "0/3"; drawings are lettered from A, so channel -1
  // of one output gives "A/A".
  SString label;
  if (channel >= 0)
    label.sprintf("%d/%d", int(channel), int(channelCount));
  else
    label.sprintf("%c/%c", char(64 - channel), char(64 + visualOutputCount));
  const int yl = channel >= 0 ? h - 2 - th : h - 2;
  c.moveTo(0, yl - th);
  c.drawText(label.c_str(), -1, -1);
  channelLabelWidth = c.textWidth(label.c_str(), -1);
}

SString NeuroProbe::hint(int px, int py) {
  if (channel >= 0 && px < width - 16 && py >= height - kStrip)
    return SString(isHeld() ? "Click to release" : "Click to hold");
  if (0 < px && px < channelLabelWidth && onChannelLabel(py)) {
    SString t;
    t.sprintf("channel %d of %d (click and drag to switch channels)", int(channel), int(channelCount));
    return t;
  }
  return DCanvasWindow::hint(px, py);
}

int32_t NeuroProbe::mouseDown(int px, int py, int32_t buttons) {
  // The label is tested before the frame sees the press, or the frame could take it for itself.
  if (px > 0 && (buttons & FIRST_BUTTON) && px < channelLabelWidth && onChannelLabel(py)) {
    channelDragging = true;
    dragStartX = px;
    channelAtDragStart = channel;
    refresh();
    return FIRST_BUTTON;
  }
  if (const int32_t taken = DCanvasWindow::mouseDown(px, py, buttons)) {
    // A press the frame takes also selects the probed neuron in the diagram.
    const int code = Model::neuroToMap(getNeuron().refno);
    diagram().selection.setSelection(MultiRange(code, code), true);
    return taken;
  }
  if (!(buttons & FIRST_BUTTON)) return 0;
  // Tested before the hold strip, so the bottom right corner sets the value and does not toggle
  // the hold.
  if (px >= width - kStrip) {
    getNeuron().flags |= NeuroImpl::kHoldFlag;
    holding = true;
    valueDragging = true;
    // Applies the value at the pressed row at once, without waiting for a move.
    mouseMove(px, py, buttons);
    return FIRST_BUTTON;
  }
  if (py >= height - kStrip) {
    getNeuron().flags ^= NeuroImpl::kHoldFlag;
    // Follows the toggled flag, so the destructor releases only a hold that is still on.
    holding = isHeld();
    refresh();
    return FIRST_BUTTON;
  }
  return 0;
}

void NeuroProbe::mouseMove(int px, int py, int32_t buttons) {
  if (channelDragging) {
    // Counted from where the drag began, not from the last move. The division truncates, so travel
    // shorter than kPixelsPerChannel either way stays on the starting channel.
    if (setChannel((px - dragStartX) / kPixelsPerChannel + channelAtDragStart)) refresh();
    // Hides the button from the frame, so a channel drag does not act on the window too.
    buttons &= ~FIRST_BUTTON;
  }
  DCanvasWindow::mouseMove(px, py, buttons);
  if (!valueDragging) return;
  // The pointer may leave the chart, so the value is limited to the chart's fixed range.
  const double v = std::clamp(chartValue(py), -1.0, 1.0);
  if (channel == 0)
    getNeuron().state = v;
  else if (NeuroImpl* live = implementation(); live && channel > 0)
    live->setCurrentState(channel, v);  // a held neuron commits nothing, so the value must be current at once
  refresh();
}

void NeuroProbe::mouseUp(int px, int py, int32_t buttons) {
  valueDragging = channelDragging = false;
  // Last: the close box deletes this probe.
  DCanvasWindow::mouseUp(px, py, buttons);
}

void NeuroProbe::closeRequested() {
  // The diagram must drop its pointer before the delete, and it is reached through this probe's
  // symbol. Nothing may touch the probe afterwards.
  diagram().probeClosed(this);
  delete this;
}
