// desktop/render/gl/matrix4_gl.h - Matrix4 to and from the emulated GL matrix stacks.
//
// Free functions beside the target rather than Matrix4 members, since the
// matrix type lies below the GL layer. An identity-flagged matrix costs no
// GL call: the scene graph brackets every node with pushMultiplyGL and popGL.
#pragma once

#include "desktop/base/matrix4.h"
#include <GL/glew.h>

// query: GL_MODELVIEW_MATRIX, GL_PROJECTION_MATRIX or another GL name.
// The flags follow the numbers read (never identity).
void loadFromGL(Matrix4& matrix, GLenum query);
// The current matrix times this one.
void multiplyIntoGL(const Matrix4& matrix);
// pushMatrix, then the multiply; popGL undoes it. Neither happens for the identity.
void pushMultiplyGL(const Matrix4& matrix);
void popGL(const Matrix4& matrix);
