// model/similarity/jacobi_svd.h - JacobiSVD, the singular value decomposition by one-sided Jacobi rotations.
//
// Rows are addressed through row steps in bytes, so a caller can decompose
// rows that lie inside a larger array. The decomposition works on At in place.
#pragma once

#include <cstddef>

// At holds n vectors of m values (the transposed matrix, one vector per row).
// On return W holds the n singular values in decreasing order; when Vt is
// given it receives the right singular vectors as rows and the first q rows of
// At the matching normalised left singular vectors (q < 0 means n; At must then
// have max(n, q) rows). Without Vt, q is ignored.
void JacobiSVD(double* At, size_t atStep, double* W, double* Vt, size_t vtStep, int m, int n, int q = -1);

// The same with q resolved and the limits given: values at or below minval
// count as zero; eps is the relative size of an off-diagonal product that
// counts as converged.
void JacobiSVDImpl_(double* At, size_t atStep, double* W, double* Vt, size_t vtStep, int m, int n, int q,
                    double minval, double eps);
