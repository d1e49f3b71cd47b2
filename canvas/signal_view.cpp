// canvas/signal_view.cpp - SignalView, signal labels and intensity maps over the world view.
#include "canvas/signal_view.h"

#include "canvas/projection.h"
#include "neuro/sig_channel.h"
#include "neuro/sig_channels.h"
#include "neuro/sig_source.h"
#include "script/vm_code.h"
#include "sim/camera/camera.h"
#include "sim/signals/signal_view_settings.h"
#include <algorithm>
#include <vector>

// The formula belongs to the settings and the destructor still uses it, so the settings have to
// outlive the view. Signal is added before the status is reset, so the next compilation finds both
// the new parent and the object.
SignalView::SignalView(SignalViewSettings& settings, SigChannels& channels, Projection* projection, Camera& camera,
                       VMachine* vm, VMCode* parentCode)
    : SignalDrawing(vm, &settings.getLabelFormula()), settings(settings), channels(channels), camera(camera) {
  setProjection(projection);
  labelCode->setParent(parentCode);
  labelCode->addObject(&signalAccess);
  labelCode->setStatus(VMCode::NOT_COMPILED);  // names now resolve under the new parent
}

SignalView::~SignalView() {
  labelCode->removeObject(&signalAccess);
  labelCode->setParent(nullptr);
  labelCode->setStatus(VMCode::NOT_COMPILED);  // the compiled words may point at this view's Signal
}

void SignalView::draw() {
  if (settings.mode == SignalViewSettings::MODE_CUSTOM)
    drawCustom();
  else if (settings.mode == SignalViewSettings::MODE_AUTOMATIC)
    drawAutomatic();
}

void SignalView::drawCustom() {
  // A reference, not a copy, so that the ranges written back below reach the settings and carry
  // over to the next frame.
  std::vector<SignalViewSettings::Entry>& entries = settings.getEntries();
  for (size_t i = 0; i < entries.size(); i++) {
    const SignalViewSettings::Entry entry = entries[i];  // a copy: formulas may change the list
    SigChannel* channel = channels.get(entry.channel, false);
    if (!channel) continue;
    if (entry.kind == 0) {  // made by addMap: labels; kind 1 carries the plane of a map
      drawSignals(*channel, entry.color);
      continue;
    }
    double range[2] = {entry.rangeLow, entry.rangeHigh};
    drawSmoothedMap(*channel, entry.color, entry.orient, 0.8, entry.flavor, entry.filter, range);
    entries[i].rangeLow = range[0];
    entries[i].rangeHigh = range[1];
  }
}

void SignalView::drawAutomatic() {
  // Channel 0 is used without a further check below, so an empty list has to leave here.
  if (channels.getCount() < 1) return;
  drawSmoothedMap(*channels.getChannel(0), kAutomaticMapColor, Orient::identity, 1.2, 0, SignalViewSettings::NO_FILTER,
                  automaticRange);
  for (int i = 0; i < channels.getCount(); i++) drawSignals(*channels.getChannel(i), kAutomaticLabelColor);
}

void SignalView::drawSmoothedMap(SigChannel& channel, int32_t color, const Orient& plane, double sizeDivisor,
                                 double flavor, double filter, double range[2]) {
  // drawMap overwrites range with the powers seen, so the old limits are kept for the blend. With
  // 0 to 100 before and 20 to 50 seen, the new range is 0.4 to 99, which keeps the brightness from
  // jumping between frames.
  const double previous[2] = {range[0], range[1]};
  // One cell for each 20 pixels of the longer side: a view of 800 by 600 gets 40 by 40 cells. The
  // edge length follows the camera distance, and a larger sizeDivisor gives a smaller map.
  drawMap(channel, color, camera.getTarget(), plane, std::max(width, height) / 20,
          camera.getDistance() / sizeDivisor, flavor, filter, range);
  for (int k = 0; k < 2; k++) range[k] = 0.02 * range[k] + 0.98 * previous[k];
}

void SignalView::drawSignals(SigChannel& channel, int32_t color) {
  int r, g, b, a;
  unpackColor(color, r, g, b, a);
  for (int i = 0; i < channel.getSourceCount(); i++) drawSignalLabel(*channel.getSource(i), r, g, b);
}

void SignalView::drawSignalLabel(SigSource& source, int r, int g, int b) {
  source.refreshIfNeeded();
  SString label;
  // False means that the formula deleted the source, so its position must not be read. The formula
  // runs before the back-end and the projection are checked, so its side effects happen for
  // sources out of sight too.
  if (!labelOf(source, label)) return;
  CanvasDrawing_Impl* out = drawingImpl();
  CanvasPoint at;
  if (!out || !projectTo(source.position, at)) return;
  const int tw = out->textWidth(label.c_str(), -1), th = out->textHeight();
  // The text is centred on the projected point: 40 by 12 pixels at (100, 50) starts at (80, 44),
  // on a black box one pixel larger on each side. A label touching the left or top edge is dropped
  // whole.
  const int left = at.x - tw / 2, top = at.y - th / 2;
  if (left <= 0 || top <= 0) return;
  out->setColor(0, 0, 0);
  out->fillRect(left - 1, top - 1, tw + 2, th + 2);
  out->setColor(r, g, b);
  out->moveTo(left, top);
  out->drawText(label.c_str(), -1, -1);
}

void SignalView::drawMap(SigChannel& channel, int32_t color, const Pt3D& centre, const Orient& plane, int n,
                         double size, double flavor, double filter, double* range) {
  if (n < 1) return;  // a view under 20 pixels has no cells
  const Pt3D a = plane.x * (size / n), b = plane.y * (size / n);
  int red, green, blue, opacity;
  unpackColor(color, red, green, blue, opacity);
  double low = 0, span = 100;
  if (range) {
    // Powers are scaled so that low gives 0 and high gives 1: in a range of 20 to 70, a power of
    // 45 gives 0.5. An empty or reversed range gets a span of 1, which avoids dividing by zero.
    low = range[0];
    span = range[1] - low;
    if (span <= 1e-6) span = 1;
  }
  CanvasDrawing_Impl* out = drawingImpl();
  // Squares fill 0.8 of a cell, so the 0.1 shares the last gap between both ends: for n = 40 they
  // reach from -19.9 to 19.9 cells around centre.
  const Pt3D start = centre - (a + b) * (n / 2 - 0.1);
  double seenLow = 1e30, seenHigh = -1e30;
  for (int j = 0; j < n; j++)
    for (int i = 0; i < n; i++) {
      const Pt3D c = start + a * i + b * j;
      // The power is taken at the middle of the square, half of its 0.8 along both axes.
      const Pt3D sample = c + a * 0.4 + b * 0.4;
      const double p = channel.receive(&sample, nullptr, 9999, flavor, filter);
      // Counted before the faint cells are skipped, so the range also learns from cells that are
      // not drawn, and even without a back-end.
      seenLow = std::min(seenLow, p);
      seenHigh = std::max(seenHigh, p);
      double q = (p - low) / span;
      if (q >= 1) q = 1;
      if (!(q > 0.1) || !out) continue;  // also a power that is not a number
      CanvasPoint corners[4];
      // A square is drawn only when all four corners project; the outline is then closed back to
      // the first one.
      if (!projectTo(c, corners[0]) || !projectTo(c + a * 0.8, corners[1]) ||
          !projectTo(c + a * 0.8 + b * 0.8, corners[2]) || !projectTo(c + b * 0.8, corners[3]))
        continue;
      // Strength shows as opacity: q = 0.5 with opacity 255 draws with 127.
      out->setColor(red, green, blue, int(q * opacity));
      out->line(corners[0], corners[1]);
      out->lineTo(corners[2]);
      out->lineTo(corners[3]);
      out->lineTo(corners[0]);
    }
  if (range) {
    range[0] = seenLow;
    range[1] = seenHigh;
  }
}
