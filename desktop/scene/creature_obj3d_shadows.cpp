// desktop/scene/creature_obj3d_shadows.cpp - CreatureObj3D's draw: the body, then soft shadows on the ground under it.
#include "desktop/scene/creature_obj3d.h"

#include "desktop/render/gl/glc_target.h"
#include "desktop/scene/body_shadows.h"
#include "desktop/scene/visual_style.h"
#include "sim/physics/mech_object.h"
#include "sim/physics/mech_world.h"
#include "sim/physics/physics_engine_factory.h"
#include "sim/world/zylo_surface.h"

namespace {

// The height shadows lie at: the ground's, lowered under Kinetrel, whose parts rest below it.
struct ShadowGround {
  explicit ShadowGround(MechWorld& world)
      : ground(dynamic_cast<ZyloSurface*>(world.getSurface(0))),
        offset(world.getEngineNumber() == PhysicsEngineFactory::ENGINE_KINETREL ? -0.15 : 0) {}
  double at(const Pt3D& p) const { return (ground ? ground->getHeight(p.x, p.y) : 0) + offset; }

  ZyloSurface* ground;
  double offset;
};

CMaterial* shadowMaterial(VisualStyle& style) {
  // Made at the first shadow drawn in a style and kept there, so all bodies of that style use one
  // material.
  if (!style.shadowMaterial) {
    auto* material = new CMaterial;
    material->shininess = 0;
    material->setTexture(0, "softshadow", 0);
    material->lighting = false;
    style.shadowMaterial = CountedRef<CMaterial>::adopt(material);
  }
  return style.shadowMaterial.get();
}

void drawQuad(GLCTarget& gl, const ShadowQuad& quad) {
  // The pairs run round the square, so quad.corners must go round in the same order for the
  // triangle fan to cover it.
  static const float texCoords[8] = {0, 0, 0, 1, 1, 1, 1, 0};
  gl.color4f(0, 0, 0, quad.alpha);
  gl.vertexPointer(3, GL_FLOAT, 0, quad.corners);
  gl.texCoordPointer(2, GL_FLOAT, 0, texCoords);
  gl.drawArrays(GL_TRIANGLE_FAN, 0, 4);
}

}  // namespace

void CreatureObj3D::draw() {
  INode3D::draw();
  if (partShadowSize > 0 || stickShadowSize > 0) drawShadows();
}

void CreatureObj3D::drawShadows() {
  // ShadowGround asks for surface 0 without checking, so a world with no surfaces has to be turned
  // away here.
  if (!body || !style || !body->world || body->world->getSurfaceCount() == 0) return;
  const ShadowGround ground(*body->world);
  GLCTarget& gl = GLCTarget::instance();
  CMaterial::apply(shadowMaterial(*style));
  // With depth writes off, overlapping shadows do not hide one another.
  gl.depthMask(GL_FALSE);
  gl.polygonOffset(0, 1.0f);
  gl.enable(GL_POLYGON_OFFSET_FILL);
  gl.enableClientState(GL_VERTEX_ARRAY);
  gl.enableClientState(GL_TEXTURE_COORD_ARRAY);
  // A colour array left enabled would override the single colour that drawQuad sets for each
  // shadow.
  gl.disableClientState(GL_COLOR_ARRAY);
  gl.disableClientState(GL_NORMAL_ARRAY);
  ShadowQuad quad;
  if (stickShadowSize > 0)
    for (int i = 0; i < body->getJointCount(); i++) {
      const MechJoint& joint = *body->getJoint(i);
      const Pt3D& p = joint.part1->pos;
      const Pt3D& q = joint.part2->pos;
      // quad is reused for every shadow and is drawn only when the helper answers true.
      if (stickShadow(p, ground.at(p), q, ground.at(q), stickShadowSize, quad)) drawQuad(gl, quad);
    }
  if (partShadowSize > 0)
    for (int i = 0; i < body->getPartCount(); i++) {
      const Pt3D& p = body->getPart(i)->pos;
      if (partShadow(p, ground.at(p), partShadowSize, quad)) drawQuad(gl, quad);
    }
  gl.disable(GL_POLYGON_OFFSET_FILL);
  // Left off, this would keep whatever is drawn next out of the depth buffer.
  gl.depthMask(GL_TRUE);
}
