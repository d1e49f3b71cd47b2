// desktop/scriptgui/matrix_obj.h - MatrixObj, the script class Matrix: a 4x4 matrix value.
//
// Matrices are values: every member makes a new Matrix and leaves its
// operands as they were.
#pragma once

#include "desktop/base/matrix4.h"
#include "foundation/value/destr_base.h"
#include "foundation/value/ext_object.h"

class ExtValue;
class Param;

class MatrixObj : public DestrBase {
 public:
  explicit MatrixObj(const Matrix4& matrix) : matrix(matrix) {}

  const Matrix4 matrix;

  // The process-wide class description, made on first use.
  static Param& getStaticParam();
  // A new Matrix holding a copy of matrix.
  static ExtObject makeValue(const Matrix4& matrix);
  // The Matrix behind a value, else null (with "%s object expected, %s found" when warn is set).
  static MatrixObj* fromValue(const ExtValue& value, bool warn = true);
};
