// canvas/zylo_draw_toolkit.h - ZyloDrawToolkit, drawing with the display colour table, colours faded toward the background and line widths scaled to the canvas.
#pragma once

#include "canvas/canvas_drawing.h"

struct ColorValues;
class WireframeAppearance;

class ZyloDrawToolkit : public virtual CanvasDrawing {
 public:
  // Table entries the body and brain views use.
  enum ColorIndex {
    kShadow = 2,
    kStructureBack = 5,
    kWater = 7,
    kNeuron = 10,
    kMuscle = 11,
    kReceptor = 12,
    kSelection1 = 13,
    kSelection2 = 14,
    kNetworkBack = 15,
    kNetworkNeuron = 16,
    kNetworkLink = 17,
    kNetworkLabel = 18,
    kNetworkSelection = 19,
    kCreature = 21,
    kFixedJoint = 25,
    kHingeJoint = 26,
  };

  // The table is borrowed; without one every entry reads as black.
  explicit ZyloDrawToolkit(const ColorValues* colors = nullptr) : colors(colors) {}

  // Also sets the line-width scale to min(w, h) / 80, at least 1.
  bool resize(int32_t w, int32_t h) override;

  void setColorTable(const ColorValues* table) { colors = table; }
  void setAppearances(WireframeAppearance* registry) { appearances = registry; }
  int lineWidthScale() const { return lineScale; }

  // Entry index of the table, packed 0xBBGGRR; 0 for an index outside it.
  int32_t tableColor(int index) const;
  void setBackgroundColor(int index);
  // fade > 0 moves the colour toward the background (256 = all the way);
  // fade <= 0 keeps it and widens the line (-256 = the whole scale).
  void setFadedColor(int r, int g, int b, int fade);
  void setTableColor(int index, int fade);
  // Magenta for large positive values, through blue, to cyan for large negative ones.
  void setSignalColor(int fade, double value);
  // Head at (x, y), shaft toward the side of the canvas the point lies in.
  void drawArrow(int x, int y);
  static void blend1024(int a1, int a2, int a3, int b1, int b2, int b3, int t, int& c1, int& c2, int& c3);

 protected:
  const ColorValues* colors;
  unsigned char background[3] = {0, 0, 0};
  int lineScale = 1;
  WireframeAppearance* appearances = nullptr;
};
