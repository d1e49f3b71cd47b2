// canvas/neuro_probe.h - NeuroProbe, a small window over one neuron of a live diagram: a chart of one output, holding and setting the neuron.
//
// Channel 0 is the neuron's state, k > 0 output channel k of its
// implementation, -k its visual output k - 1 (drawn instead of the chart).
// Dragging the channel label switches channels, 10 pixels a channel. The
// strip along the bottom holds and releases the neuron; pressing the strip
// on the right holds it and sets the value of the row under the pointer
// (the network's step leaves a held neuron alone). A probe releases on
// closing what it holds. Owned by its diagram; GUI thread only.
#pragma once

#include "canvas/dcanvas_window.h"
#include "canvas/dyna_chart.h"
#include <cstdint>
#include <vector>

class Neuro;
class NeuroDiagram;
class NeuroImpl;
class NeuroSymbol;

class NeuroProbe : public DCanvasWindow {
 public:
  static constexpr int32_t kStyle = BORDER | TITLE | CLOSE_BOX | RESIZABLE;
  static constexpr int kStrip = 15;         // the slider and hold strips, pixels
  static constexpr int kPixelsPerChannel = 10;
  static constexpr int kDrawingEnd = -9999;  // ends a polyline and, in place of a colour, the drawing

  // At the symbol's position, detached.
  explicit NeuroProbe(NeuroSymbol& symbol);
  // Releases the neuron when this probe holds it.
  ~NeuroProbe() override;

  // Reads the channel counts of the implementation and keeps the channel in range.
  void updateChannels();
  // Limited to the channels there are; true when the channel changed (the chart is cleared).
  bool setChannel(int k);
  // Adds the current value to the chart; once per simulation step.
  void sample();
  // The value shown: the neuron's state for channel 0, else the implementation's channel.
  double value() const;
  bool isHeld() const;

  void draw() override;
  SString hint(int x, int y) override;
  int32_t mouseDown(int x, int y, int32_t buttons) override;
  void mouseUp(int x, int y, int32_t buttons) override;
  void mouseMove(int x, int y, int32_t buttons) override;
  // Leaves the diagram and deletes itself.
  void closeRequested() override;

  int getChannel() const { return channel; }
  int getChannelCount() const { return channelCount; }
  int getVisualOutputCount() const { return visualOutputCount; }
  int getChannelLabelWidth() const { return channelLabelWidth; }
  bool isHolding() const { return holding; }
  NeuroSymbol& getSymbol() const { return symbol; }
  Neuro& getNeuron() const;

  DynaChart chart;

 private:
  NeuroImpl* implementation() const;
  NeuroDiagram& diagram() const;
  int clampChannel(int k) const;
  bool onChannelLabel(int y);
  int lineHeight();
  // The chart's row of v, in window pixels, and back.
  int chartRow(double v) const;
  double chartValue(int row) const;
  void drawVisualOutput(CanvasDrawing_Impl& c);

  bool marginsSet = false;
  bool valueDragging = false;
  NeuroSymbol& symbol;
  int32_t channel = 0;
  int32_t channelCount = 1;
  int32_t visualOutputCount = 0;
  int32_t channelLabelWidth = 0;
  int32_t channelAtDragStart = 0;
  bool channelDragging = false;
  int32_t dragStartX = 0;
  std::vector<int> visualOutput;  // the drawing last fetched
  int32_t visualOutputIndex = -1;  // its index, -1: none fetched since the last sample
  bool holding = false;
};
