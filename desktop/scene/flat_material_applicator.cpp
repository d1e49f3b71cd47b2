// desktop/scene/flat_material_applicator.cpp - the flat-colour programs and the materials that carry them.
#include "desktop/scene/flat_material_applicator.h"

#include "desktop/render/gl/glc_program.h"
#include "desktop/render/gl/glc_target.h"
#include <cstdio>
#include <string>

namespace {

// A program of the mask with the two sources; the material holds its only reference.
GLCProgram* flatProgram(int mask, const std::string& vertex, const std::string& fragment) {
  auto* program = new GLCProgram(&GLCTarget::instance(), mask);
  program->setVertexShader(vertex.c_str());
  program->setFragmentShader(fragment.c_str());
  return program;
}

CMaterial* flatMaterial(int32_t color, GLCProgram* program) {
  auto* m = new CMaterial;
  // 0xFF8000 gives 255, 128, 0; bits above the low 24 are ignored.
  m->color[0] = uint8_t(color >> 16 & 255);
  m->color[1] = uint8_t(color >> 8 & 255);
  m->color[2] = uint8_t(color & 255);
  m->lighting = false;
  m->setProgram(program);
  // Drops the reference that came with new, so the program lives exactly as long as the material
  // keeps it.
  program->decref();
  return m;
}

}  // namespace

FlatMaterialApplicator::FlatMaterialApplicator(int32_t c) : color(c) {
  char rgb[96];
  // The colour becomes part of the shader text: 0xFF8000 is written as "1,0.501961,0". A whole
  // number without a decimal point is fine, since the vec4 constructor converts it. Changing the
  // color field later therefore does not change what is drawn.
  std::snprintf(rgb, sizeof rgb, "%g,%g,%g", double(c >> 16 & 255) / 255, double(c >> 8 & 255) / 255,
                double(c & 255) / 255);
  const std::string colour = rgb;
  plainMaterial = flatMaterial(c, flatProgram(256, "attribute vec4 a_vert;\nvoid main() { gl_Position = u_projmodmat * a_vert; }\n",
                                              "void main() { gl_FragColor=vec4(" + colour + ",1.0); }\n"));
  // Takes only alpha from the texture and discards fragments below the threshold, so a leaf drawn
  // on a quad keeps its outline in the flat colour.
  cutoutMaterial = flatMaterial(
      c, flatProgram(388,
                     "attribute vec4 a_vert;\nattribute vec4 a_texcoord;\nvarying vec2 v_texcoord;\nvoid main()\n{\n"
                     "gl_Position = u_projmodmat * a_vert;\nv_texcoord=vec2(u_texmat*vec4(a_texcoord));\n}\n",
                     "varying vec2 v_texcoord;\nvoid main()\n{\n vec4 c=vec4(" + colour +
                         ",texture2D(u_tex,v_texcoord).a);\nif (c.a<u_alphathreshold) discard;\ngl_FragColor=c;\n}\n"));
}

FlatMaterialApplicator::~FlatMaterialApplicator() {
  plainMaterial->decref();
  cutoutMaterial->decref();
}

void FlatMaterialApplicator::apply(CMaterial* material) {
  if (material->alphaThreshold > 0) {
    // One cut-out material serves all alpha-tested materials, so threshold and texture must be
    // copied over on each call, before it is applied.
    cutoutMaterial->alphaThreshold = material->alphaThreshold;
    cutoutMaterial->setTextureObject(0, material->textures[0].get());
    // Calls applyDefault directly, because CMaterial::apply goes through the applicator in force,
    // which may be this one.
    CMaterial::applyDefault(cutoutMaterial);
  } else {
    CMaterial::applyDefault(plainMaterial);
  }
}
