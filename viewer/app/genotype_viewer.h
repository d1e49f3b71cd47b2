// viewer/app/genotype_viewer.h - GenotypeViewer, the objects of genotype viewer mode: one genotype as a turnable model, its phases and its network.
//
// No simulator exists in this mode: the style scripts run on a machine and a
// code of their own (GenotypeViewerScripts), which see "World", "ODE", "WorldMap" and
// "Simulator" besides the style's. The 3D view shows the model scene; over it
// lie the phase slider and the root canvas with the "Body" and "Neural Net" windows.
// Presses go to the slider, then the root canvas, then the camera rotator.
// Create before the GLUT window, with the loader options made current.
#pragma once

#include "canvas/canvas_window_container.h"
#include "canvas/color_defs.h"
#include "canvas/dcanvas_window.h"
#include "canvas/neuro_diagram.h"
#include "canvas/selection_group.h"
#include "canvas/struct_view.h"
#include "neuro/neuro_factory.h"
#include "neuro/neuro_net_config.h"
#include "sim/population/live_group.h"
#include "sim/camera/mouse_input.h"
#include "viewer/app/checkpoints_overlay_for_gl_model_scene.h"
#include "viewer/app/genotype_viewer_scripts.h"
#include "viewer/scene/gl_model_scene.h"
#include "viewer/scene/ssg_view_ext.h"
#include "viewer/style/geom_builder.h"
#include "viewer/style/ssg_loader_ext.h"
#include "viewer/style/visual_style.h"
#include <cstdint>
#include <memory>

class Geno;
class ssgLoaderOptions;

class GenotypeViewer {
 public:
  // Loads the style (empty: "standard") over a light blue-grey background.
  explicit GenotypeViewer(const SString& styleName);
  ~GenotypeViewer();
  GenotypeViewer(const GenotypeViewer&) = delete;
  GenotypeViewer& operator=(const GenotypeViewer&) = delete;

  // "NAME=VALUE" set on the style, "World" or "ODE", the first that has NAME;
  // false when none has it.
  bool setParameter(const char* text, int nameLength);
  // Shows the genotype with its phases, and its network when it has neurons. The view's answer.
  // Needs the GL context: the scene graph is set up here at the latest.
  int show(const Geno& geno);
  // Shows nothing after a show; the network window goes.
  void hide();
  // The view and the canvases over it take the window's size.
  void resized(int w, int h);

  SSGView& getView() { return view; }
  MouseInput& getMouse() { return mouse; }
  GLModelScene& getScene() { return scene; }
  CheckpointsOverlayForGLModelScene& getOverlay() { return overlay; }
  CanvasWindowContainer& getRoot() { return root; }
  VisualStyle& getStyle() { return style; }
  bool isNetworkShown() const { return networkWindow != nullptr; }
  bool isBodyShown() const { return bodyWindow != nullptr; }
  StructView& getBodyView() { return bodyView; }

 private:
  // A window of the root canvas in the genotype viewer's look: the left edge, a quarter of the root each way.
  std::unique_ptr<DCanvasWindow> openWindow(const char* title, CanvasDrawing& client, MouseInput& clientMouse,
                                            int topPercent);

  // The slider, the root canvas, the rotator: the first to take a press gets its drag.
  class Mouse : public MouseInput {
   public:
    explicit Mouse(GenotypeViewer& viewer) : viewer(viewer) {}
    int32_t mouseDown(int x, int y, int32_t flags) override;
    void mouseUp(int x, int y, int32_t flags) override;
    void mouseMove(int x, int y, int32_t flags) override;

   private:
    GenotypeViewer& viewer;
    MouseInput* taker = nullptr;
  };

  GenotypeViewerScripts scripts;
  GeomBuilder builder;
  SSGLoaderExt loaderOptions;
  ssgLoaderOptions* previousOptions = nullptr;  // made current again at the end
  VisualStyle style;
  // Draws the root canvas and then the slider over the body; the mouse goes through Mouse instead.
  SSGViewExt view;
  ColorDefs colors;
  NeuroDiagram diagram{&colors};
  NeuroFactory factory;
  NeuroNetConfig netConfig{&factory};
  GLModelScene scene;
  SelectionGroup group;
  CheckpointsOverlayForGLModelScene overlay;
  CanvasWindowContainer root;
  std::unique_ptr<DCanvasWindow> networkWindow;
  LiveGroup bodyGroup;  // the body view builds its creature here; no simulator owns it
  StructView bodyView{bodyGroup, &colors, netConfig};
  std::unique_ptr<DCanvasWindow> bodyWindow;
  bool shown = false;  // a genotype is shown, from show until hide
  Mouse mouse{*this};
};
