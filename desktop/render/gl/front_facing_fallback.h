// desktop/render/gl/front_facing_fallback.h - whether two-sided lighting must do without gl_FrontFacing.
//
// Asked of the GLSL compiler once per process (a small program using
// gl_FrontFacing is compiled and linked, nothing drawn) and never asked
// again, a GL context reset included. When it fails a warning names the
// driver, and two-sided lighting tells the faces apart through the alpha of
// gl_FrontColor and gl_BackColor with GL_VERTEX_PROGRAM_TWO_SIDE instead.
#pragma once

// True: the fallback is in force.
bool frontFacingFallback();
