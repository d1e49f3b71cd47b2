// viewer/scene/ssg_view.cpp - SSGView, a canvas drawing that renders one scene through one camera with the scene-graph library.
#include "viewer/scene/ssg_view.h"

#include "sim/camera/simple_camera.h"
#include "viewer/scene/ssg_view_scene.h"
#include "viewer/style/ssg_loader_ext.h"
#include <algorithm>
#include <cmath>

namespace {

// Counters wrap; a negative value after a positive one is newer.
bool isNewer(int32_t current, int32_t last) {
  // The second test catches the wrap: after 2147483647 comes -2147483648, which is smaller and yet
  // newer.
  return current > last || (last > 0 && current < 0);
}

// The library's own context from its initialisation: current again when a
// view's context goes, so that library calls never reach a deleted one.
ssgContext* libraryContext() {
  // The static is set by the first call and never again, so that call must come after the
  // library's initialisation and before a view makes its own context current; resize keeps this
  // order.
  static ssgContext* const initial = ssgGetCurrentContext();
  return initial;
}

}  // namespace

SSGView::SSGView(SimpleCamera* camera, SSGViewScene* scene) : camera(camera) {
  root.setName("ssgview.scene");
  transform.setName("ssgview.transform");
  // Our own reference: removing the transform from the root must not delete a member.
  transform.ref();
  root.addKid(&transform);
  sgVec3 zero = {0, 0, 0};
  transform.setTransform(zero);
  if (scene) setScene(scene);
}

SSGView::~SSGView() {
  setScene(nullptr);
  if (context && ssgGetCurrentContext() == context.get() && libraryContext()) libraryContext()->makeCurrent();
  context.reset();
  showEntity(nullptr);
  root.removeKid(&transform);
  // Only drops the count: the transform is a member, so the library must not delete it.
  transform.deRef();
}

void SSGView::setScene(SSGViewScene* newScene) {
  if (scene) {
    scene->removeView(this);
    root.environment = nullptr;
    // The old scene's entity may go with its scene.
    showEntity(nullptr);
  }
  scene = newScene;
  if (!scene) return;
  // One behind the scene's counter, so that the next render sees a change and fetches the root
  // entity. The subtraction is unsigned because the lowest counter value would overflow; it
  // becomes 2147483647, which isNewer then treats as a wrap.
  lastSceneCounter = static_cast<int32_t>(static_cast<uint32_t>(scene->changeCounter) - 1u);
  scene->addView(this);
  if (!camera) {
    camera = scene->getCamera();
    if (camera) lastCameraCounter = 0;
  }
}

bool SSGView::resize(int32_t w, int32_t h) {
  SSGLoaderExt::initSceneGraph();
  libraryContext();
  if (!context) {
    context = std::make_unique<ssgContext>();
    context->makeCurrent();
    glClearColor(1, 1, 1, 0);
    glEnable(GL_DEPTH_TEST);
    context->setFOV(60, 60);
    context->setNearFar(NEAR_AT_START, FAR_AT_START);
  }
  // At least 1, because setFieldOfView divides by the height and by the ratio.
  width = std::max<int32_t>(w, 1);
  height = std::max<int32_t>(h, 1);
  glViewport(0, 0, w, h);
  setFieldOfView();
  return true;
}

// The camera's angle applies to the longer side and the shorter one gets its share: at angle 60,
// 800 x 400 gives 60 by 30 degrees and 400 x 800 gives 30 by 60.
void SSGView::setFieldOfView() {
  if (!camera || !context) return;
  float angle = static_cast<float>(camera->getViewAngle());
  float ratio = static_cast<float>(width) / static_cast<float>(height);
  if (width < height)
    context->setFOV(angle * ratio, angle);
  else
    context->setFOV(angle, angle / ratio);
}

void SSGView::draw() {
  if (!clearFrame()) return;
  render();
  postDrawListeners.action(reinterpret_cast<intptr_t>(this));
}

bool SSGView::clearFrame() {
  if (!context) return false;
  context->makeCurrent();
  if (scene) scene->beforeDraw();
  // Red is in the lowest byte. Without a scene, -1 has all bits set and clears to white.
  int32_t color = scene ? scene->backcolor : -1;
  glClearColor(static_cast<float>(color & 255) / 255.0f, static_cast<float>((color >> 8) & 255) / 255.0f,
               static_cast<float>((color >> 16) & 255) / 255.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  return true;
}

// The order matters: fitNearFar needs the translation from synchronizeCamera and the entity from
// showEntity, and all must be settled before the library culls.
void SSGView::render() {
  synchronizeCamera();
  if (scene && isNewer(scene->changeCounter, lastSceneCounter)) {
    lastSceneCounter = scene->changeCounter;
    showEntity(scene->getRootEntity());
  }
  fitNearFar();
  root.environment = scene ? scene->updateEnvironment() : nullptr;
  glEnable(GL_NORMALIZE);
  ssgCullAndDraw(&root);
}

void SSGView::synchronizeCamera() {
  if (!camera) return;
  int32_t current = camera->changeCounter;
  if (current == lastCameraCounter) return;
  bool wrapped = lastCameraCounter > 0 && current < 0;
  bool changed[SimpleCamera::ASPECT_COUNT];
  bool any = false;
  for (int a = 0; a < SimpleCamera::ASPECT_COUNT; a++) {
    // An aspect is out of date if its stamp is above the last counter seen: with 7 seen, a stamp
    // of 8 counts and one of 7 does not. After a wrap the stamps can't be compared this way, so
    // everything is updated.
    changed[a] = wrapped || camera->changeStamps[a] > lastCameraCounter;
    any = any || changed[a];
  }
  lastCameraCounter = current;
  if (!any) return;
  Orient o = camera->getOrient();
  bool turned = changed[SimpleCamera::ORIENTATION] || changed[SimpleCamera::POSITION];
  if (turned || changed[SimpleCamera::TARGET]) {
    // With the view along x, distance 50 and target (10, 0, 0), the world moves by 40, which puts
    // the target 50 ahead of the eye at the origin.
    Pt3D t = o.x * camera->getDistance() - camera->getTarget();
    sgSetVec3(translation, static_cast<float>(t.x), static_cast<float>(t.y), static_cast<float>(t.z));
    transform.setTransform(translation);
  }
  if (changed[SimpleCamera::VIEW_ANGLE]) setFieldOfView();
  if (turned) {
    // The library's camera looks along its second axis with the third one up.
    auto f = [](double v) { return static_cast<float>(v); };
    sgMat4 m = {{f(-o.y.x), f(-o.y.y), f(-o.y.z), 0},
                {f(o.x.x), f(o.x.y), f(o.x.z), 0},
                {f(o.z.x), f(o.z.y), f(o.z.z), 0},
                {0, 0, 0, 1}};
    context->setCamera(m);
  }
}

void SSGView::showEntity(ssgEntity* entity) {
  ssgEntity* old = transform.getNumKids() > 0 ? transform.getKid(0) : nullptr;
  if (old == entity) return;
  // The new entity is referenced before the old one is let go, so it survives even if it was held
  // only by the old one. This reference is the view's own, beside the one addKid takes.
  if (entity) entity->ref();
  transform.removeAllKids();
  if (old) ssgDeRefDelete(old);
  if (entity) transform.addKid(entity);
}

void SSGView::fitNearFar() {
  ssgEntity* entity = transform.getNumKids() > 0 ? transform.getKid(0) : nullptr;
  if (!entity) return;
  sgSphere* sphere = entity->getBSphere();
  float radius = sphere->getRadius();
  // Written this way round, the test also turns away a radius that is not a number, along with
  // empty spheres.
  if (!(radius > 0)) return;
  sgVec3 centre;
  sgAddVec3(centre, sphere->getCenter(), translation);
  float distance = sgLengthVec3(centre);
  // The two ranges don't overlap, so near stays below far. Distance 20 and radius 100 give 0.5 and
  // 120; distance 300 and radius 50 give 17 and 350.
  context->setNearFar(std::clamp(distance - radius, 0.5f, 17.0f), std::clamp(distance + radius, 35.0f, 10000.0f));
}
