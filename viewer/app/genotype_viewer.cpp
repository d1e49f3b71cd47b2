// viewer/app/genotype_viewer.cpp - genotype viewer mode's objects, its "-v" parameters, the network window and the mouse order.
#include "viewer/app/genotype_viewer.h"

#include "model/geno.h"
#include "model/model.h"
#include "sim/camera/simple_camera.h"
#include "viewer/scene/canvas_drawing_overlay.h"
#include "viewer/scene/glut_canvas.h"
#include <plib/ssg.h>

namespace {

// 0xBBGGRR: red 0xCC, green 0xDD, blue 0xEE.
constexpr int32_t BACKGROUND = 0xEEDDCC;
constexpr int WINDOW_STYLE = DCanvasWindow::BORDER | DCanvasWindow::TITLE | DCanvasWindow::OPAQUE_BACKGROUND |
                             DCanvasWindow::RESIZABLE;

}  // namespace

GenotypeViewer::GenotypeViewer(const SString& styleName)
    : builder(&scripts.getCode(), &scripts.getVM(), SSGViewScene::getParamTable()),
      style(builder, loaderOptions, nullptr),
      scene(netConfig, builder, &view),
      overlay(group, scene) {
  factory.registerStandardImplementations();
  loaderOptions.textureLoader = &builder.textures;
  previousOptions = ssgGetCurrentOptions();
  ssgSetCurrentOptions(&loaderOptions);
  colors.setDefaults();
  root.setSize(GLUTCanvas::START_SIZE, GLUTCanvas::START_SIZE);
  overlay.setSize(GLUTCanvas::START_SIZE, GLUTCanvas::START_SIZE);
  scene.backcolor = BACKGROUND;
  // Drawn directly every frame (no display list), so they need no GL context to go.
  view.addOverlay(&root, nullptr, CanvasDrawingOverlay::FOREGROUND, false);
  view.addOverlay(&overlay, nullptr, CanvasDrawingOverlay::FOREGROUND, false);
  style.setStyle(styleName.len() > 0 ? styleName : SString("standard"));
}

GenotypeViewer::~GenotypeViewer() {
  hide();
  // The library must not keep options that go with this object.
  ssgSetCurrentOptions(previousOptions);
}

bool GenotypeViewer::setParameter(const char* text, int nameLength) {
  const SString value(text + nameLength + 1);
  for (ParamInterface* p : {static_cast<ParamInterface*>(&style.getList()), static_cast<ParamInterface*>(&scripts.world),
                            static_cast<ParamInterface*>(&scripts.ode)}) {
    const int field = p->findIdN(text, nameLength);
    if (field < 0) continue;
    p->set(field, value);
    return true;
  }
  return false;
}

int GenotypeViewer::show(const Geno& geno) {
  // The style's textures are read by the library's formats, which its set-up registers: otherwise the
  // library looks for them in the working folder and draws the surfaces without them.
  SSGLoaderExt::initSceneGraph();
  style.applySettings();
  shown = true;
  const int result = overlay.showGeno(&geno, true);
  SimpleCamera& camera = *scene.getCamera();
  camera.viewFrom(camera.getTarget() + Pt3D(-0.3, -0.3, 0.3));
  Model* model = overlay.getFinalModel();
  if (model && bodyView.setModel(model) == 0) bodyWindow = openWindow("Body", bodyView, bodyView, 75);
  if (model && model->getNeuroCount() > 0) {
    // The diagram follows the final model, which lives until the next show; the scene's copy changes with the phase.
    diagram.setModel(model);
    networkWindow = openWindow("Neural Net", diagram, diagram, 0);
  }
  return result;
}

std::unique_ptr<DCanvasWindow> GenotypeViewer::openWindow(const char* title, CanvasDrawing& client,
                                                          MouseInput& clientMouse, int topPercent) {
  auto window = std::make_unique<DCanvasWindow>(WINDOW_STYLE, title, &client, &clientMouse);
  DCanvasWindow& w = *window;
  w.background[0] = w.background[1] = w.background[2] = 255;
  w.background[3] = 128;
  w.x = 0;
  w.y = root.height * topPercent / 100;
  w.setSize(root.width / 4, root.height / 4);
  root.add(&w);
  return window;
}

void GenotypeViewer::hide() {
  // The empty scene is built by the style, whose textures need the scene graph that only show sets up.
  if (!shown) return;
  shown = false;
  for (std::unique_ptr<DCanvasWindow>* w : {&networkWindow, &bodyWindow}) {
    if (*w) root.remove(w->get());
    w->reset();
  }
  diagram.setModel(nullptr);
  bodyView.setModel(nullptr);
  overlay.showGeno(nullptr, false);
}

void GenotypeViewer::resized(int w, int h) {
  root.setSize(w, h);
  overlay.setSize(w, h);
}

int32_t GenotypeViewer::Mouse::mouseDown(int x, int y, int32_t flags) {
  taker = nullptr;
  for (MouseInput* input : {static_cast<MouseInput*>(&viewer.overlay), static_cast<MouseInput*>(&viewer.root),
                            static_cast<MouseInput*>(&viewer.scene.getRotator())}) {
    if (const int32_t taken = input->mouseDown(x, y, flags)) {
      taker = input;
      return taken;
    }
  }
  return 0;
}

void GenotypeViewer::Mouse::mouseUp(int x, int y, int32_t flags) {
  if (taker) taker->mouseUp(x, y, flags);
  taker = nullptr;
}

void GenotypeViewer::Mouse::mouseMove(int x, int y, int32_t flags) {
  if (taker) taker->mouseMove(x, y, flags);
}
