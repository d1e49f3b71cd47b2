// canvas/signal_view.h - SignalView, the simulation's signals drawn over the world view as the signal display settings say.
//
// Custom mode draws each settings entry: kind 0 entries label the sources
// of their channel, kind 1 entries (those with a plane) draw the channel as
// an intensity map in that plane through the camera target. Automatic mode
// maps the first channel and labels every source. Maps keep their range
// between frames, moving 2% a frame toward the powers seen.
//
// Label formulas are script code: they may change the settings, the
// channels and their sources while the view draws, so every list is walked
// by index with its bound read again each time. GUI thread only.
#pragma once

#include "canvas/signal_drawing.h"
#include "foundation/math/orient.h"
#include "foundation/math/pt3d.h"
#include <cstdint>

class Camera;
class Projection;
class SigChannel;
class SigChannels;
class SignalViewSettings;

class SignalView : public SignalDrawing {
 public:
  static constexpr int32_t kAutomaticMapColor = -1;     // 0xFFFFFFFF, opaque white
  static constexpr int32_t kAutomaticLabelColor = 0xFFFF;  // yellow

  // The label formula is moved under parentCode and sees this view's Signal;
  // nothing is owned.
  SignalView(SignalViewSettings& settings, SigChannels& channels, Projection* projection, Camera& camera, VMachine* vm,
             VMCode* parentCode);
  // Takes the Signal object off the formula and detaches it from its parent.
  ~SignalView() override;

  void draw() override;
  // Labels every source of the channel in the colour (0xAABBGGRR).
  void drawSignals(SigChannel& channel, int32_t color);
  void drawSignalLabel(SigSource& source, int r, int g, int b);
  // n × n squares of size / n around centre in the plane of the first two
  // axes; range (low, high; null: 0 to 100) normalises the powers and
  // receives the lowest and highest power seen.
  void drawMap(SigChannel& channel, int32_t color, const Pt3D& centre, const Orient& plane, int n, double size,
               double flavor, double filter, double* range);

  double automaticRange[2] = {0, 100};

 private:
  // drawMap with range, which then moves 2% toward what was seen.
  void drawSmoothedMap(SigChannel& channel, int32_t color, const Orient& plane, double sizeDivisor, double flavor,
                       double filter, double range[2]);
  void drawCustom();
  void drawAutomatic();

  SignalViewSettings& settings;
  SigChannels& channels;
  Camera& camera;
};
