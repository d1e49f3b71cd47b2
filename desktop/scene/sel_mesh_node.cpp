// desktop/scene/sel_mesh_node.cpp - SelMeshNode, the blinking, scrolling selection mark.
#include "desktop/scene/sel_mesh_node.h"

#include "desktop/render/gl/glc_target.h"
#include "desktop/scene/render_pass.h"
#include <cmath>

// The phase repeats every 5 units of t and blinks ten times in it: t = 0.3 gives 0.06, shown; t =
// 0.6 gives 0.12, then 0.02, hidden.
bool SelMeshNode::shownAt(float t) { return std::fmod(std::fmod(t * 0.2, 1.0), 0.1) >= 0.05; }

void SelMeshNode::draw() {
  RenderPass* pass = RenderPass::current();
  if (!pass || !shownAt(pass->frameTime)) return;
  const float x = float(std::fmod(pass->frameTime * 0.2, 1.0));
  GLCTarget& gl = GLCTarget::instance();
  gl.matrixMode(GL_TEXTURE);
  gl.loadIdentity();
  gl.translatef(x, 0, 0);
  gl.matrixMode(GL_MODELVIEW);
  CMeshNode3D::draw();
  // Resets the texture matrix, or later textured draws would scroll too.
  gl.matrixMode(GL_TEXTURE);
  gl.loadIdentity();
  gl.matrixMode(GL_MODELVIEW);
}
