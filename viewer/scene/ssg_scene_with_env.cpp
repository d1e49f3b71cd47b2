// viewer/scene/ssg_scene_with_env.cpp - SSGSceneWithEnv, a scene-graph root that draws an environment node behind everything.
#include "viewer/scene/ssg_scene_with_env.h"

void SSGSceneWithEnv::cull(sgFrustum* f, sgMat4 m, int test_needed) {
  if (environment) {
    // The library's axis swap alone: the environment ignores the camera's translation and turn.
    sgMat4 fixed = {{1, 0, 0, 0}, {0, 0, -1, 0}, {0, 1, 0, 0}, {0, 0, 0, 1}};
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    environment->cull(f, fixed, false);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
  }
  ssgRoot::cull(f, m, test_needed);
}
