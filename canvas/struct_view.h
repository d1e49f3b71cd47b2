// canvas/struct_view.h - StructView, a canvas drawing of one model's body as a turning wireframe, with its selection.
//
// The view builds a Creature of its own from the model it is given, so the
// body has positions to draw; the Creature is only built, never simulated,
// and the group it is built in does not own it. The camera slowly turns by
// itself until the user drags it. The wheel zooms from the whole body
// (zoom 0) toward the box of the selected joints and neurons (zoom 1).
// Clicks select through the click selection; a click on nothing turns the
// camera.
#pragma once

#include <memory>

#include "canvas/model_click_selection.h"
#include "canvas/model_selection.h"
#include "canvas/model_view_interface_helper.h"
#include "canvas/ortho_projection.h"
#include "canvas/simple_cam_rotator.h"
#include "canvas/zylo_draw_toolkit_3d.h"
#include "foundation/param/param.h"
#include "sim/camera/mouse_input.h"
#include "sim/camera/simple_camera.h"

class Creature;
class LiveGroup;
class NeuroNetConfig;
struct ParamEntry;

class StructView : public ModelViewInterfaceHelper, public ZyloDrawToolkit3D, public MouseInput {
 public:
  // Neither is owned; both must outlive the view. Bodies are built with the
  // network settings and signal channels of the group's simulator.
  StructView(LiveGroup& group, const ColorValues* colors);
  // Where no simulator exists (a genotype viewer): bodies are built with
  // these settings and no signal channels. Not owned.
  StructView(LiveGroup& group, const ColorValues* colors, NeuroNetConfig& netConfig);
  ~StructView() override;

  // 1 (the view left empty) when no Creature can be built of the model.
  int setModel(Model* model) override;
  // The shown Creature's own copy, or null.
  Model* getModel() override;
  void animate() override;
  SelectInterface* getSelection() override { return &selection; }

  // 0 shows the whole body, 1 the selected elements; clamped to that range.
  void setZoom(double t);
  double getZoom() const { return zoom; }

  void draw() override;

  // The wheel zooms; otherwise a press selects, or turns the camera when it hits nothing.
  int32_t mouseDown(int x, int y, int32_t flags) override;
  void mouseMove(int x, int y, int32_t flags) override;
  void mouseUp(int x, int y, int32_t flags) override;

  SimpleCamera& getCamera() { return camera; }
  // Over "structview", targeting this view.
  Param& getParam() { return param; }
  static const ParamEntry* getParamTable();

 private:
  // Recomputes the selection's centre and size, when they are out of date.
  void updateSelectionBox();
  void onSelectionChanged();
  void requestRedraw();

  ModelClickSelection clickSelection;
  LiveGroup& group;
  NeuroNetConfig* ownNetConfig = nullptr;
  int blinkCounter = 0;
  SimpleCamera camera;
  SimpleCamRotator rotator;
  OrthoProjection orthoProjection;
  std::unique_ptr<Creature> creature;
  Pt3D bodyCentre;
  double bodySize = 0;
  Pt3D selectionCentre;
  double selectionSize = 0;
  double zoom = 0;
  bool selectionBoxValid = false;
  Param param;
  ModelSelection selection;
};
