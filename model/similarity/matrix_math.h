// model/similarity/matrix_math.h - MatrixMath, the dense square-matrix routines of weighted MDS.
//
// Matrices are row-major arrays of double; every result is a new array.
#pragma once

#include "foundation/math/pt3d.h"
#include <vector>

namespace MatrixMath {

// The n x n product A B.
std::vector<double> multiply(const std::vector<double>& A, const std::vector<double>& B, int n);
// The columns x rows transposed copy of the rows x columns matrix M.
std::vector<double> transpose(const std::vector<double>& M, int rows, int columns);
// In place, for each of the first rowCount rows of M (n columns): subtracts the
// row's mean weighted by w and scales element j by sqrt(w[j]).
void weightedCentre(std::vector<double>& M, const std::vector<double>& w, int n, int rowCount);
// 3D coordinates of n points whose pairwise distances are D (n x n), weighted
// by w; centred on the weighted centroid, in the principal axes. The n
// singular values are appended to singularValues.
void weightedMDS(int n, const std::vector<double>& D, const std::vector<double>& w, Pt3D* points,
                 std::vector<double>& singularValues);

}  // namespace MatrixMath
