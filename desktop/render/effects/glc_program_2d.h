// desktop/render/effects/glc_program_2d.h - GLCProgram2D, the base of the screen-quad programs: a textured 2D vertex stage.
#pragma once

#include "desktop/render/gl/glc_program.h"

class GLCProgram2D : public GLCProgram {
 public:
  static constexpr const char* VERTEX_SHADER =
      "attribute vec4 a_vert;\nattribute vec4 a_texcoord;\nvarying vec2 v_texcoord;\nvoid main()\n{\n"
      "gl_Position = u_projmodmat * a_vert;\nv_texcoord=vec2(u_texmat*vec4(a_texcoord));\n}\n";

  // On GLCTarget::instance; the subclass sets the fragment shader.
  explicit GLCProgram2D(int mask);
};
