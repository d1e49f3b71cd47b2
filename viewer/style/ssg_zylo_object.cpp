// viewer/style/ssg_zylo_object.cpp - ssgZyloObject, the scene-graph root of one visual model: updates it before it is drawn and tints it.
#include "viewer/style/ssg_zylo_object.h"

#include "sim/physics/mech_object.h"
#include "viewer/style/visual_model.h"
#include <GL/gl.h>

namespace {

const GLfloat DEFAULT_AMBIENT[4] = {0.2f, 0.2f, 0.2f, 1};
const GLfloat DEFAULT_DIFFUSE[4] = {1, 1, 1, 1};

}  // namespace

ssgZyloObject::ssgZyloObject(VisualModel* visualModel, MechObject* body, int32_t counter)
    : createdCounter(counter), visualModel(visualModel), body(body) {}

void ssgZyloObject::cull(sgFrustum* f, sgMat4 m, int test_needed) {
  if (!preTravTests(&test_needed, SSGTRAV_CULL)) return;
  const int result = cull_test(f, m, test_needed);
  if (result == SSG_OUTSIDE) return;
  bool tinted = false;
  if (visualModel) {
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
  for (ssgEntity* e = getKid(0); e; e = getNextKid()) e->cull(f, m, result != SSG_INSIDE);
  if (tinted) {
    glLightfv(GL_LIGHT0, GL_AMBIENT, DEFAULT_AMBIENT);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, DEFAULT_DIFFUSE);
  }
  postTravTests(SSGTRAV_CULL);
}

void ssgZyloObject::recalcBSphere() {
  if (!body) {
    ssgBranch::recalcBSphere();
    return;
  }
  body->updateBoundingBox();
  emptyBSphere();
  sgBox box;
  box.empty();
  const sgVec3 low = {float(body->boxLow.x), float(body->boxLow.y), float(body->boxLow.z)};
  const sgVec3 high = {float(body->boxHigh.x), float(body->boxHigh.y), float(body->boxHigh.z)};
  box.extend(low);
  box.extend(high);
  extendBSphere(&box);
  bsphere_is_invalid = FALSE;
}
