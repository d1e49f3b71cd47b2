// viewer/scene/gl_model_scene.cpp - GLModelScene: the creature, its visual model, the background and the camera framing them.
#include "viewer/scene/gl_model_scene.h"

#include "foundation/value/ext_value.h"
#include "model/model.h"
#include "sim/physics/mech_object.h"
#include "sim/population/creature.h"
#include "viewer/scene/ssg_view.h"
#include "viewer/style/geom_builder.h"
#include "viewer/style/ssg_zylo_object.h"
#include "viewer/style/visual_model.h"

namespace {
// The framed size is this much more than the box's diagonal, a margin around the body.
constexpr double FRAME_MARGIN = 1.2;
}  // namespace

GLModelScene::GLModelScene(NeuroNetConfig& netConfig, GeomBuilder& builder, SSGView* view)
    : netConfig(netConfig), builder(builder), backscene(new ssgBranch), rotator(&camera, view) {
  root.ref();  // a member: never deleted through the graph
  backscene->ref();
  backscene->setName("backscene");
  root.addKid(backscene);
  camera.setPosition(Pt3D(-1.5, 0, 0));
  camera.setRotation(Pt3D(0, 0, 0));
  camera.fitViewAngle(1);
  if (view) view->setScene(this);
}

GLModelScene::~GLModelScene() {
  // Views first, so none draws a half-destroyed scene.
  detachViews();
  clear();
  root.removeKid(backscene);
  ssgDeRefDelete(backscene);
  root.deRef();
}

Model* GLModelScene::getModel() { return creature ? &creature->getModel() : nullptr; }

void GLModelScene::clear() {
  backscene->removeAllKids();
  selection.setModel(nullptr);
  if (visualModel) {
    root.removeKid(visualModel->getRoot());
    visualModel.reset();
  }
  creature.reset();
}

int GLModelScene::setModel(Model* model) {
  clear();
  if (!model) {
    buildEmpty();
    refreshViews();
    return 0;
  }
  creature = std::make_unique<Creature>(netConfig, *model, nullptr);
  if (!creature->isValid()) {
    creature.reset();
    buildEmpty();
    return 1;
  }
  visualModel = std::make_unique<VisualModel>(builder, creature->getModel());
  visualModel->surface = &ground;
  root.addKid(visualModel->getRoot());
  selection.setModel(&creature->getModel());

  MechObject& body = *creature->getBody();
  body.updateBoundingBox();
  const Pt3D low = body.boxLow, high = body.boxHigh;
  const ExtValue corners[] = {ExtValue(low.x),  ExtValue(low.y),  ExtValue(low.z),
                              ExtValue(high.x), ExtValue(high.y), ExtValue(high.z)};
  buildBackground("modelviewer_build", corners, 6);
  camera.setTarget((low + high) * 0.5);
  camera.fitDistance(FRAME_MARGIN * (high - low).length());
  ground.setHeight(low.z + 0.2);
  refreshViews();
  return 0;
}

void GLModelScene::buildBackground(const char* function, const ExtValue* arguments, int count) {
  backscene->removeAllKids();
  builder.setRoot(backscene);
  void* previousScene = builder.scene.getSelected();
  builder.scene.select(static_cast<SSGViewScene*>(this));
  builder.launches.callLaunch(builder.launches.namedLaunch(SString(function)), arguments, count);
  builder.scene.select(previousScene);
  // The builder's node values hold references; none may keep the branch longer than the scene.
  builder.currentNode.setNull();
  builder.rootNode.setNull();
  builder.resetVertexBuilder();
}

void GLModelScene::buildEmpty() {
  buildBackground("modelviewer_build_empty", nullptr, 0);
  camera.setTarget(Pt3D(0, 0, 0));
  camera.fitDistance(EMPTY_SIZE);
}

