// viewer/style/gl_constants.h - GL, the script class of the OpenGL values that style scripts pass to VertexBuilder and Material.
#pragma once

#include "foundation/param/param.h"
#include <cstdint>

class GL {
 public:
  static constexpr int COUNT = 20;

  GL();
  GL(const GL&) = delete;
  GL& operator=(const GL&) = delete;

  // The script object "GL" bound to this object.
  Param& scriptObject() { return param; }
  static const ParamEntry* getParamTable();

  int32_t values[COUNT];  // ORDER GL_CONSTANTS

 private:
  Param param;
};
