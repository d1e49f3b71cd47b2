// desktop/render/effects/glc_program_2d.cpp - the 2D vertex stage.
#include "desktop/render/effects/glc_program_2d.h"

GLCProgram2D::GLCProgram2D(int mask) : GLCProgram(nullptr, mask) { setVertexShader(VERTEX_SHADER); }
