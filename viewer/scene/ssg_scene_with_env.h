// viewer/scene/ssg_scene_with_env.h - SSGSceneWithEnv, a scene-graph root that draws an environment node behind everything.
#pragma once

#include <plib/ssg.h>

class SSGSceneWithEnv : public ssgRoot {
 public:
  // The environment first, with a fixed matrix, without depth test or depth
  // writes and without bounding tests; then the root's own children.
  void cull(sgFrustum* f, sgMat4 m, int test_needed) override;

  ssgEntity* environment = nullptr;  // not owned; null: none
};
