// canvas/zylo_draw_toolkit_3d.h - ZyloDrawToolkit3D, a wireframe renderer of a living model through the appearance registry.
//
// Lines of a model are collected first and drawn together, each faded by its
// depth; the collected lines also cast the shadows on the ground and the
// ripples on the water. Elements without mechanical records are skipped, and
// nothing is drawn while no projection is set.
#pragma once

#include <vector>

#include "canvas/canvas_3d_drawing.h"
#include "canvas/model_feedback.h"
#include "canvas/zylo_draw_toolkit.h"
#include "foundation/math/orient.h"

class Joint;
class Model;
class Neuro;
class Part;
class ZyloSurface;

class ZyloDrawToolkit3D : public ZyloDrawToolkit, public virtual Canvas3DDrawing, public virtual ModelFeedback {
 public:
  explicit ZyloDrawToolkit3D(const ColorValues* colors = nullptr) : ZyloDrawToolkit(colors) {}

  void setProjection(Projection* p) override;
  // The body position plus a small fixed offset per neuron, so neurons on one part stay apart.
  bool getNeuroPosition(Neuro* neuron, Pt3D& out, NeuroClass* cls) override;

  // colour: 0xRRGGBB for elements drawn through appearances, -1 for none.
  void drawModel(Model* model, int colour);
  void drawPart(Part* part, Model* appearance, int appearanceColour, bool scaled, int colour);
  void drawJoint(Joint* joint, Model* appearance, int appearanceColour, int colourIndex, int colour);
  void drawNeuron(Neuro* neuron);
  // Direction the connections of the neuron leave it in.
  Pt3D neuronAnchor(const Neuro* neuron) const;
  void drawAppearance(const Pt3D& origin, const Orient& frame, Model* appearance);
  void line3D(const Pt3D& a, const Pt3D& b);
  int fadeAt(const Pt3D& p);
  void setCurrentColor(int index, int fade);
  void setCurrentColorAt(int index, const Pt3D& p) { setCurrentColor(index, fadeAt(p)); }
  void drawCollectedLines();
  // Each collected line that lies above the ground, along the ground below it.
  void drawShadows();
  // A short stroke of random length on the water over each collected line that reaches below it.
  void drawRipples();

  int neuronLevel = 0;  // 0 no neurons, 1 neurons, 2 neurons and their connections
  int neuronColorIndex = kNeuron, effectorColorIndex = kMuscle, sensorColorIndex = kReceptor;
  int selectionColorIndex = kSelection1;
  int creatureColorIndex = kCreature;
  bool selectionThick = false;
  static constexpr double kNoWater = -999;  // this or below: no water
  ZyloSurface* ground = nullptr;  // borrowed; null: no ground, no shadows
  double waterLevel = kNoWater;
  double groundOffset = 0;  // added to the ground height for shadows

 private:
  struct ToolkitLine {
    Pt3D a, b;
    int32_t color;  // 0xBBGGRR
  };
  // Current colour of an element: selection, caller's, appearance's or table entry.
  void chooseColor(int flags, int fade, int colour, int appearanceColour);
  void applyRgb(int rgb, int fade);
  const struct WireframeStyle* lookup(const char* prefix, const SString& styleName) const;

  std::vector<ToolkitLine> collected;
  int current[3] = {0, 0, 0};
  bool collecting = false;
};
