// desktop/render/gl/matrix4_gl.cpp - moving matrices through GLCTarget.
#include "desktop/render/gl/matrix4_gl.h"

#include "desktop/render/gl/glc_target.h"

void loadFromGL(Matrix4& matrix, GLenum query) {
  GLCTarget::instance().getFloatv(query, matrix.m);
  matrix.identity = false;
  // The affine promise must hold for the numbers now there.
  matrix.updateAffineFlag();
}

void multiplyIntoGL(const Matrix4& matrix) {
  if (!matrix.identity) GLCTarget::instance().multMatrixf(matrix.m);
}

void pushMultiplyGL(const Matrix4& matrix) {
  if (matrix.identity) return;
  GLCTarget::instance().pushMatrix();
  GLCTarget::instance().multMatrixf(matrix.m);
}

void popGL(const Matrix4& matrix) {
  if (!matrix.identity) GLCTarget::instance().popMatrix();
}
