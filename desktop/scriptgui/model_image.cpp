// desktop/scriptgui/model_image.cpp - ModelImage: building the shown body, its grid and diagram, the camera, selection and drawing.
#include "desktop/scriptgui/model_image.h"

#include "canvas/color_defs.h"
#include "canvas/neuro_diagram.h"
#include "desktop/base/app_clock.h"
#include "desktop/gui/core/gui_call_queues.h"
#include "desktop/gui/core/gui_method_callback.h"
#include "desktop/scene/c_material.h"
#include "desktop/scene/c_mesh.h"
#include "desktop/scene/c_mesh_node3d.h"
#include "desktop/scene/creature_obj3d.h"
#include "desktop/scene/inode3d_canvas.h"
#include "desktop/scriptgui/obj3d.h"
#include "desktop/scriptgui/script_gui_element.h"
#include "model/geno.h"
#include "script/classes/xyz_object.h"
#include "sim/physics/mech_object.h"
#include "sim/population/creature.h"
#include "sim/simulator/simulator.h"
#include <GL/gl.h>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace {

// Both edges are included, so the ten lines sit at 0, 1/9, 2/9 and so on up to 1.
constexpr int GRID_LINES = 10;  // in each direction across the unit square
constexpr uint8_t GRID_SHADE = 128;

// The diagrams' colours: the defaults with a bright network, prepared once.
const ColorValues& diagramColors() {
  // Static because the diagram is given the address of these colours and goes on using it. The
  // defaults are set first, or they would overwrite the bright network colours.
  static const ColorDefs colors = [] {
    ColorDefs c;
    c.setDefaults();
    c.cdef_nneu = 0xFFFFFF;
    c.cdef_nlink = 0xFF8888;
    c.cdef_nlab = 0x88FF88;
    c.cdef_nsel = 0x00FF00;
    return c;
  }();
  return colors;
}

// T(centre of the box's base) x S(scale): what the grid and the diagram start from.
Matrix4 underBox(const Pt3D& lo, const Pt3D& size, float scale) {
  // The scale is applied to a point before the translation. Shifts that callers add afterwards are
  // therefore in scaled units: with scale 5, a shift of -0.5 moves by 2.5. A box at (0, 0, 1) of
  // size (4, 2, 3) puts the origin at (2, 1, 1).
  Matrix4 m;
  m.translate(Vec3f{float(lo.x + size.x / 2), float(lo.y + size.y / 2), float(lo.z)});
  m.scale(Vec3f{scale, scale, scale});
  return m;
}

}  // namespace

// The base class takes in the new selection first, so the marks are built from the current state.
// The owner is told through the call queue, not from inside the selection change. Both pointers
// can be null while the view is being set up or emptied.
void ModelImage::Selection::selectionChanged(const MultiRange& newSelection) {
  ModelSelection::selectionChanged(newSelection);
  if (view.body) view.body->buildSelectionMarks();
  if (view.reportCallback) guiCallLater(view.reportCallback);
}

// The camera, feedback and selections are linked before any model exists; setGenotype and
// setObjectNode fill the view later. The view keeps its creation reference of input besides the
// one addChild takes, and gives it up in the destructor.
ModelImage::ModelImage(VisualStyle* visualStyle, Simulator* simulator)
    : visualStyle(visualStyle), simulator(simulator), input(new VUserInput) {
  trackball.setSpin(Pt3D(0, 0, INITIAL_SPIN));
  feedback.setFeedbackProjection(&projection);
  selectionGroup.addSelection(&selection);
  root = new INode3D;
  input->target = &clickSelection;
  input->anchorFactor[2] = input->anchorFactor[3] = 1;
  input->anchored = true;
  laysOutChildren = true;
  addChild(input);
  reportCallback = GUIMethodCallback<ModelImage>::make(this, &ModelImage::reportSelection);
  camera = &trackball;
}

// Grid and diagram go first, while the root and the selection group they hang on still exist.
// release() then takes the script node out of the root, so that deleting the root cannot reach it.
// Queued reports are cancelled because they would call into a destroyed view.
ModelImage::~ModelImage() {
  setGrid(false);
  setNetwork(false);
  release();
  guiCancelCalls(this);
  reportCallback = GUICallbackRef();
  delete root;
  root = nullptr;
  input->decref();
}

// The owner's callback is read when the deferred call runs, so one replaced or cleared in the
// meantime is respected.
void ModelImage::reportSelection(const GUICallbackArg& arg, intptr_t) {
  if (selectionChanged) selectionChanged->call(arg);
}

// An empty weak pointer also counts as expired, so this covers both no object and an object that
// has been freed.
INode3D* ModelImage::getObjectNode() const { return objectLife.expired() ? nullptr : objectNode; }

Model* ModelImage::getModel() { return creature ? &creature->getModel() : nullptr; }

void ModelImage::release() {
  lastTime = 0;
  // The diagram and the selections let go of the model here, before the creature that owns it is
  // destroyed below.
  if (diagram) diagram->setModel(nullptr);
  selection.clearSelection(false);
  selection.setModel(nullptr);
  selectionGroup.setModel(nullptr);
  delete body;  // before the creature whose mechanical body it reads
  body = nullptr;
  creature.reset();
  // A script may have moved the node to another tree meanwhile, so it is detached only if it still
  // hangs under this root.
  if (INode3D* node = getObjectNode(); node && node->getParent() == root) root->removeChild(node);
  objectNode = nullptr;
  objectLife.reset();
  // Dropped last: if this was the node's last script handle, a node without a parent is freed with
  // it, so it must have left the root by then.
  objectHandle.reset();
}

// The answer depends on the creature alone: a valid creature whose body could not be built still
// returns 0.
int ModelImage::setGeno(const Geno* geno) {
  if (geno)
    setGenotype(*geno);
  else
    release();
  return creature ? 0 : -1;
}

void ModelImage::setGenotype(const Geno& geno) {
  release();
  if (simulator && visualStyle) {
    // Not simulated: no brain and no uid taken from the real creatures' numbers.
    creature = std::make_unique<Creature>(simulator->getNeuroNetConfig(), geno, mappingFlag,
                                          &simulator->getSignalChannels(), true, 0, 0, false);
    // An invalid creature is treated as none, which leaves the view empty and makes setGeno return
    // -1.
    if (!creature->isValid()) creature.reset();
  }
  if (creature) {
    Model& model = creature->getModel();
    selection.setModel(&model);
    selectionGroup.setModel(&model);
    body = new CreatureObj3D(visualStyle);
    // buildBody reads the mechanical body, so the pointer has to be set before it. If building
    // fails the creature is kept, and the camera, grid and diagram still follow its box.
    body->body = creature->getBody();
    if (body->buildBody()) {
      body->prepare();
      root->addChild(body);
    } else {
      delete body;
      body = nullptr;
    }
    MechObject* mech = creature->getBody();
    mech->updateBoundingBox();
    const Pt3D lo = mech->boxLow, hi = mech->boxHigh;
    trackball.setTarget((lo + hi) * 0.5);
    const Pt3D diagonal = hi - lo;
    const double d = std::sqrt(diagonal.x * diagonal.x + diagonal.y * diagonal.y + diagonal.z * diagonal.z);
    // With a box diagonal of 2 the distance is 1.601. The near plane would come to 0.001 and is
    // raised to 0.1, and the far plane becomes 3.1. The distance is read back from the trackball,
    // so the planes follow the value it really holds.
    trackball.setDistance(0.8 * d + 0.001);
    const double near = trackball.getDistance() - 0.8 * d;
    nearPlane = float(near > 0.1 ? near : 0.1);
    farPlane = float(nearPlane + 1.5 * d);
  }
  // Also run without a creature, since these calls are what hides the old grid and diagram.
  placeGrid();
  updateDiagram();
  invalidate();
}

void ModelImage::setObjectNode(INode3D* node) {
  release();
  if (node) {
    // The view holds a handle like a script's, so the node is not freed when the scripts drop
    // theirs. The lifetime tells when a script deletes it all the same.
    objectHandle = Obj3D::newObject(node);
    objectLife = node->lifetime();
    objectNode = node;
    // Taken from whatever tree held it: the scripts' to change or free, unlike the rest of the root.
    node->ownedByScripts = true;
    root->addChild(node);
    // Read only after addChild, because world bounds depend on the parent.
    const BoundingSphere& bounds = node->getWorldBounds();  // in the root's frame
    trackball.setTarget(Pt3D(bounds.centre.x, bounds.centre.y, bounds.centre.z));
    trackball.setDistance(2 * bounds.radius * 0.8 + 0.001);
  }
  placeGrid();
  updateDiagram();
  invalidate();
}

void ModelImage::useGenotypeMapping(bool on) {
  if (on == mappingFlag) return;
  mappingFlag = on;
  if (creature) {
    // A copy is needed: setGenotype releases the creature, and its genotype with it, before
    // building the new one.
    const Geno geno = creature->getGeno();
    setGenotype(geno);
  }
}

// --- grid ---

void ModelImage::setGrid(bool on) {
  if (on && !grid) {
    auto* mesh = new CMesh;
    mesh->primitive = GL_LINES;
    for (int i = 0; i < GRID_LINES; i++) {
      const float x = float(i) / (GRID_LINES - 1);
      // Each step adds two segments, one along each axis, so the ten steps give 20 lines from 40
      // vertices.
      mesh->positions.insert(mesh->positions.end(), {{x, 0, 0}, {x, 1, 0}, {0, x, 0}, {1, x, 0}});
    }
    auto* material = new CMaterial;
    std::fill(material->color, material->color + 4, GRID_SHADE);
    material->lighting = false;
    grid = new CMeshNode3D(mesh, material);
    mesh->decref();
    material->decref();
    grid->noCull = true;
    root->addChild(grid);
    placeGrid();
  } else if (!on && grid) {
    delete grid;  // leaves the root
    grid = nullptr;
  }
}

// The grid belongs to a creature's box, so it is hidden while a script object or nothing is shown.
void ModelImage::placeGrid() {
  if (!grid) return;
  grid->visible = creature != nullptr;
  if (!creature) return;
  MechObject* mech = creature->getBody();
  mech->updateBoundingBox();
  const Pt3D lo = mech->boxLow, s = mech->boxHigh - mech->boxLow;
  // The square's side is the diagonal of the box's base, so a 3 by 4 base gets a side of 5. The
  // shift below then centres the unit square, which starts at a corner.
  Matrix4 m = underBox(lo, s, float(std::sqrt(s.x * s.x + s.y * s.y)));
  m.translate(Vec3f{-0.5f, -0.5f, 0});
  grid->setTransform(m);
}

// --- network diagram ---

void ModelImage::setNetwork(bool on) {
  if (on && !diagram) {
    diagram = std::make_unique<NeuroDiagram>(&diagramColors());
    diagram->resize(DIAGRAM_SIZE, DIAGRAM_SIZE);
    diagramNode = new INode3DCanvas(diagram.get());
    root->addChild(diagramNode);
    diagramScale = 0;
    updateDiagram();
    selectionGroup.addSelection(&diagram->selection);
  } else if (!on && diagram) {
    // The group must forget the diagram's selection before the diagram is freed, and the node goes
    // before the drawing it points to.
    selectionGroup.removeSelection(&diagram->selection);
    delete diagramNode;  // leaves the root and unlinks the drawing
    diagramNode = nullptr;
    diagram.reset();
    diagramScale = 0;
  }
}

void ModelImage::updateDiagram() {
  if (!diagram) return;
  const bool shown = creature && creature->getModel().getNeuroCount() > 0;
  diagram->setModel(shown ? &creature->getModel() : nullptr);
  // The layout below reads the creature, so it runs only when there is one with neurons.
  diagramNode->visible = shown;
  if (shown) layoutDiagramNode();
}

// Until the drawing exists the height counts as 1. renderGL compares this value with the one last
// used and lays the node out again once they differ.
float ModelImage::diagramTextHeight() const {
  CanvasDrawing_Impl* drawing = diagram->drawingImpl();
  return drawing ? float(drawing->textHeight()) : 1.0f;
}

void ModelImage::layoutDiagramNode() {
  diagramNode->invalidateBounds();
  const float k = diagramTextHeight();
  diagramScale = k;
  const CanvasPoint content = diagram->scrollManager().contentSize();
  // Content of 80 by 40 with a text height of 16 gives 160 by 80 pixels. The minimum of 1 keeps an
  // empty diagram from a zero size and from the division by zero below.
  const int w = std::max(1, int(content.x * k / 8)), h = std::max(1, int(content.y * k / 8));
  diagram->resize(w, h);
  MechObject* mech = creature->getBody();
  mech->updateBoundingBox();
  const Pt3D lo = mech->boxLow, s = mech->boxHigh - mech->boxLow;
  // Fits the longer pixel side to the longer side of the box: 160 pixels over a side of 4 give
  // 0.025 per pixel.
  const float t = float(std::max(s.x, s.y) / std::max(w, h));
  // The steps act on a point from the last to the first. For 160 by 80, pixel (0, 0) moves to (0,
  // -80), the half turn takes it to (0, 80), and centring puts it at (-80, 40). The rows thus run
  // downwards from the far edge.
  Matrix4 m = underBox(lo, s, t);
  m.translate(Vec3f{float(-(w / 2)), float(-(h / 2)), 0});
  m.rotate(std::numbers::pi_v<float>, Vec3f{1, 0, 0});
  m.translate(Vec3f{0, float(-h), 0});
  diagramNode->setTransform(m);
}

// --- selection ---

int ModelImage::selectedPart() {
  if (!creature) return -1;
  // A copy, as toPartIndexes rewrites the range it is given and the real selection has to stay as
  // it is.
  MultiRange parts = selection.getSelection();
  selection.toPartIndexes(parts);
  return parts.isEmpty() ? -1 : parts.getRange(0).begin;
}

void ModelImage::selectPart(int index) {
  if (!creature) return;
  // Selection codes for parts are offset by kPartCode; a range with equal ends picks exactly one.
  const int code = SelectInterface::kPartCode + index;
  selection.select(MultiRange(code, code), true);
}

// --- drawing ---

void ModelImage::renderGL() {
  if (!showsSomething()) return;
  const float now = appElapsedTime();
  trackball.spinStep(now - lastTime);
  lastTime = now;
  // The text height can change after the diagram was laid out, and its size in pixels depends on
  // it.
  if (creature && diagramNode && diagramNode->visible && diagramTextHeight() != diagramScale) layoutDiagramNode();
  View3DF::renderGL();
}

void ModelImage::sizeChanged() {
  viewportWidth = int(getWidth());
  viewportHeight = int(getHeight());
  trackball.setViewSize(viewportWidth, viewportHeight);
  View3DF::sizeChanged();
}

bool ModelImage::projectToScreen(const ExtValue& value, const ExtValue& point, ExtValue& result) {
  // asObject is called only once the type is known to be an object. The class name is compared
  // here so that another kind of value returns false and leaves the message to the caller.
  if (value.getType() != TypeObject || std::strcmp(value.asObject().getClassName(), "GUIElement") != 0) return false;
  ScriptGUIElement* element = ScriptGUIElement::fromValue(value);
  auto* view = element && element->kind == ScriptGUIElement::MODEL ? dynamic_cast<ModelImage*>(element->control)
                                                                     : nullptr;
  if (!view) return false;
  // From here on the value counts as a model viewer, so the answer is true. A bad point, an empty
  // view or a failed projection shows as null in the result instead.
  result.setNull();
  const Pt3D_Ext* p = Pt3D_Ext::fromObject(point);
  INode3D* shown = view->body ? static_cast<INode3D*>(view->body) : view->getObjectNode();
  int screen[2];
  if (p && view->showsSomething() && view->project3D(shown, p->point, screen))
    result.setObject(Pt3D_Ext::newObject(Pt3D(screen[0], screen[1], 0)));
  return true;
}
