// viewer/style/ssg_zylo_object.cpp - ssgZyloObject, the scene-graph root of one visual model: updates it before it is drawn and tints it.
#include "viewer/style/ssg_zylo_object.h"

#include "sim/physics/mech_object.h"
#include "sim/physics/mech_world.h"
#include "sim/physics/physics_engine_factory.h"
#include "sim/world/zylo_surface.h"
#include "viewer/style/geom_builder.h"
#include "viewer/style/visual_model.h"
#include "viewer/style/zylo_shadows.h"
#include <GL/gl.h>

namespace {

// The plain colours of light 0. cull puts them back after a tinted model, so the tint does not
// carry over to what is drawn next.
const GLfloat DEFAULT_AMBIENT[4] = {0.2f, 0.2f, 0.2f, 1};
const GLfloat DEFAULT_DIFFUSE[4] = {1, 1, 1, 1};

// The ground the shadows fall on: the body's world's first surface, when it has heights.
ZyloSurface* groundOf(const MechObject& body) {
  // The world pointer is tested before it is used, and a world without surfaces has no ground. The
  // cast below gives null for a first surface of another type, and then no shadows are drawn.
  if (!body.world || body.world->getSurfaceCount() == 0) return nullptr;
  return dynamic_cast<ZyloSurface*>(body.world->getSurface(0));
}

// m: the camera's matrix, as the creatures sit untransformed in world coordinates.
void drawShadows(VisualModel& vm, const MechObject& body, sgMat4 m) {
  // Both factors multiply every single shadow size below, so with neither above zero the work is
  // skipped.
  if (vm.partshadow <= 0 && vm.jointshadow <= 0) return;
  ZyloSurface* surface = vm.surface ? vm.surface : groundOf(body);
  if (!surface) return;
  // Only a surface of a world that runs ODE has its bodies resting right on it.
  const bool odeWorld = !vm.surface && body.world->getEngineNumber() == PhysicsEngineFactory::ENGINE_ODE;
  // The ground is read 0.2 lower unless the body's own ODE world supplies it: a height of 1.0
  // becomes 0.8. A surface set on the visual model also takes the lower reading, and body.world is
  // then not touched, so it may be null there.
  const double offset = odeWorld ? 0 : -0.2;
  const GroundHeight ground = [surface, offset](double x, double y) { return surface->getHeight(x, y) + offset; };
  const std::vector<ShadowQuad> quads =
      bodyShadows(body, [&vm](int i) { return vm.jointshadow * vm.getJointShadow(i); },
                  [&vm](int i) { return vm.partshadow * vm.getPartShadow(i); }, ground);
  if (quads.empty()) return;
  if (ssgSimpleState* state = vm.getBuilder().sprites.getShadowState()) state->apply();
  glMatrixMode(GL_MODELVIEW);
  glLoadMatrixf(m[0]);
  // Depth writes are off so that overlapping shadow quads do not hide one another; the depth test
  // itself is left as it was.
  glDepthMask(GL_FALSE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Negative values pull the quads towards the viewer in depth. Without this they would flicker
  // against the ground they lie on.
  glPolygonOffset(-3, -2);
  glBegin(GL_QUADS);
  for (const ShadowQuad& q : quads) {
    glColor4f(0, 0, 0, q.alpha);
    for (const ShadowCorner& c : q.corners) {
      glTexCoord2f(c.u, c.v);
      glVertex3d(c.x, c.y, c.z);
    }
  }
  glEnd();
  // The offset and the depth mask are global GL state, so both are put back for whatever is drawn
  // next.
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDepthMask(GL_TRUE);
}

}  // namespace

ssgZyloObject::ssgZyloObject(VisualModel* visualModel, MechObject* body, int32_t counter)
    : createdCounter(counter), visualModel(visualModel), body(body) {}

void ssgZyloObject::cull(sgFrustum* f, sgMat4 m, int test_needed) {
  if (!preTravTests(&test_needed, SSGTRAV_CULL)) return;
  const int result = cull_test(f, m, test_needed);
  // A model out of view leaves before update, so it costs no rebuilding and draws no shadow.
  if (result == SSG_OUTSIDE) return;
  bool tinted = false;
  if (visualModel) {
    // This comes before the colours are read and the children walked, so both see the model as it
    // is now.
    visualModel->update();
    const VisualModelColors& c = visualModel->colors;
    if (c.color != 0xFFFFFF || c.brightness != 1) {
      const GLfloat ambient[4] = {c.ambient[0], c.ambient[1], c.ambient[2], 1};
      const GLfloat diffuse[4] = {c.diffuse[0], c.diffuse[1], c.diffuse[2], 1};
      glLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
      glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
      tinted = true;
    }
  }
  // Children need their own frustum test only when this node is partly inside; a node wholly
  // inside passes 0 down.
  for (ssgEntity* e = getKid(0); e; e = getNextKid()) e->cull(f, m, result != SSG_INSIDE);
  if (tinted) {
    glLightfv(GL_LIGHT0, GL_AMBIENT, DEFAULT_AMBIENT);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, DEFAULT_DIFFUSE);
  }
  if (visualModel && body) drawShadows(*visualModel, *body, m);
  postTravTests(SSGTRAV_CULL);
}

void ssgZyloObject::recalcBSphere() {
  if (!body) {
    ssgBranch::recalcBSphere();
    return;
  }
  // The corners are read only after this call, so the sphere follows the body's present position.
  body->updateBoundingBox();
  // Extending keeps what is already there, so the sphere must be emptied first or it would still
  // cover the old place.
  emptyBSphere();
  sgBox box;
  box.empty();
  const sgVec3 low = {float(body->boxLow.x), float(body->boxLow.y), float(body->boxLow.z)};
  const sgVec3 high = {float(body->boxHigh.x), float(body->boxHigh.y), float(body->boxHigh.z)};
  box.extend(low);
  box.extend(high);
  extendBSphere(&box);
  // While this flag is set, the library calculates the sphere again at the next query.
  bsphere_is_invalid = FALSE;
}
