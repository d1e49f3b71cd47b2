// desktop/render/effects/alpha_from_color_shading.h - AlphaFromColorShading, the current colour everywhere with alpha from the texture's red channel.
#pragma once

#include "desktop/render/effects/glc_program_2d.h"

class AlphaFromColorShading : public GLCProgram2D {
 public:
  static constexpr const char* FRAGMENT_SHADER =
      "varying vec2 v_texcoord;\nvoid main()\n{\ngl_FragColor.rgb=u_color.rgb;\n"
      "gl_FragColor.a=texture2D(u_tex,v_texcoord).r;\n}\n";

  AlphaFromColorShading();
  // Made on first call, kept until exit.
  static AlphaFromColorShading* instance();
};
