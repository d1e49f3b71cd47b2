// tests/model/similarity/jacobi_svd_test.cpp - singular values, their order and the completed left vectors.
#include "model/similarity/jacobi_svd.h"

#include "foundation/log/log.h"
#include "tests/test_support.h"
#include <cmath>
#include <gtest/gtest.h>

namespace {

// Takes two runs of n adjacent doubles, so it can multiply rows of At and Vt but not their
// columns.
double dot(const double* a, const double* b, int n) {
  double s = 0;
  for (int k = 0; k < n; k++) s += a[k] * b[k];
  return s;
}

TEST(JacobiSVD, DiagonalValuesComeOutDecreasingWithTheirVectorsSwapped) {
  double At[4] = {1, 0, 0, 3};
  double W[2], Vt[4];
  // The steps are given in bytes, not in elements. At is input and output: it enters as the matrix
  // and leaves with the left vectors in its rows.
  JacobiSVD(At, 2 * sizeof(double), W, Vt, 2 * sizeof(double), 2, 2);
  EXPECT_DOUBLE_EQ(W[0], 3);
  EXPECT_DOUBLE_EQ(W[1], 1);
  // The second row (the 3) moved first, in At and in Vt.
  EXPECT_DOUBLE_EQ(std::fabs(At[1]), 1);
  // The sign of a left vector is left open, hence fabs. Row 0 becomes (0, 1) and row 1 becomes (1,
  // 0), up to sign.
  EXPECT_DOUBLE_EQ(std::fabs(At[2]), 1);
  EXPECT_DOUBLE_EQ(Vt[0], 0);
  EXPECT_DOUBLE_EQ(Vt[1], 1);
  EXPECT_DOUBLE_EQ(Vt[2], 1);
  EXPECT_DOUBLE_EQ(Vt[3], 0);
}

TEST(JacobiSVD, ReconstructsAGeneralMatrixWithOrthonormalVectors) {
  const int m = 3, n = 3;
  const double original[9] = {2, -1, 0.5, 0.25, 3, 1, -2, 0.5, 4};
  double At[9], W[3], Vt[9];
  // The call overwrites At, so the input is kept apart for the reconstruction at the end.
  std::copy(original, original + 9, At);
  // The two steps differ in meaning: a row of At holds m values and a row of Vt holds n.
  JacobiSVD(At, m * sizeof(double), W, Vt, n * sizeof(double), m, n);
  EXPECT_GE(W[0], W[1]);
  EXPECT_GE(W[1], W[2]);
  for (int i = 0; i < n; i++)
    for (int j = 0; j < n; j++) {
      // Both sets of vectors are stored as rows, so products of rows must give the identity
      // matrix.
      EXPECT_NEAR(dot(At + i * m, At + j * m, m), i == j ? 1 : 0, 1e-12);
      EXPECT_NEAR(dot(Vt + i * n, Vt + j * n, n), i == j ? 1 : 0, 1e-12);
    }
  // original = sum over k of Vt[k]^T * W[k] * At[k]
  for (int r = 0; r < n; r++)
    for (int c = 0; c < m; c++) {
      double sum = 0;
      for (int k = 0; k < n; k++) sum += Vt[k * n + r] * W[k] * At[k * m + c];
      EXPECT_NEAR(sum, original[r * m + c], 1e-12);
    }
}

TEST(JacobiSVD, AZeroRowGetsAZeroValueAndACompletedOrthonormalVector) {
  double At[9] = {1, 2, 0, 0, 0, 0, 2, -1, 0};
  double W[3], Vt[9];
  // The two non-zero rows are orthogonal and both have length sqrt(5). The zero row starts in the
  // middle, and its value has to be sorted to the end.
  JacobiSVD(At, 3 * sizeof(double), W, Vt, 3 * sizeof(double), 3, 3);
  EXPECT_EQ(W[2], 0);
  // The completed vector can only be (0, 0, 1) or its negative, since the other two rows span the
  // plane of the first two coordinates.
  for (int i = 0; i < 3; i++)
    for (int j = 0; j < 3; j++) EXPECT_NEAR(dot(At + i * 3, At + j * 3, 3), i == j ? 1 : 0, 1e-12) << i << j;
}

TEST(JacobiSVD, CompletionWithoutANewDirectionStopsWithAZeroVector) {
  // Two vectors of one value each: after the first, no direction is left.
  double At[2] = {0, 0};
  double W[2], Vt[4];
  LogCapture log;
  // Here m is 1 and n is 2. The first zero row can be completed to 1 or -1, but no second unit
  // vector of one value is orthogonal to it.
  JacobiSVD(At, sizeof(double), W, Vt, 2 * sizeof(double), 1, 2);
  EXPECT_NEAR(std::fabs(At[0]), 1, 1e-12);
  EXPECT_EQ(At[1], 0);
  EXPECT_TRUE(log.has("Lapack", "JacobiSVD", LOG_ERROR, "No direction left"));
}

TEST(JacobiSVD, WithoutVectorsOnlyTheValuesAreGiven) {
  double At[4] = {3, 4, 0, 0};
  double W[2];
  // With a null Vt its step is unused and passed as 0. The row (3, 4) has length 5, and the zero
  // row gives 0.
  JacobiSVD(At, 2 * sizeof(double), W, nullptr, 0, 2, 2);
  EXPECT_DOUBLE_EQ(W[0], 5);
  EXPECT_DOUBLE_EQ(W[1], 0);
}

}  // namespace
